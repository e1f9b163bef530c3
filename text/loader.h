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
};

// Resets the machine, then fills memory, registers and position from the text.
// Throws TConversionError at an instruction line with a bad address window; what the lines
// before it set stays in the machine.
std::uint8_t LoadText(TIAS& machine, const std::vector<std::string>& lines);

}  // namespace karvel
