#include "session/breakpoint_rows.h"

#include "session/debug_texts.h"
#include "session/text_args.h"
#include "text/hex.h"
#include "text/placement.h"

namespace karvel {

std::vector<TBreakpointRow> BreakpointRows(const TBreakpoints& breakpoints, TLanguage language,
                                           const TProgramLabels* labels) {
  std::vector<TBreakpointRow> rows;
  for (const TBreakpoint& breakpoint : breakpoints.List())
    rows.push_back({LabelledPosition(labels, breakpoint.At.Cell, breakpoint.At.Half),
                    PositionIndex(breakpoint.At), true, breakpoint.Enabled});
  for (const std::uint16_t cell : breakpoints.WatchedCells())
    rows.push_back(
        {Arg(kWatchedEntry(language), LabelledAddress(labels, cell)), kPositions + cell});
  return rows;
}

}  // namespace karvel
