#include "machine/debug_run.h"

namespace karvel {

void TDebugRun::Start() {
  target_ = kNoTarget;
  firstStepFree_ = true;
  active_ = true;
}

void TDebugRun::StartTo(TPosition target) {
  Start();
  if (IsInstructionPosition(target)) target_ = PositionIndex(target);
}

TDebugResult TDebugRun::Run(std::uint64_t budget) {
  if (!active_) Start();
  TDebugResult result;
  const TStopRules rules{&breakpoints_.Tables(), target_, firstStepFree_};
  result.Outcome = machine_.RunToStop(result.Error, budget, rules, result.Stop);
  if (result.Stop.Steps > 0) firstStepFree_ = false;
  if (result.Stop.Reason == TStopReason::TargetReached) target_ = kNoTarget;
  active_ = result.Outcome == TOutcome::BudgetSpent;
  return result;
}

}  // namespace karvel
