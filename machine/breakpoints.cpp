#include "machine/breakpoints.h"

#include <algorithm>

namespace karvel {

std::vector<TBreakpoint>::iterator TBreakpoints::Find(TPosition at) {
  return std::lower_bound(breakpoints_.begin(), breakpoints_.end(), at,
                          [](const TBreakpoint& b, TPosition p) { return b.At < p; });
}

bool TBreakpoints::Toggle(TPosition at) {
  if (!IsInstructionPosition(at)) return false;
  if (Has(at)) {
    Remove(at);
    return false;
  }
  Add(at);
  return true;
}

void TBreakpoints::Add(TPosition at, bool enabled) {
  if (!IsInstructionPosition(at)) return;
  const auto it = Find(at);
  if (it == breakpoints_.end() || it->At != at) breakpoints_.insert(it, {at, enabled});
  SetEnabled(at, enabled);
}

void TBreakpoints::Remove(TPosition at) {
  const auto it = Find(at);
  if (it == breakpoints_.end() || it->At != at) return;
  breakpoints_.erase(it);
  tables_.Breakpoint[PositionIndex(at)] = 0;
}

void TBreakpoints::SetEnabled(TPosition at, bool enabled) {
  const auto it = Find(at);
  if (it == breakpoints_.end() || it->At != at) return;
  it->Enabled = enabled;
  tables_.Breakpoint[PositionIndex(at)] = enabled ? 1 : 0;
}

bool TBreakpoints::Has(TPosition at) const {
  return std::binary_search(breakpoints_.begin(), breakpoints_.end(), TBreakpoint{at},
                            [](const TBreakpoint& a, const TBreakpoint& b) { return a.At < b.At; });
}

bool TBreakpoints::IsEnabled(TPosition at) const {
  return IsInstructionPosition(at) && tables_.Breakpoint[PositionIndex(at)] != 0;
}

bool TBreakpoints::ToggleWatch(std::uint16_t cell) {
  if (cell >= kMemorySize) return false;
  if (IsWatched(cell)) {
    RemoveWatch(cell);
    return false;
  }
  AddWatch(cell);
  return true;
}

void TBreakpoints::AddWatch(std::uint16_t cell) {
  if (cell >= kMemorySize || IsWatched(cell)) return;
  watched_.insert(std::lower_bound(watched_.begin(), watched_.end(), cell), cell);
  tables_.Watched[cell] = 1;
}

void TBreakpoints::RemoveWatch(std::uint16_t cell) {
  if (!IsWatched(cell)) return;
  watched_.erase(std::lower_bound(watched_.begin(), watched_.end(), cell));
  tables_.Watched[cell] = 0;
}

void TBreakpoints::ClearBreakpoints() {
  breakpoints_.clear();
  tables_.Breakpoint.fill(0);
}

void TBreakpoints::ClearWatches() {
  watched_.clear();
  tables_.Watched.fill(0);
}

void TBreakpoints::Clear() {
  ClearBreakpoints();
  ClearWatches();
}

}  // namespace karvel
