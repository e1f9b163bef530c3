#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "text/language.h"
#include "text/symbolic/translate.h"

namespace karvel {

// A symbolic program as File > Export as notation and karvel-run --export notation write it.
struct TExportedNotation {
  std::vector<std::string> Lines;     // Windows-1251
  std::vector<std::size_t> Replaced;  // the source lines (from 1) whose comments lost characters
};

// The notation of a correct program with the source's comments: each stands as a comment line
// before the half or word that its line, or the next line that places one, fills, before the
// labels there; the last ones close the text. What Windows-1251 cannot hold becomes "?".
TExportedNotation ExportedNotation(const TSymbolicProgram& program,
                                   const std::vector<std::string>& source);

// The warning that names the replacement and the lines, UTF-8.
std::string ReplacedCommentsText(const std::vector<std::size_t>& lines, TLanguage language);

}  // namespace karvel
