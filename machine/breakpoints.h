#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

#include "machine/history.h"

namespace karvel {

// The position of one instruction: a cell and its half (0 = left, 1 = right).
struct TPosition {
  std::uint16_t Cell = 0;
  std::uint8_t Half = 0;

  friend auto operator<=>(const TPosition&, const TPosition&) = default;
};

inline constexpr std::uint32_t kPositions = 2 * kMemorySize;
inline constexpr std::uint32_t kNoTarget = kPositions;
inline constexpr std::uint32_t kAddresses = 4096;  // every value of a 12-bit address field

inline constexpr bool IsInstructionPosition(TPosition at) {
  return at.Cell < kMemorySize && at.Half <= 1;
}
inline constexpr std::uint32_t PositionIndex(TPosition at) {
  return std::uint32_t{at.Cell} * 2 + at.Half;
}

// What the run loop reads: one byte per position (an enabled breakpoint) and one per address
// (a watched cell), so a check costs a load and a branch.
struct TStopTables {
  std::array<std::uint8_t, kPositions> Breakpoint{};
  std::array<std::uint8_t, kAddresses> Watched{};  // addresses past memory stay 0
};

// How a run with stop rules is to treat this slice.
struct TStopRules {
  const TStopTables* Tables = nullptr;
  std::uint32_t Target = kNoTarget;  // PositionIndex of a run to cursor
  // The first instruction runs even at a breakpoint or the target, so continuing moves on.
  bool FirstStepFree = true;
};

enum class TStopReason : std::uint8_t {
  None,
  Breakpoint,     // before the instruction at At
  CellWritten,    // right after the instruction at At stored into WrittenCell
  TargetReached,  // before the instruction at At, the target of a run to cursor
};

struct TStopHit {
  TStopReason Reason = TStopReason::None;
  TPosition At;
  std::uint16_t WrittenCell = kNoCell;
  std::uint64_t Steps = 0;  // executed in this slice, a failed one included
};

struct TBreakpoint {
  TPosition At;
  bool Enabled = true;
};

// Breakpoints and watched cells. They name positions and addresses, never text lines, so
// they stay valid across Load, Reload and Undo.
class TBreakpoints {
public:
  // Adds an enabled breakpoint, or removes the one there; true when one is there afterwards.
  // Positions outside memory are refused (false).
  bool Toggle(TPosition at);
  void Add(TPosition at, bool enabled = true);  // or re-enables / disables the one there
  void Remove(TPosition at);
  void SetEnabled(TPosition at, bool enabled);  // nothing when there is none
  bool Has(TPosition at) const;
  bool IsEnabled(TPosition at) const;
  const std::vector<TBreakpoint>& List() const { return breakpoints_; }  // in position order

  bool ToggleWatch(std::uint16_t cell);  // true when watched afterwards
  void AddWatch(std::uint16_t cell);
  void RemoveWatch(std::uint16_t cell);
  bool IsWatched(std::uint16_t cell) const { return cell < kMemorySize && tables_.Watched[cell]; }
  const std::vector<std::uint16_t>& WatchedCells() const { return watched_; }  // ascending

  void ClearBreakpoints();
  void ClearWatches();
  void Clear();

  const TStopTables& Tables() const { return tables_; }

private:
  std::vector<TBreakpoint>::iterator Find(TPosition at);

  std::vector<TBreakpoint> breakpoints_;
  std::vector<std::uint16_t> watched_;
  TStopTables tables_;
};

}  // namespace karvel
