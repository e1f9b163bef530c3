// The main window's loading, execution and undo commands.
#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>

#include "machine/ias.h"
#include "text/loader.h"
#include "text/messages.h"
#include "text/notation.h"
#include "ui/editor/program_text.h"
#include "ui/look/appearance.h"
#include "ui/look/window_texts.h"
#include "ui/look/zoom.h"
#include "ui/main/availability.h"
#include "ui/main/main_form.h"
#include "ui/main/run_controller.h"

namespace karvel {
namespace {

// Execute's picture while it stops the run: a red square, drawn here since the twenty
// toolbar pictures have none.
QIcon StopIcon() {
  QIcon icon;
  for (const int percent : kZoomSteps) {
    const int size = Zoomed(16, percent);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(Zoomed(QRect(3, 3, 10, 10), percent), QColor(0xC0, 0x00, 0x00));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

void TMain_Form::Reloading() {
  try {
    if (LoadText(machine_, EditorLines(display_.Editor()).Lines) == kLoadTooLarge)
      Message(TMessageKind::Warning, TooLargeMessage(English()));
  } catch (const TConversionError& error) {
    // The machine is reset and partly loaded; the display and the commands catch up below.
    Message(TMessageKind::Error, error.what());
  }
  ShowState();
  UpdateCommands();
}

void TMain_Form::LoadButtonClick() {
  Reloading();
}

void TMain_Form::ResetButtonClick() {
  Reloading();
}

void TMain_Form::RunButtonClick() {
  if (runner_->Running()) {
    runner_->Stop();
    return;
  }
  DisableForRun(actions_, display_.Editor());
  ShowRunLook(true);
  ShowRunProgress(0);
  runner_->Start();
}

void TMain_Form::ShowRunProgress(std::uint64_t steps) {
  statusBar()->showMessage(kStepsStatus(English()).arg(steps));
}

void TMain_Form::ShowRunLook(bool running) {
  QAction& button = actions_.Button(TCommand::Run);
  QAction& item = actions_.MenuItem(TCommand::Run);
  stopShortcut_->setEnabled(running);
  if (running) {
    button.setIcon(StopIcon());
    button.setText(kStopHint(English()));
    button.setToolTip(kStopHint(English()));
    item.setIcon(StopIcon());
    item.setText(kStopCaption(English()));
  } else {
    button.setIcon(PictureIcon(CommandInfo(TCommand::Run).Picture));
    item.setIcon(button.icon());
    texts_.Assign(English(), TCommand::Run);
    statusBar()->clearMessage();
  }
}

void TMain_Form::RunFinished(TRunEnd end, std::uint8_t errorCode) {
  ShowRunLook(false);
  switch (end) {
    case TRunEnd::Halted:
      ShowState();
      UpdateCommands();
      Message(TMessageKind::Information, SuccessMessage(English()));
      break;
    case TRunEnd::Failed: FailedStep(errorCode); break;
    case TRunEnd::HistoryFull:
      ShowState();
      UpdateCommands();
      Message(TMessageKind::Warning, HistoryFullMessage(English()));
      break;
    case TRunEnd::Stopped:
      ShowState();
      UpdateCommands();
      break;
  }
}

void TMain_Form::StepButtonClick() {
  std::uint8_t errorCode = kNoError;
  switch (machine_.Step(errorCode)) {
    case TOutcome::Failed: FailedStep(errorCode); return;
    case TOutcome::HistoryFull:
      Message(TMessageKind::Warning, HistoryFullMessage(English()));
      return;
    default: break;
  }
  ShowState();
  UpdateCommands();
  // A jump beyond the end of memory ends the program without the message.
  if (machine_.Cell == kMemorySize) Message(TMessageKind::Information, SuccessMessage(English()));
}

void TMain_Form::FailedStep(std::uint8_t errorCode) {
  // The display still shows the state from before the command while the message is up.
  Message(TMessageKind::Error,
          RuntimeErrorMessage(errorCode, machine_.Cell, machine_.Half, English()));
  Reloading();
}

void TMain_Form::UndoButtonClick() {
  machine_.Undo();
  ShowState();
  UpdateCommands();
}

}  // namespace karvel
