// The main window's part of Execute: its run's slices, and Execute's look while it stops.
#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>

#include "session/debug_colours.h"
#include "session/window_texts.h"
#include "ui/editor/program_editor.h"
#include "ui/look/appearance.h"
#include "ui/look/palette.h"
#include "ui/look/qt_text.h"
#include "ui/look/zoom.h"
#include "ui/main/main_form.h"
#include "ui/main/run_controller.h"

namespace karvel {
namespace {

// Execute's picture while it stops the run: a red square, drawn here since the twenty
// toolbar pictures have none.
QIcon StopIcon() {
  QIcon icon;
  for (const int percent : kSessionZoomSteps) {
    const int size = Zoomed(16, percent);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(Zoomed(QRect(3, 3, 10, 10), percent), Colour(kStopPictureColour));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

void TMain_Form::RunButtonClick() {
  if (Running()) {
    // Execute stops the run while it runs.
    Forward(TCommand::Run);
    runner_->Stop();
    return;
  }
  StartRun(TCommand::Run);
}

void TMain_Form::StartRun(TCommand command) {
  Forward(command);
  if (Running()) runner_->Start();
}

void TMain_Form::ShowRunLook(bool running) {
  QAction& button = actions_.Button(TCommand::Run);
  QAction& item = actions_.MenuItem(TCommand::Run);
  stopShortcut_->setEnabled(running);
  if (running) {
    button.setIcon(StopIcon());
    button.setText(QText(kStopHint, Language()));
    button.setToolTip(QText(kStopHint, Language()));
    item.setIcon(StopIcon());
    item.setText(QText(kStopCaption, Language()));
  } else {
    button.setIcon(PictureIcon(CommandInfo(TCommand::Run).Picture));
    item.setIcon(button.icon());
    actions_.SetCommandTexts(TCommand::Run, Language());
    statusBar()->clearMessage();
  }
}

}  // namespace karvel
