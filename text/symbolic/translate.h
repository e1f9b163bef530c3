#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/breakpoints.h"
#include "machine/word.h"
#include "text/language.h"
#include "text/placement.h"
#include "text/symbolic/notation_writer.h"

namespace karvel {

enum class TSymbolicFault : std::uint8_t {
  UnknownLabel,
  LabelTwice,
  WordTwice,
  AddressBeyond,
  AlignBeyond,  // an .align whose next multiple lies beyond the memory
  ValueBeyond,
  BadArgument,
  UnknownDirective,
  NotAnInstruction,
};

// One error of a symbolic program, at a line and column counted from 1, in characters.
struct TSymbolicError {
  TSymbolicFault Fault = TSymbolicFault::BadArgument;
  std::size_t Line = 0;
  std::size_t Column = 0;
  std::string Text;           // the name, the directive or the faulty argument
  std::size_t OtherLine = 0;  // LabelTwice: the first definition; WordTwice: the first filler
  std::uint64_t Address = 0;  // WordTwice, AddressBeyond
};

// A label or a .set name, as first written.
struct TSymbolicName {
  std::string Name;
  bool IsLabel = false;
  std::int64_t Value = 0;  // a label's word address
  std::uint8_t Half = 0;   // a label's half
  std::size_t Line = 0;
};

struct TSymbolicProgram {
  std::vector<TSymbolicError> Errors;  // in line order; nothing else is meaningful with any
  std::vector<std::string> Notation;   // the program in the notation, loadable as it stands
  std::array<TWord, kMemorySize> Memory{};
  std::vector<TLinePlace> Places;  // per source line: the first half or word it fills
  std::vector<TSymbolicName> Names;
  THalfUses Uses{};
  bool Correct() const { return Errors.empty(); }
  // The label or .set name, compared without letter case.
  const TSymbolicName* FindName(std::string_view name) const;
};

// A ".ias" file's bytes as TranslateSymbolic takes them (Utf8OrCp1251), and where a byte was
// not UTF-8, which the reader is told of: only a comment can hold one in a correct program.
struct TSymbolicSource {
  std::string Text;             // UTF-8
  std::size_t ForeignLine = 0;  // the first line (from 1) with a byte that is not UTF-8, or 0
};
TSymbolicSource SymbolicSource(std::string bytes);
// "line 1 is the first with bytes that are not UTF-8, read as Windows-1251 letters", UTF-8.
std::string ForeignBytesText(std::size_t line, TLanguage language);

// Translates a symbolic program (labels, .org, .word, .wfill, .align, .set, "#" and ";"
// comments) into the notation: one line per instruction half and data word in address order,
// unused words between them as zero data lines. The lines are UTF-8, as a ".ias" file is, and
// an error's column counts characters.
TSymbolicProgram TranslateSymbolic(const std::vector<std::string>& lines);

// The labels of a correct program as the notation's comment lines before their halves.
std::vector<TNoteAt> LabelNotes(const TSymbolicProgram& program);

// "line 4, column 9: word $00A is filled by lines 4 and 9", UTF-8.
std::string SymbolicErrorText(const TSymbolicError& error, TLanguage language);
// The whole report, in the manner of the syntax check's: a headline, then one error a line.
std::string SymbolicReport(const TSymbolicProgram& program, TLanguage language);

}  // namespace karvel
