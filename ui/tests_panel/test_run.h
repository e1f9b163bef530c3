#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "session/session.h"

class QThread;

namespace karvel {

struct TCaseFile;
struct TProgramResult;

// Grades one program text against a case file on a thread of its own, with a machine of its
// own, so that a step limit of a billion keeps neither the window nor its machine waiting.
class TTestRun : public QObject {
  Q_OBJECT

public:
  explicit TTestRun(QObject* parent = nullptr);
  // Stops a run and waits for its thread.
  ~TTestRun() override;

  // A symbolic program is translated first, and its labels name cells for the cases.
  void Start(std::shared_ptr<const TCaseFile> cases, TTested program);
  // The thread ends within a fraction of a second; Finished then reports the run stopped.
  void Stop();
  bool Running() const { return thread_ != nullptr; }
  // Of the last run that was not stopped; null after a stopped one.
  std::shared_ptr<const TProgramResult> Result() const { return result_; }

signals:
  void Finished(bool stopped);

private:
  struct TJob;
  void Done();

  std::shared_ptr<TJob> job_;
  std::shared_ptr<const TProgramResult> result_;
  QThread* thread_ = nullptr;
};

}  // namespace karvel
