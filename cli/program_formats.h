#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/console.h"
#include "cli/exit_code.h"
#include "text/language.h"
#include "text/memory_map.h"
#include "text/program_format.h"
#include "text/symbolic/exported_notation.h"

namespace karvel {

// A program of any format as the loader takes it: notation lines. Report holds the errors
// when there are any, and then nothing else is meaningful.
struct TProgramText {
  bool Ok = true;
  std::string Report;                  // UTF-8
  std::vector<std::string> Notation;   // what Load to memory loads
  std::optional<TMemoryImage> Memory;  // what it fills, known without loading for these formats
  std::string Note;                    // for a memory map: the course's opcodes, renumbered or not
  // For a symbolic program: its notation with its comments, as --export writes it.
  std::optional<TExportedNotation> Exported;
};

TProgramText ReadProgramText(TProgramFormat format, const std::vector<std::string>& lines,
                             bool courseOpcodes, TLanguage language);

// What the command line asks of a program that is not plain notation, or of any with --export.
struct TFormatRequest {
  TProgramFormat Format = TProgramFormat::Notation;
  std::optional<TProgramFormat> Export;  // Notation or Map
  bool CourseOpcodes = false;
  bool Check = false;
  bool Normalize = false;
  // The language of the messages and the console they go to.
  TConsole Console{TLanguage::English, TConsoleEncoding::Cp1251};
};

// Checks, exports or normalizes the program, or hands its notation to execute; returns the
// exit code. Reports go to out, messages to err, in the console's bytes.
TRunExit RunFormat(const TFormatRequest& request, const std::vector<std::string>& lines,
                   std::ostream& out, std::ostream& err,
                   const std::function<TRunExit(const std::vector<std::string>&)>& execute);

}  // namespace karvel
