// The session's loading, execution and undo: Load, Reload, Execute, Make next step, Undo, and
// the slices of a run.
#include "session/debug_texts.h"
#include "session/session.h"
#include "session/symbolic_report.h"
#include "session/text_args.h"
#include "session/time_texts.h"
#include "session/window_texts.h"
#include "text/loader.h"
#include "text/result_messages.h"
#include "text/stop_messages.h"
#include "text/symbolic/translate.h"

namespace karvel {

void TSession::Reloading() {
  if (text_.Symbolic()) {
    // A symbolic program with errors loads nothing: the machine stays as it was.
    TSymbolicProgram program = TranslateSymbolic(text_.Lines());
    if (!program.Correct()) {
      Box(TBoxKind::Warning, SymbolicReportBox(program, language_));
      return;
    }
    labels_ = std::make_shared<const TProgramLabels>(ProgramLabels(program));
    Load(program.Notation);
    return;
  }
  labels_.reset();
  Load(text_.Lines());
}

void TSession::Load(const std::vector<std::string>& lines) {
  // After a conversion failure the machine is reset and partly loaded; the display and the
  // commands catch up below.
  const TLoadOutcome load = LoadProgram(machine_, lines);
  Add(TEffectKind::Loaded);
  Tell(LoadMessage(load, language_));
  ShowState();
  UpdateCommands();
}

void TSession::Step() {
  const TStepResult result = machine_.Step();
  if (result.Outcome == TOutcome::Failed) {
    FailedStep(StepMessage(result, language_));
    return;
  }
  if (result.Outcome != TOutcome::HistoryFull) {
    ShowState(true);
    UpdateCommands();
  }
  Tell(StepMessage(result, language_));
}

void TSession::FailedStep(const std::optional<TMessage>& message) {
  // The box shows over the machine as it stands at the failed instruction; the reload then
  // discards the run, once the box is closed.
  ShowState();
  if (!message) {
    Reloading();
    return;
  }
  Ask(TAsked::Failure, TAsk::Acknowledge, MessageToUtf8(message->Text, language_));
  asked_->Box = KindOf(message->Severity);
}

void TSession::Undo() {
  machine_.Undo();
  ShowState(true);
  UpdateCommands();
}

void TSession::StartRun(std::optional<TPosition> target) {
  slicer_.Start(target);
  animated_ = speed_ > 0;
  Add(TEffectKind::Commands);
  Add(TEffectKind::RunLook, 1);
  SetStatus(Arg(kStepsStatus(language_), "0"));
}

void TSession::Slice(std::uint64_t steps) {
  TStepResult result;
  const TSliceEnd end = slicer_.Slice(steps, result);
  if (end != TSliceEnd::Going) {
    RunFinished(end, result);
    return;
  }
  SetStatus(Arg(kStepsStatus(language_), std::to_string(RunSteps())));
  if (animated_) ShowState(true);
}

void TSession::StopRun() {
  RunFinished(TSliceEnd::Stopped, slicer_.Stop());
}

void TSession::RunFinished(TSliceEnd end, const TStepResult& result) {
  Add(TEffectKind::RunLook, 0);
  SetStatus({});
  if (end == TSliceEnd::Failed) {
    FailedStep(RunMessage(result, language_));
    return;
  }
  ShowState(true);
  UpdateCommands();
  if (end == TSliceEnd::StopRule) {
    if (!machine_.Halted()) Add(TEffectKind::SelectCell, machine_.Cell);
    SetStatus(MessageToUtf8(StopMessage(slicer_.Hit(), language_), language_));
    return;
  }
  if (end == TSliceEnd::Stopped) {
    SetStatus(MessageToUtf8(StoppedText(result, language_), language_));
    return;
  }
  Tell(RunMessage(result, language_));
}

}  // namespace karvel
