#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/ias.h"

namespace karvel {

enum TLoadResult : std::uint8_t {
  kLoadComplete = 0,
  kLoadTooLarge =
      1,  // a data or instruction line did not fit; it and every later line were not read
  kLoadConversionFailure = 2,  // an instruction line had a bad address window; see Text
};

// How a load ended. Text is the conversion failure's message, empty otherwise.
struct TLoadOutcome {
  TLoadResult Result = kLoadComplete;
  std::string Text;
};

// One state item of a state line, without its "@".
struct TStateItem {
  char Kind = 0;              // 'A', 'M', 'C' or 'S'
  std::uint16_t Address = 0;  // the word of "@C", the cell of "@S"
  std::uint8_t Half = 0;      // of "@S"
  std::string_view Value;     // "$" and ten digits, of "@A", "@M" and "@C"
};
// Nothing for an item the loader ignores.
std::optional<TStateItem> ParseStateItem(std::string_view item);

// Resets the machine, then fills memory, registers and position from the text.
// Throws TConversionError at an instruction line with a bad address window; what the lines
// before it set stays in the machine.
std::uint8_t LoadText(TIAS& machine, const std::vector<std::string>& lines);
// LoadText of the lines of a file's bytes, taken one at a time: a text of millions of lines
// costs no more memory than its longest line, and lines after the end of memory are not read.
std::uint8_t LoadBytes(TIAS& machine, std::string_view bytes);
// The same, with the conversion failure as a result instead of an exception.
TLoadOutcome LoadProgram(TIAS& machine, const std::vector<std::string>& lines);

}  // namespace karvel
