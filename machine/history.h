#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/chunked_stack.h"
#include "machine/opcodes.h"
#include "machine/word.h"

namespace karvel {

inline constexpr std::uint16_t kMemorySize = 1024;
inline constexpr std::uint16_t kNoCell = kMemorySize;  // ChangedCell of a step that stored nothing
inline constexpr std::uint32_t kHistoryLimit = std::uint32_t{1} << 24;

// Packing of a step: cell | half << 10 | opcode << 11 | address << 19 | failed << 31.
inline constexpr std::uint32_t kStepHalfShift = 10;
inline constexpr std::uint32_t kStepOpcodeShift = 11;
inline constexpr std::uint32_t kStepAddressShift = 19;
inline constexpr std::uint32_t kStepFailedBit = std::uint32_t{1} << 31;

// Registers every this many steps make any step's registers a short walk away.
#ifndef KARVEL_HISTORY_INDEX_STRIDE
#define KARVEL_HISTORY_INDEX_STRIDE 4096
#endif
inline constexpr std::uint32_t kIndexStride = KARVEL_HISTORY_INDEX_STRIDE;

// How many new AC, new MQ and old memory values the steps before some step recorded.
struct THistoryOffsets {
  std::uint32_t AC = 0;
  std::uint32_t MQ = 0;
  std::uint32_t Old = 0;
  friend bool operator==(const THistoryOffsets&, const THistoryOffsets&) = default;
};

// Registers and position of the machine after some number of steps.
struct TMachineState {
  TWord AC;
  TWord MQ;
  std::uint16_t Cell = 0;
  std::uint8_t Half = 0;
  friend bool operator==(const TMachineState&, const TMachineState&) = default;
};

// What a stretch of the kept future held before it was executed again, to compare with.
struct TKeptSlice {
  std::uint32_t From = 0;
  std::uint32_t To = 0;
  THistoryOffsets Start;
  THistoryOffsets End;
  std::vector<std::uint32_t> Steps;
  std::vector<TWord> AC, MQ, Old;
};

// One step as the log and the tests read it.
struct TStepRecord {
  TWord AC;        // before the step
  TWord MQ;        // before the step
  TWord OldValue;  // of ChangedCell, before the step; only when ChangedCell < kNoCell
  TWord NewValue;  // of ChangedCell, after the step; only when ChangedCell < kNoCell
  std::uint16_t ChangedCell = kNoCell;
  std::uint16_t Cell = 0;
  std::uint8_t Half = 0;
  std::uint8_t Opcode = 0;  // Command is HalfToText(Opcode, Address)
  std::uint16_t Address = 0;
  bool Failed = false;
};

// The step history, kept compact: four bytes per step for position, instruction and outcome,
// plus only the values a step really changed (new AC, new MQ, old memory word). A register
// before a step is the value after the last earlier step that changed it, or the base value
// taken at the first step; the new value of a store follows from the old word and AC. The
// offsets into the value arrays every kIndexStride steps make any step's registers cheap.
//
// Undone steps stay stored up to Reach(), the furthest step the run went, so that the future
// can be executed again and checked against them. A step recorded while undone steps remain
// drops them, unless it is a replay (BeginReplay), which the caller checks with Keep/Mismatch.
// Steps are numbered from 1: step k is the k-th executed, and "after k steps" is the state
// before step k + 1.
class THistory {
public:
  void ClearHistory();
  std::uint32_t Count() const { return static_cast<std::uint32_t>(steps_.size()); }
  bool Full() const { return steps_.size() >= kHistoryLimit; }

  // Recording a step: NoteBase with the registers before it, PushOldValue before a store
  // overwrites its cell, then PushStep with the registers after it.
  void NoteBase(const TWord& ac, const TWord& mq);
  void PushOldValue(const TWord& oldValue) { oldValues_.push_back(oldValue); }
  void PushStep(std::uint16_t cell, std::uint8_t half, std::uint8_t opcode, std::uint16_t address,
                bool failed, const TWord& acAfter, const TWord& mqAfter);

  // Takes back the last step: restores position, registers and the stored cell. False when empty.
  bool PopStep(TWord& ac, TWord& mq, TWord* memory, std::uint16_t& cell, std::uint8_t& half);

  // Calls visit(const TStepRecord&) for every record, oldest first.
  template <class Visit>
  void ForEachRecord(Visit&& visit) const;

  // Bytes held (capacity of the backing arrays), for measuring the cost per step.
  std::size_t MemoryBytes() const;

