#include "ui/main/run_controller.h"

#include <QElapsedTimer>
#include <algorithm>

#include "machine/ias.h"

namespace karvel {
namespace {

// A slice between these keeps the window answering without slowing the machine much.
constexpr qint64 kShortSliceMs = 4;
constexpr qint64 kLongSliceMs = 16;
constexpr std::uint64_t kFirstBudget = 1024;
constexpr std::uint64_t kMaxBudget = std::uint64_t{1} << 26;

}  // namespace

TRunController::TRunController(TIAS& machine, QObject* parent)
    : QObject(parent), machine_(machine) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &TRunController::RunSlice);
}

void TRunController::Start() {
  budget_ = kFirstBudget;
  startCount_ = machine_.History.Count();
  timer_.start();
}

void TRunController::Stop() {
  if (Running())
    Finish(TRunEnd::Stopped, {TOutcome::Executed, kNoError, machine_.Cell, machine_.Half});
}

std::uint64_t TRunController::Steps() const {
  return machine_.History.Count() - startCount_;
}

void TRunController::RunSlice() {
  QElapsedTimer clock;
  clock.start();
  const TStepResult result = machine_.RunFor(budget_);
  const qint64 elapsed = clock.elapsed();
  switch (result.Outcome) {
    case TOutcome::Halted: Finish(TRunEnd::Halted, result); return;
    case TOutcome::Failed: Finish(TRunEnd::Failed, result); return;
    case TOutcome::HistoryFull: Finish(TRunEnd::HistoryFull, result); return;
    case TOutcome::Executed:
    case TOutcome::BudgetSpent: break;
  }
  if (elapsed < kShortSliceMs) budget_ = std::min(budget_ * 2, kMaxBudget);
  if (elapsed > kLongSliceMs) budget_ = std::max(budget_ / 2, kFirstBudget);
  emit Progress(Steps());
}

void TRunController::Finish(TRunEnd end, TStepResult result) {
  timer_.stop();
  result.Steps = Steps();
  emit Finished(end, result);
}

}  // namespace karvel
