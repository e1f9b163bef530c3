#pragma once

#include <cstddef>
#include <cstdint>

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
// taken at the first step; the new value of a store follows from the old word and AC.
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

private:
  static TStepRecord Unpack(std::uint32_t packed);

  // Per step: cell | half << 10 | opcode << 11 | address << 19 | failed << 31.
  TChunkedStack<std::uint32_t> steps_;
  TChunkedStack<TWord> acAfter_;    // one per step that changed AC
  TChunkedStack<TWord> mqAfter_;    // one per step that changed MQ
  TChunkedStack<TWord> oldValues_;  // one per step that stored
  TWord baseAC_;
  TWord baseMQ_;
};

inline std::uint8_t EffectOf(std::uint8_t opcode, bool failed) {
  return failed ? 0 : kOpcodeEffects[opcode];
}

TWord StoredValue(std::uint8_t opcode, const TWord& oldValue, const TWord& ac);

inline void THistory::NoteBase(const TWord& ac, const TWord& mq) {
  if (steps_.empty()) {
    baseAC_ = ac;
    baseMQ_ = mq;
  }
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

}  // namespace karvel
