#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "machine/breakpoints.h"
#include "text/symbolic/translate.h"

namespace karvel {

// The label of each word of a symbolic program, the first one in the text where several stand
// at one word; empty where none does.
using TWordLabels = std::array<std::string, kMemorySize>;
TWordLabels WordLabels(const TSymbolicProgram& program);

// "sum ($00A)" where a label names the word, else "$00A".
std::string LabelledAddress(const TWordLabels& labels, std::uint16_t address);

// The label or .set name that the program defines, under the character at column (from 0) of a
// line or just behind it; nullopt where none stands there.
std::optional<TSymbolicName> NameAt(const std::vector<std::string>& lines, std::size_t line,
                                    std::size_t column);

// What hovering over a name tells: "sum ($004) = 12" for a label and the word that memory
// holds there, "N = 3" for a .set name.
std::string NameTip(const TSymbolicName& name, const std::array<TWord, kMemorySize>& memory);

// The line (from 0) where the label or .set name under the character at column (from 0) of a
// line is defined, for F12; nullopt where no name the program defines stands there.
std::optional<std::size_t> DefinitionLine(const std::vector<std::string>& lines, std::size_t line,
                                          std::size_t column);

// Where the label or .set name under the character at column (from 0) of a line stands: its
// definition first, then every use, in text order. Empty where no name the program defines
// stands there.
struct TNameSpan {
  std::size_t Line = 0;  // from 0
  std::size_t Start = 0;
  std::size_t Length = 0;
  bool Definition = false;

  friend bool operator==(const TNameSpan&, const TNameSpan&) = default;
};
std::vector<TNameSpan> NameSpans(const std::vector<std::string>& lines, std::size_t line,
                                 std::size_t column);

}  // namespace karvel
