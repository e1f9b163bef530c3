#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "machine/debug_run.h"
#include "machine/ias.h"

namespace karvel {

// How a run ended. StopRule: at a breakpoint, after a store into a watched cell, or at the
// target of a run to cursor (StopHit says which).
enum class TRunEnd { Halted, Failed, HistoryFull, Stopped, StopRule };

// Runs the machine in slices from the event loop, so the window keeps painting and answering
// while a long or endless program runs. At full speed each slice is sized to take a few
// milliseconds; at an animated speed each tick runs the steps due since the last one, and
// ticks come no faster than the screen shows them.
class TRunController : public QObject {
  Q_OBJECT

public:
  TRunController(TIAS& machine, const TBreakpoints& breakpoints, QObject* parent = nullptr);

  // Execute or Continue; with a target, Run to cursor.
  void Start(std::optional<TPosition> target = std::nullopt);
  // Ends the run between two slices; the machine stays where it is, with its history.
  void Stop();
  bool Running() const { return timer_.isActive(); }
  // Steps executed since Start.
  std::uint64_t Steps() const;
  // Steps per second; 0 for full speed. Takes effect at the next Start.
  void SetSpeed(int stepsPerSecond) { speed_ = stepsPerSecond; }
  const TStopHit& StopHit() const { return stop_; }

signals:
  void Progress(std::uint64_t steps);
  // After each tick of an animated run that did not end it.
  void Animated(std::uint64_t steps);
  // result is that of the last slice, with Steps counting every step of the run.
  void Finished(TRunEnd end, const karvel::TStepResult& result);

private:
  void RunSlice();
  void Finish(TRunEnd end, TStepResult result);

  TIAS& machine_;
  const TBreakpoints& breakpoints_;
  TDebugRun debug_;
  QTimer timer_;
  std::uint64_t budget_ = 0;
  std::uint32_t startCount_ = 0;
  int speed_ = 0;
  bool animated_ = false;
  TStopHit stop_;
};

}  // namespace karvel
