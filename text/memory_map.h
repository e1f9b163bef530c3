#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/breakpoints.h"
#include "machine/word.h"
#include "text/language.h"

namespace karvel {

using TMemoryImage = std::array<TWord, kMemorySize>;

enum class TMapFault : std::uint8_t { NotAMapLine, AddressBeyond, WordTwice };

struct TMapError {
  TMapFault Fault = TMapFault::NotAMapLine;
  std::size_t Line = 0;  // from 1
  std::string Text;      // the line as written, as UTF-8 by Utf8OrCp1251, the quotes' one rule
  std::uint32_t Address = 0;
  std::size_t OtherLine = 0;  // WordTwice: the line that gave the word first
};

struct TMemoryMap {
  std::vector<TMapError> Errors;
  TMemoryImage Memory{};  // words the map does not give are zero
  bool Correct() const { return Errors.empty(); }
};

// The course's memory map: one word a line, "AAA DD DDD DD DDD" (three hexadecimal digits of
// address, ten of word, blanks anywhere), "#" to the end of the line a comment.
TMemoryMap ReadMemoryMap(const std::vector<std::string>& lines);
// Every word that is not zero, in address order, in the course's layout.
std::vector<std::string> WriteMemoryMap(const TMemoryImage& memory);
// The memory as data lines of the notation, up to the last word that is not zero.
std::vector<std::string> MemoryAsNotation(const TMemoryImage& memory);

std::string MapErrorText(const TMapError& error, TLanguage language);
// A headline ("The memory map is correct", or how many errors), then one error a line.
std::string MapReport(const TMemoryMap& map, TLanguage language);

// The course numbers SUB |M(X)| 8 where this machine numbers it 17 and has no opcode 8.
inline constexpr std::uint8_t kCourseSubAbs = 8;
inline constexpr std::uint8_t kSubAbs = 17;
// Renumbers every half with opcode 8 to 17; returns the halves it changed, in order.
std::vector<TPosition> RenumberCourseOpcodes(TMemoryImage& memory);
// "Renumbered SUB |M(X)| from the course's 8 to 17 in 2 halves:" and one line per half.
std::string RenumberReport(const std::vector<TPosition>& changed, const TMemoryImage& memory,
                           TLanguage language);

}  // namespace karvel
