#include "machine/history.h"

namespace karvel {

TWord StoredValue(std::uint8_t opcode, const TWord& oldValue, const TWord& ac) {
  TWord value = oldValue;
  if (opcode == kOpStorLeftAddr) {
    StoreLeftAddress(value, ac);
  } else if (opcode == kOpStorRightAddr) {
    StoreRightAddress(value, ac);
  } else {
    value = ac;
  }
  return value;
}

void THistory::ClearHistory() {
  steps_.clear();
  acAfter_.clear();
  mqAfter_.clear();
  oldValues_.clear();
  index_.clear();
  reach_ = 0;
  ++futureVersion_;
  replaying_ = false;
  nextMark_ = 0;
}

THistoryOffsets THistory::Sizes() const {
  return {static_cast<std::uint32_t>(acAfter_.size()), static_cast<std::uint32_t>(mqAfter_.size()),
          static_cast<std::uint32_t>(oldValues_.size())};
}

void THistory::Mark(const TWord& ac, const TWord& mq) {
  const std::uint32_t n = Count();
  if (n < reach_ && !replaying_) {
    reach_ = n;
    ++futureVersion_;
  }
  if (n == 0) {
    baseAC_ = ac;
    baseMQ_ = mq;
  }
  if (n % kIndexStride == 0) {
    const std::size_t entry = n / kIndexStride;
    if (index_.size() <= entry) index_.resize(entry + 1);
    index_[entry] = Sizes();
    nextMark_ = n + kIndexStride;
  } else {
    nextMark_ = (n / kIndexStride + 1) * kIndexStride;
  }
}

// The next step recorded must see Mark when it is a boundary or overwrites the kept future.
void THistory::Remark() {
  const std::uint32_t n = Count();
  if ((n < reach_ && !replaying_) || n % kIndexStride == 0) {
    nextMark_ = n;
  } else {
    nextMark_ = (n / kIndexStride + 1) * kIndexStride;
  }
}

void THistory::DropFuture() {
  if (reach_ > Count()) ++futureVersion_;
  reach_ = Count();
  Remark();
}

void THistory::SkipToReach() {
  if (reach_ <= Count()) return;
  steps_.Resize(reach_);
  acAfter_.Resize(reachOffsets_.AC);
  mqAfter_.Resize(reachOffsets_.MQ);
  oldValues_.Resize(reachOffsets_.Old);
  Remark();
}

void THistory::KeepReach(std::uint16_t cell, std::uint8_t half) {
  if (Count() >= reach_) {
    reach_ = Count();
    reachOffsets_ = Sizes();
    reachCell_ = cell;
    reachHalf_ = half;
  }
}

bool THistory::PopStep(TWord& ac, TWord& mq, TWord* memory, std::uint16_t& cell,
                       std::uint8_t& half) {
  if (steps_.empty()) return false;
  KeepReach(cell, half);
  const TStepRecord r = Unpack(steps_.back());
  steps_.pop_back();
  cell = r.Cell;
  half = r.Half;
  const std::uint8_t effect = EffectOf(r.Opcode, r.Failed);
  if (effect & kChangesMemory) {
    memory[r.Address] = oldValues_.back();
    oldValues_.pop_back();
  }
  if (effect & kChangesAC) {
    acAfter_.pop_back();
    ac = acAfter_.empty() ? baseAC_ : acAfter_.back();
  }
  if (effect & kChangesMQ) {
    mqAfter_.pop_back();
    mq = mqAfter_.empty() ? baseMQ_ : mqAfter_.back();
  }
  Remark();
  return true;
}

THistoryOffsets THistory::OffsetsAt(std::uint32_t steps) const {
  if (steps == Count()) return Sizes();
  if (steps == reach_ && reach_ > Count()) return reachOffsets_;
  THistoryOffsets off = index_[steps / kIndexStride];
  ForEachPacked(steps - steps % kIndexStride, steps, [&off](std::uint32_t, std::uint32_t packed) {
    const std::uint8_t effect = PackedEffect(packed);
    off.AC += effect & kChangesAC ? 1 : 0;
    off.MQ += effect & kChangesMQ ? 1 : 0;
    off.Old += effect & kChangesMemory ? 1 : 0;
  });
  return off;
}

TStepRecord THistory::Record(std::uint32_t step) const {
  const THistoryOffsets off = OffsetsAt(step - 1);
  TStepRecord r = Unpack(steps_[step - 1]);
  r.AC = off.AC ? acAfter_[off.AC - 1] : baseAC_;
  r.MQ = off.MQ ? mqAfter_[off.MQ - 1] : baseMQ_;
  if (EffectOf(r.Opcode, r.Failed) & kChangesMemory) {
    r.ChangedCell = r.Address;
    r.OldValue = oldValues_[off.Old];
    r.NewValue = StoredValue(r.Opcode, r.OldValue, r.AC);
  }
  return r;
}

TMachineState THistory::StateAfter(std::uint32_t steps, std::uint16_t cell,
                                   std::uint8_t half) const {
  const THistoryOffsets off = OffsetsAt(steps);
  TMachineState s;
  s.AC = off.AC ? acAfter_[off.AC - 1] : baseAC_;
  s.MQ = off.MQ ? mqAfter_[off.MQ - 1] : baseMQ_;
  if (steps < Reach()) {
    const TStepRecord next = Unpack(steps_[steps]);
    s.Cell = next.Cell;
    s.Half = next.Half;
  } else if (steps == Count()) {
    s.Cell = cell;
    s.Half = half;
  } else {
    s.Cell = reachCell_;
    s.Half = reachHalf_;
  }
  return s;
}

void THistory::Rewind(std::uint32_t steps, TWord* memory, TWord& ac, TWord& mq, std::uint16_t& cell,
                      std::uint8_t& half) {
  if (steps >= Count()) return;
  KeepReach(cell, half);
  const THistoryOffsets off = OffsetsAt(steps);
  std::uint32_t old = static_cast<std::uint32_t>(oldValues_.size());
  // Newest first, so that a cell stored more than once ends with its oldest old value.
  WalkBack(steps, Count(), [&](std::uint32_t packed) {
    if (IsStoreStep(packed)) memory[(packed >> kStepAddressShift) & 0xFFF] = oldValues_[--old];
    return old == off.Old;
  });
  const TMachineState s = StateAfter(steps, cell, half);
  ac = s.AC, mq = s.MQ, cell = s.Cell, half = s.Half;
  steps_.Resize(steps);
  acAfter_.Resize(off.AC);
  mqAfter_.Resize(off.MQ);
  oldValues_.Resize(off.Old);
  Remark();
}

void THistory::BeginReplay() {
  replaying_ = true;
  Remark();
}

void THistory::EndReplay() {
  replaying_ = false;
  Remark();
}

TKeptSlice THistory::Keep(std::uint32_t from, std::uint32_t to) const {
  TKeptSlice k;
  k.From = from;
  k.To = to;
  k.Start = OffsetsAt(from);
  k.End = OffsetsAt(to);
  k.Steps.resize(to - from);
  k.AC.resize(k.End.AC - k.Start.AC);
  k.MQ.resize(k.End.MQ - k.Start.MQ);
  k.Old.resize(k.End.Old - k.Start.Old);
  steps_.CopyOut(from, to, k.Steps.data());
  acAfter_.CopyOut(k.Start.AC, k.End.AC, k.AC.data());
  mqAfter_.CopyOut(k.Start.MQ, k.End.MQ, k.MQ.data());
  oldValues_.CopyOut(k.Start.Old, k.End.Old, k.Old.data());
  return k;
}

std::uint32_t THistory::Mismatch(const TKeptSlice& kept) const {
  if (Count() == kept.To && Sizes() == kept.End &&
      steps_.Equal(kept.From, kept.To, kept.Steps.data()) &&
      acAfter_.Equal(kept.Start.AC, kept.End.AC, kept.AC.data()) &&
      mqAfter_.Equal(kept.Start.MQ, kept.End.MQ, kept.MQ.data()) &&
      oldValues_.Equal(kept.Start.Old, kept.End.Old, kept.Old.data())) {
    return 0;
  }
  // Step by step with the offsets of both, so that the first differing step is named.
  THistoryOffsets ours = kept.Start;
  std::uint32_t a = 0, m = 0, o = 0;
  const THistoryOffsets sizes = Sizes();
  for (std::uint32_t i = kept.From; i < kept.To; ++i) {
    const std::uint32_t step = i + 1;
    if (i >= Count() || steps_[i] != kept.Steps[i - kept.From]) return step;
    const std::uint8_t effect = PackedEffect(steps_[i]);
    if (effect & kChangesAC) {
      if (ours.AC >= sizes.AC || !(acAfter_[ours.AC++] == kept.AC[a++])) return step;
    }
    if (effect & kChangesMQ) {
      if (ours.MQ >= sizes.MQ || !(mqAfter_[ours.MQ++] == kept.MQ[m++])) return step;
    }
    if (effect & kChangesMemory) {
      if (ours.Old >= sizes.Old || !(oldValues_[ours.Old++] == kept.Old[o++])) return step;
    }
  }
  return 0;
}

std::size_t THistory::MemoryBytes() const {
  return steps_.capacity_bytes() + acAfter_.capacity_bytes() + mqAfter_.capacity_bytes() +
         oldValues_.capacity_bytes() + index_.capacity() * sizeof(THistoryOffsets);
}

TStepRecord THistory::Unpack(std::uint32_t packed) {
  TStepRecord r;
  r.Cell = static_cast<std::uint16_t>(packed & 0x3FF);
  r.Half = static_cast<std::uint8_t>((packed >> kStepHalfShift) & 1);
  r.Opcode = static_cast<std::uint8_t>((packed >> kStepOpcodeShift) & 0xFF);
  r.Address = static_cast<std::uint16_t>((packed >> kStepAddressShift) & 0xFFF);
  r.Failed = (packed & kStepFailedBit) != 0;
  return r;
}

}  // namespace karvel
