#include "ui/tests_panel/test_run.h"

#include <QThread>
#include <atomic>
#include <exception>

#include "grading/grade.h"

namespace karvel {

struct TTestRun::TJob {
  std::shared_ptr<const TCaseFile> Cases;
  TTested Program;
  std::atomic<bool> Stop{false};
  TProgramResult Result;
};

TTestRun::TTestRun(QObject* parent) : QObject(parent) {}

TTestRun::~TTestRun() {
  if (thread_ == nullptr) return;
  job_->Stop = true;
  thread_->wait();
  delete thread_;
}

void TTestRun::Start(std::shared_ptr<const TCaseFile> cases, TTested program) {
  if (Running()) return;
  job_ = std::make_shared<TJob>();
  job_->Cases = std::move(cases);
  job_->Program = std::move(program);
  // The thread holds the job by a copy of its pointer: whatever it writes outlives the thread.
  thread_ = QThread::create([job = job_] {
    try {
      TGrader grader(*job->Cases);
      grader.SetStop(&job->Stop);
      const TTested& tested = job->Program;
      job->Result =
          tested.Symbolic ? grader.GradeSymbolic(tested.Lines) : grader.GradeText(tested.Lines);
    } catch (const std::exception& e) {
      // Out of memory, most likely: the panel says so instead of the program ending.
      job->Result = {};
      job->Result.Failure = e.what();
    }
  });
  connect(thread_, &QThread::finished, this, &TTestRun::Done);
  thread_->start();
}

void TTestRun::Stop() {
  if (Running()) job_->Stop = true;
}

void TTestRun::Done() {
  thread_->deleteLater();
  thread_ = nullptr;
  const std::shared_ptr<TJob> job = std::move(job_);
  const bool stopped = job->Stop;
  result_ = stopped ? nullptr : std::shared_ptr<const TProgramResult>(job, &job->Result);
  emit Finished(stopped);
}

}  // namespace karvel
