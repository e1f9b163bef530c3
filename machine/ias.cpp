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

// The instruction at the current position, on a running machine with room in the history.
[[gnu::always_inline]] inline TOutcome TIAS::Execute(std::uint8_t& errorCode) {
  History.NoteBase(AC, MQ);
  const std::uint16_t cell = Cell;
  const std::uint8_t half = Half;
  const auto [op, x] = DecodeHalf(Memory[cell], half);
  TWord scratch;  // operand copies that must not touch memory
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
        if (!(AC.Data[0] & kSignBit)) jump(0);
        break;
      case kOpJumpPlusRight:
        if (!(AC.Data[0] & kSignBit)) jump(1);
        break;
      case kOpSubAbs: scratch = Memory[x], AbsWord(scratch), SubWord(AC, scratch); break;
      case kOpStorLeftAddr:
        History.PushOldValue(Memory[x]);
        StoreLeftAddress(Memory[x], AC);
        break;
      case kOpStorRightAddr:
        History.PushOldValue(Memory[x]);
        StoreRightAddress(Memory[x], AC);
        break;
      case kOpLsh: ShiftLeft(AC); break;
      case kOpRsh: ShiftRight(AC); break;
      case kOpStor:
        History.PushOldValue(Memory[x]);
        Memory[x] = AC;
        break;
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
  History.PushStep(cell, half, op, x, failed, AC, MQ);
  return failed ? TOutcome::Failed : TOutcome::Executed;
}

TOutcome TIAS::Step(std::uint8_t& errorCode) {
  if (Halted()) return TOutcome::Halted;
  if (History.Full()) return TOutcome::HistoryFull;
  return Execute(errorCode);
}

TOutcome TIAS::Run(std::uint8_t& errorCode, std::uint64_t budget) {
  if (errorCode != kNoError) return TOutcome::Failed;
  for (std::uint64_t steps = 0;; ++steps) {
    if (Halted()) return TOutcome::Halted;
    if (steps == budget) return TOutcome::BudgetSpent;
    if (History.Full()) return TOutcome::HistoryFull;
    if (Execute(errorCode) == TOutcome::Failed) return TOutcome::Failed;
  }
}

void TIAS::Undo() {
  History.PopStep(AC, MQ, Memory.data(), Cell, Half);
}

}  // namespace karvel
