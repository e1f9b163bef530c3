#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/breakpoints.h"
#include "text/language.h"
#include "text/symbolic/labelled_text.h"

namespace karvel {

// A row of the breakpoints panel: a breakpoint, which can be switched off, or a watched cell.
struct TBreakpointRow {
  std::string Text;  // "$00A:R", or "$00A watched" (UTF-8)
  // A breakpoint's PositionIndex, or kPositions + the watched cell.
  std::uint32_t Key = 0;
  bool Breakpoint = false;
  bool Enabled = false;
};

// The breakpoints in their order, then the watched cells; a symbolic program's labels name them.
std::vector<TBreakpointRow> BreakpointRows(const TBreakpoints& breakpoints, TLanguage language,
                                           const TProgramLabels* labels = nullptr);

}  // namespace karvel
