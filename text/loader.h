#pragma once

#include <cstdint>
#include <string>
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

// Resets the machine, then fills memory, registers and position from the text.
// Throws TConversionError at an instruction line with a bad address window; what the lines
// before it set stays in the machine.
std::uint8_t LoadText(TIAS& machine, const std::vector<std::string>& lines);
// The same, with the conversion failure as a result instead of an exception.
TLoadOutcome LoadProgram(TIAS& machine, const std::vector<std::string>& lines);

}  // namespace karvel
