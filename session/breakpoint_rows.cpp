#include "session/breakpoint_rows.h"

#include "session/debug_texts.h"
#include "session/text_args.h"
#include "text/hex.h"
#include "text/placement.h"

namespace karvel {

std::vector<TBreakpointRow> BreakpointRows(const TBreakpoints& breakpoints, TLanguage language) {
  std::vector<TBreakpointRow> rows;
  for (const TBreakpoint& breakpoint : breakpoints.List())
    rows.push_back(
        {PositionText(breakpoint.At), PositionIndex(breakpoint.At), true, breakpoint.Enabled});
  for (const std::uint16_t cell : breakpoints.WatchedCells())
    rows.push_back({Arg(kWatchedEntry(language), AddressText(cell)), kPositions + cell});
  return rows;
}

}  // namespace karvel
