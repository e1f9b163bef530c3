#include "machine/ias.h"

#include "machine/opcodes.h"

namespace karvel {

void TIAS::InitMachine() {
  ResetMachine();
}

void TIAS::ResetMachine() {
  for (TWord& w : Memory) ClearWord(w);
  ClearWord(AC);
  ClearWord(MQ);
  Cell = 0;
  Half = 0;
  History.ClearHistory();
}

TOutcome TIAS::Step(std::uint8_t& errorCode) {
  if (Halted()) return TOutcome::Halted;
  if (History.Full()) return TOutcome::HistoryFull;

  const std::uint16_t cell = Cell;
  const std::uint8_t half = Half;
  const auto [op, x] = DecodeHalf(Memory[cell], half);
  const TWord acBefore = AC;
  const TWord mqBefore = MQ;
  TWord scratch;
  TWord oldValue;
  std::uint8_t error = kNoError;
  bool advance = true;
  const auto jump = [&](std::uint8_t toHalf) {
    Cell = x;
    Half = toHalf;
    advance = false;
  };

  // Addresses are checked before the opcode, so an unknown opcode with a bad address
  // reports the bad address.
  if (x >= kMemorySize && !IsJump(op)) {
    error = kAccessViolation;
  } else {
    switch (op) {
      case kOpEmpty: break;
      case kOpLoad: AC = Memory[x]; break;
      case kOpLoadNeg: AC = Memory[x], NegateWord(AC); break;
      case kOpLoadAbs: AC = Memory[x], AbsWord(AC); break;
      case kOpLoadNegAbs: AC = Memory[x], NegAbsWord(AC); break;
      case kOpAdd: AddWord(AC, Memory[x]); break;
      case kOpSub: SubWord(AC, Memory[x]); break;
      case kOpAddAbs: scratch = Memory[x], AbsWord(scratch), AddWord(AC, scratch); break;
      case kOpLoadMQFrom: MQ = Memory[x]; break;
      case kOpLoadMQ: AC = MQ; break;
      case kOpMul: scratch = Memory[x], MulWords(MQ, scratch, AC); break;
      case kOpDiv: DivWords(AC, Memory[x], MQ, error); break;
      case kOpJumpLeft: jump(0); break;
      case kOpJumpRight: jump(1); break;
      case kOpJumpPlusLeft:
        if (!(AC.Data[0] & 0x80)) jump(0);
        break;
      case kOpJumpPlusRight:
        if (!(AC.Data[0] & 0x80)) jump(1);
        break;
      case kOpSubAbs: scratch = Memory[x], AbsWord(scratch), SubWord(AC, scratch); break;
      case kOpStorLeftAddr: oldValue = Memory[x], StoreLeftAddress(Memory[x], AC); break;
      case kOpStorRightAddr: oldValue = Memory[x], StoreRightAddress(Memory[x], AC); break;
      case kOpLsh: ShiftLeft(AC); break;
      case kOpRsh: ShiftRight(AC); break;
      case kOpStor: oldValue = Memory[x], Memory[x] = AC; break;
      case kOpHalt:
        Cell = kMemorySize;
        Half = 0;
        advance = false;
        break;
      default: error = kUnknownCommand; break;
    }
  }

  const bool failed = error != kNoError;
  if (failed) {
    errorCode = error;
  } else if (advance) {
    Cell = static_cast<std::uint16_t>(Cell + Half);
    Half = static_cast<std::uint8_t>(1 - Half);
  }
  History.PushStep(cell, half, op, x, failed, acBefore, mqBefore, AC, MQ, oldValue);
  return failed ? TOutcome::Failed : TOutcome::Executed;
}

TOutcome TIAS::Run(std::uint8_t& errorCode, std::uint64_t budget) {
  if (errorCode != kNoError) return TOutcome::Failed;
  for (std::uint64_t steps = 0;; ++steps) {
    if (Halted()) return TOutcome::Halted;
    if (steps == budget) return TOutcome::BudgetSpent;
    const TOutcome outcome = Step(errorCode);
    if (outcome != TOutcome::Executed) return outcome;
  }
}

void TIAS::Undo() {
  History.PopStep(AC, MQ, Memory.data(), Cell, Half);
}

}  // namespace karvel
