#include "machine/history.h"

namespace karvel {
namespace {

constexpr std::uint32_t kHalfShift = 10;
constexpr std::uint32_t kOpcodeShift = 11;
constexpr std::uint32_t kAddressShift = 19;
constexpr std::uint32_t kFailedBit = std::uint32_t{1} << 31;

}  // namespace

std::uint8_t EffectOf(std::uint8_t opcode, bool failed) {
  return failed ? 0 : static_cast<std::uint8_t>(kOpcodeEffects[opcode] & ~kIsInstruction);
}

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

void THistory::PushStep(std::uint16_t cell, std::uint8_t half, std::uint8_t opcode,
                        std::uint16_t address, bool failed, const TWord& acBefore,
                        const TWord& mqBefore, const TWord& acAfter, const TWord& mqAfter,
                        const TWord& oldValue) {
  if (steps_.empty()) {
    baseAC_ = acBefore;
    baseMQ_ = mqBefore;
  }
  steps_.push_back(std::uint32_t{cell} | std::uint32_t{half} << kHalfShift |
                   std::uint32_t{opcode} << kOpcodeShift | std::uint32_t{address} << kAddressShift |
                   (failed ? kFailedBit : 0));
  const std::uint8_t effect = EffectOf(opcode, failed);
  if (effect & kChangesAC) acAfter_.push_back(acAfter);
  if (effect & kChangesMQ) mqAfter_.push_back(mqAfter);
  if (effect & kChangesMemory) oldValues_.push_back(oldValue);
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
  r.Half = static_cast<std::uint8_t>((packed >> kHalfShift) & 1);
  r.Opcode = static_cast<std::uint8_t>((packed >> kOpcodeShift) & 0xFF);
  r.Address = static_cast<std::uint16_t>((packed >> kAddressShift) & 0xFFF);
  r.Failed = (packed & kFailedBit) != 0;
  return r;
}

}  // namespace karvel