  // The furthest step recorded: Count() plus the undone steps still kept.
  std::uint32_t Reach() const { return std::max(reach_, Count()); }
  // Forgets the undone steps; whatever changes the machine other than a step calls it.
  void DropFuture();
  // Grows whenever kept steps are forgotten or the history is cleared, so that what was saved
  // of the future knows it is stale.
  std::uint64_t FutureVersion() const { return futureVersion_; }
  // Stands after Reach() steps again without executing them, for a caller that puts memory,
  // registers and position back as they were there.
  void SkipToReach();
  // The record of step 1..Reach().
  TStepRecord Record(std::uint32_t step) const;
  // Registers and position after 0..Reach() steps; cell and half are the machine's own, for
  // the state after Count() steps when no later step is kept.
  TMachineState StateAfter(std::uint32_t steps, std::uint16_t cell, std::uint8_t half) const;
  THistoryOffsets OffsetsAt(std::uint32_t steps) const;
  // Undoes steps down to the state after the given number of steps (at most Count()), keeping
  // them as the future: memory, registers and position are those of that moment.
  void Rewind(std::uint32_t steps, TWord* memory, TWord& ac, TWord& mq, std::uint16_t& cell,
              std::uint8_t& half);

  // Steps recorded between BeginReplay and EndReplay execute kept steps again and keep them.
  void BeginReplay();
  void EndReplay();
  // A copy of the kept steps from+1..to (Count() <= from < to <= Reach()) before replaying them.
  TKeptSlice Keep(std::uint32_t from, std::uint32_t to) const;
  // The first step of the slice that the replay did not record as kept, or 0 when all match.
  std::uint32_t Mismatch(const TKeptSlice& kept) const;

  // Packed step i (step i + 1), and the last i in [low, high) for which pred(packed) holds,
  // or high when none does; the scans walk blocks with raw pointers.
  std::uint32_t Packed(std::uint32_t i) const { return steps_[i]; }
  template <class Pred>
  std::uint32_t FindLast(std::uint32_t low, std::uint32_t high, Pred&& pred) const;
  template <class Visit>
  void ForEachPacked(std::uint32_t low, std::uint32_t high, Visit&& visit) const;
  // Calls visit(i) for the i in [low, high) where pred(packed) holds, oldest first.
  template <class Pred, class Visit>
  void ForEachMatch(std::uint32_t low, std::uint32_t high, Pred&& pred, Visit&& visit) const;

  static TStepRecord Unpack(std::uint32_t packed);

private:
  template <class Visit>
  std::int64_t WalkBack(std::uint32_t low, std::uint32_t high, Visit&& visit) const;
  void Mark(const TWord& ac, const TWord& mq);
  void Remark();
  void KeepReach(std::uint16_t cell, std::uint8_t half);
  THistoryOffsets Sizes() const;

  // Per step: cell | half << 10 | opcode << 11 | address << 19 | failed << 31.
  TChunkedStack<std::uint32_t> steps_;
  TChunkedStack<TWord> acAfter_;    // one per step that changed AC
  TChunkedStack<TWord> mqAfter_;    // one per step that changed MQ
  TChunkedStack<TWord> oldValues_;  // one per step that stored
  TWord baseAC_;
  TWord baseMQ_;

