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
}

bool THistory::PopStep(TWord& ac, TWord& mq, TWord* memory, std::uint16_t& cell,
                       std::uint8_t& half) {
  if (steps_.empty()) return false;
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
  return true;
}

std::size_t THistory::MemoryBytes() const {
  return steps_.capacity_bytes() + acAfter_.capacity_bytes() + mqAfter_.capacity_bytes() +
         oldValues_.capacity_bytes();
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
