#pragma once

#include <cstdint>

#include "machine/breakpoints.h"

namespace karvel {

// What a front end shows of a memory cell besides its word; the bits of CellMarks.
enum TMarkBit : std::uint8_t {
  kMarkBreakLeft = 1,
  kMarkBreakRight = 2,
  kMarkBreakLeftOff = 4,  // a disabled breakpoint
  kMarkBreakRightOff = 8,
  kMarkWatched = 16,
  kMarkCurrentLeft = 32,
  kMarkCurrentRight = 64,
  kMarkCodeChanged = 128,  // a store changed an address field of the word
};

// The marks of a cell with these breakpoints and watched cells (none when null), the half
// that runs next, and the step that last changed an address field of the cell (kNoStep none).
// A view that shows the machine as of its last redraw passes what it holds of it.
std::uint8_t CellMarksOf(std::uint16_t cell, const TBreakpoints* breakpoints, TPosition current,
                         std::uint32_t codeChange);

}  // namespace karvel