  std::vector<THistoryOffsets> index_;  // at steps 0, kIndexStride, 2 kIndexStride, ...
  std::uint32_t nextMark_ = 0;          // the step count at which NoteBase calls Mark
  std::uint32_t reach_ = 0;             // steps kept, when above Count()
  THistoryOffsets reachOffsets_;
  std::uint16_t reachCell_ = 0;
  std::uint8_t reachHalf_ = 0;
  bool replaying_ = false;
  std::uint64_t futureVersion_ = 0;
};

// A packed step that stored into memory.
inline bool IsStoreStep(std::uint32_t packed) {
  constexpr std::uint32_t kKey = std::uint32_t{0xFF} << kStepOpcodeShift | kStepFailedBit;
  const std::uint32_t key = packed & kKey;
  return (key == std::uint32_t{kOpStor} << kStepOpcodeShift) |
         (key == std::uint32_t{kOpStorLeftAddr} << kStepOpcodeShift) |
         (key == std::uint32_t{kOpStorRightAddr} << kStepOpcodeShift);
}

inline std::uint8_t PackedEffect(std::uint32_t packed) {
  return (packed & kStepFailedBit) ? 0 : kOpcodeEffects[(packed >> kStepOpcodeShift) & 0xFF];
}

// Newest first; stops when visit(packed) returns true and gives that index, else low - 1.
template <class Visit>
std::int64_t THistory::WalkBack(std::uint32_t low, std::uint32_t high, Visit&& visit) const {
  std::int64_t found = std::int64_t{low} - 1;
  steps_.ForEachSpanBack(
      low, high, [&](const std::uint32_t* first, const std::uint32_t* last, std::size_t index) {
        for (const std::uint32_t* p = last; p != first; --p) {
          if (visit(p[-1])) {
            found = static_cast<std::int64_t>(index + static_cast<std::size_t>(p - 1 - first));
            return true;
          }
        }
        return false;
      });
  return found;
}

// In groups of 64 tested without a branch per step (the compiler vectorizes the test), so
// that a scan of the whole history runs near the speed of memory.
inline constexpr std::size_t kScanGroup = 64;

template <class Pred>
bool AnyInGroup(const std::uint32_t* group, Pred pred) {  // a copy: its state stays in registers
  std::uint32_t any = 0;
  for (std::size_t j = 0; j < kScanGroup; ++j) any |= static_cast<std::uint32_t>(pred(group[j]));
  return any != 0;
}

template <class Pred>
std::uint32_t THistory::FindLast(std::uint32_t low, std::uint32_t high, Pred&& pred) const {
  std::uint32_t found = high;
  steps_.ForEachSpanBack(
      low, high, [&](const std::uint32_t* first, const std::uint32_t* last, std::size_t index) {
        while (last != first) {
          const bool whole = last - first >= static_cast<std::ptrdiff_t>(kScanGroup);
          const std::uint32_t* group = whole ? last - kScanGroup : first;
          if (!whole || AnyInGroup(group, pred)) {
            for (const std::uint32_t* p = last; p != group; --p) {
              if (pred(p[-1])) {
                found = static_cast<std::uint32_t>(index + static_cast<std::size_t>(p - 1 - first));
                return true;
              }
            }
          }
          last = group;
        }
        return false;
      });
  return found;
}

template <class Visit>
void THistory::ForEachPacked(std::uint32_t low, std::uint32_t high, Visit&& visit) const {
  steps_.ForEachSpan(
      low, high, [&](const std::uint32_t* first, const std::uint32_t* last, std::size_t index) {
        for (const std::uint32_t* p = first; p != last; ++p) {
          visit(static_cast<std::uint32_t>(index + static_cast<std::size_t>(p - first)), *p);
        }
      });
}

inline std::uint8_t EffectOf(std::uint8_t opcode, bool failed) {
  return failed ? 0 : kOpcodeEffects[opcode];
}

TWord StoredValue(std::uint8_t opcode, const TWord& oldValue, const TWord& ac);

// Costs the run loop what the test for an empty history did before: one compare a step.
inline void THistory::NoteBase(const TWord& ac, const TWord& mq) {
  if (steps_.size() == nextMark_) [[unlikely]]
    Mark(ac, mq);
}

[[gnu::always_inline]] inline void THistory::PushStep(std::uint16_t cell, std::uint8_t half,
                                                      std::uint8_t opcode, std::uint16_t address,
                                                      bool failed, const TWord& acAfter,
                                                      const TWord& mqAfter) {
  steps_.push_back(std::uint32_t{cell} | std::uint32_t{half} << kStepHalfShift |
                   std::uint32_t{opcode} << kStepOpcodeShift |
                   std::uint32_t{address} << kStepAddressShift | (failed ? kStepFailedBit : 0));
  const std::uint8_t effect = EffectOf(opcode, failed);
  if (effect & kChangesAC) acAfter_.push_back(acAfter);
  if (effect & kChangesMQ) mqAfter_.push_back(mqAfter);
}

template <class Visit>
void THistory::ForEachRecord(Visit&& visit) const {
  TWord ac = baseAC_;
  TWord mq = baseMQ_;
  std::size_t a = 0, m = 0, o = 0;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    TStepRecord r = Unpack(steps_[i]);
    r.AC = ac;
    r.MQ = mq;
    const std::uint8_t effect = EffectOf(r.Opcode, r.Failed);
    if (effect & kChangesMemory) {
      r.ChangedCell = r.Address;
      r.OldValue = oldValues_[o++];
      r.NewValue = StoredValue(r.Opcode, r.OldValue, ac);
    }
    if (effect & kChangesAC) ac = acAfter_[a++];
    if (effect & kChangesMQ) mq = mqAfter_[m++];
    visit(static_cast<const TStepRecord&>(r));
  }
}

template <class Pred, class Visit>
void THistory::ForEachMatch(std::uint32_t low, std::uint32_t high, Pred&& pred,
                            Visit&& visit) const {
  steps_.ForEachSpan(
      low, high, [&](const std::uint32_t* first, const std::uint32_t* last, std::size_t index) {
        for (const std::uint32_t* group = first; group != last;) {
          const bool whole = last - group >= static_cast<std::ptrdiff_t>(kScanGroup);
          const std::uint32_t* end = whole ? group + kScanGroup : last;
          if (!whole || AnyInGroup(group, pred)) {
            for (const std::uint32_t* p = group; p != end; ++p) {
              if (pred(*p))
                visit(static_cast<std::uint32_t>(index + static_cast<std::size_t>(p - first)));
            }
          }
          group = end;
        }
      });
}

}  // namespace karvel
