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
  if (Running()) Finish(TRunEnd::Stopped, 0);
}

std::uint64_t TRunController::Steps() const {
  return machine_.History.Count() - startCount_;
}

void TRunController::RunSlice() {
  QElapsedTimer clock;
  clock.start();
  std::uint8_t errorCode = 0;
  const TOutcome outcome = machine_.Run(errorCode, budget_);
  const qint64 elapsed = clock.elapsed();
  switch (outcome) {
    case TOutcome::Halted: Finish(TRunEnd::Halted, 0); return;
    case TOutcome::Failed: Finish(TRunEnd::Failed, errorCode); return;
    case TOutcome::HistoryFull: Finish(TRunEnd::HistoryFull, 0); return;
    case TOutcome::Executed:
    case TOutcome::BudgetSpent: break;
  }
  if (elapsed < kShortSliceMs) budget_ = std::min(budget_ * 2, kMaxBudget);
  if (elapsed > kLongSliceMs) budget_ = std::max(budget_ / 2, kFirstBudget);
  emit Progress(Steps());
}

void TRunController::Finish(TRunEnd end, std::uint8_t errorCode) {
  timer_.stop();
  emit Finished(end, errorCode);
}

}  // namespace karvel
