#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "machine/ias.h"

namespace karvel {

// How a run ended.
enum class TRunEnd { Halted, Failed, HistoryFull, Stopped };

// Runs the machine in slices from the event loop, so the window keeps painting and answering
// while a long or endless program runs. Each slice is sized to take a few milliseconds.
class TRunController : public QObject {
  Q_OBJECT

public:
  explicit TRunController(TIAS& machine, QObject* parent = nullptr);

  void Start();
  // Ends the run between two slices; the machine stays where it is, with its history.
  void Stop();
  bool Running() const { return timer_.isActive(); }
  // Steps executed since Start.
  std::uint64_t Steps() const;

signals:
  void Progress(std::uint64_t steps);
  // result is that of the last slice, with Steps counting every step of the run.
  void Finished(TRunEnd end, const karvel::TStepResult& result);

private:
  void RunSlice();
  void Finish(TRunEnd end, TStepResult result);

  TIAS& machine_;
  QTimer timer_;
  std::uint64_t budget_ = 0;
  std::uint32_t startCount_ = 0;
};

}  // namespace karvel
