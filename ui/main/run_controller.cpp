#include "ui/main/run_controller.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "machine/ias.h"

namespace karvel {
namespace {

// A slice between these keeps the window answering without slowing the machine much.
constexpr qint64 kShortSliceMs = 4;
constexpr qint64 kLongSliceMs = 16;
constexpr std::uint64_t kFirstBudget = 1024;
constexpr std::uint64_t kMaxBudget = std::uint64_t{1} << 26;

// The screen's frame time; a tick more often would paint frames no one sees.
double FrameMs() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double rate = screen != nullptr && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
  return 1000.0 / rate;
}

}  // namespace

TRunController::TRunController(TIAS& machine, const TBreakpoints& breakpoints, QObject* parent)
    : QObject(parent), machine_(machine), breakpoints_(breakpoints), debug_(machine, breakpoints) {
  timer_.setInterval(0);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TRunController::RunSlice);
}

void TRunController::Start(std::optional<TPosition> target) {
  if (target)
    debug_.StartTo(*target);
  else
    debug_.Start();
  stop_ = {};
  startCount_ = machine_.History.Count();
  animated_ = speed_ > 0;
  if (animated_) {
    const double tick = std::max(1000.0 / speed_, FrameMs());
    budget_ = std::max<std::uint64_t>(1, std::llround(speed_ * tick / 1000.0));
    timer_.setInterval(static_cast<int>(std::lround(tick)));
  } else {
    budget_ = kFirstBudget;
    timer_.setInterval(0);
  }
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
  // With nothing to stop at, the plain run is the faster loop.
  const bool plain =
      breakpoints_.List().empty() && breakpoints_.WatchedCells().empty() && !debug_.HasTarget();
  TDebugResult run;
  TStepResult result;
  if (plain) {
    result = machine_.RunFor(budget_);
    run.Outcome = result.Outcome;
  } else {
    run = debug_.Run(budget_);
    result = {run.Outcome, static_cast<TErrorCode>(run.Error), machine_.Cell, machine_.Half,
              run.Stop.Steps};
  }
  const qint64 elapsed = clock.elapsed();
  switch (run.Outcome) {
    case TOutcome::Halted: Finish(TRunEnd::Halted, result); return;
    case TOutcome::Failed: Finish(TRunEnd::Failed, result); return;
    case TOutcome::HistoryFull: Finish(TRunEnd::HistoryFull, result); return;
    case TOutcome::Executed:
    case TOutcome::BudgetSpent: break;
  }
  if (run.Stopped()) {
    stop_ = run.Stop;
    Finish(TRunEnd::StopRule, result);
    return;
  }
  if (animated_) {
    emit Progress(Steps());
    emit Animated(Steps());
    return;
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
