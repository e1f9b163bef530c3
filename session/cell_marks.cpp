#include "session/cell_marks.h"

#include "machine/timeline.h"

namespace karvel {

std::uint8_t CellMarksOf(std::uint16_t cell, const TBreakpoints* breakpoints, TPosition current,
                         std::uint32_t codeChange) {
  if (cell >= kMemorySize) return 0;
  std::uint8_t marks = 0;
  if (breakpoints != nullptr) {
    constexpr std::uint8_t kOn[] = {kMarkBreakLeft, kMarkBreakRight};
    constexpr std::uint8_t kOff[] = {kMarkBreakLeftOff, kMarkBreakRightOff};
    for (std::uint8_t half = 0; half < 2; ++half) {
      const TPosition at{cell, half};
      if (breakpoints->Has(at)) marks |= breakpoints->IsEnabled(at) ? kOn[half] : kOff[half];
    }
    if (breakpoints->IsWatched(cell)) marks |= kMarkWatched;
  }
  if (current.Cell == cell) marks |= current.Half == 0 ? kMarkCurrentLeft : kMarkCurrentRight;
  if (codeChange != kNoStep) marks |= kMarkCodeChanged;
  return marks;
}

}  // namespace karvel
