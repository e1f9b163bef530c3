// The main window's debugger: breakpoints, watched cells, Continue, Run to cursor, the speed,
// the value views and the panels.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <variant>

#include "machine/ias.h"
#include "session/debug_texts.h"
#include "session/time_texts.h"
#include "text/hex.h"
#include "text/notation.h"
#include "text/placement.h"
#include "text/stop_messages.h"
#include "ui/debug/breakpoints_panel.h"
#include "ui/debug/error_panel.h"
#include "ui/debug/speed_control.h"
#include "ui/display/grid_view.h"
#include "ui/display/machine_models.h"
#include "ui/editor/program_editor.h"
#include "ui/editor/program_text.h"
#include "ui/editor/symbolic_text.h"
#include "ui/look/qt_text.h"
#include "ui/look/zoom.h"
#include "ui/main/main_form.h"
#include "ui/main/panel_docks.h"
#include "ui/main/run_controller.h"
#include "ui/tests_panel/tests_panel.h"
#include "ui/trace/explain_panel.h"
#include "ui/trace/trace_panel.h"
#include "ui/trace/writes_panel.h"

namespace karvel {
namespace {

// A dock for a panel that is a plain widget; it takes the panel's title.
QDockWidget* DockOf(QWidget& panel, const char* name, QMainWindow& window) {
  auto* dock = new QDockWidget(&window);
  dock->setObjectName(name);
  const QSize design = panel.size();
  dock->setWidget(&panel);
  dock->resize(design);
  dock->setWindowTitle(panel.windowTitle());
  QObject::connect(&panel, &QWidget::windowTitleChanged, dock, &QWidget::setWindowTitle);
  return dock;
}

}  // namespace

void TMain_Form::CreateDebugger() {
  display_.SetBreakpoints(&breakpoints_);
  display_.ProgramEditor().SetMemory(&machine_.Memory);
  breakpointsPanel_ = new TBreakpointsPanel(breakpoints_, this);
  connect(breakpointsPanel_, &TBreakpointsPanel::Changed, this, &TMain_Form::BreakpointsChanged);
  reportPanel_ = new TErrorPanel(this);
  connect(reportPanel_, &TErrorPanel::GoToLine, this, [this](int line, bool focus) {
    display_.ProgramEditor().GoToLine(static_cast<std::size_t>(line));
    if (focus) return;
    reportPanel_->activateWindow();
    reportPanel_->setFocus();
  });
  breakpointsDock_ = DockOf(*breakpointsPanel_, "BreakpointsDock", *this);
  reportDock_ = DockOf(*reportPanel_, "ReportDock", *this);
  docks_->Add(*breakpointsDock_, Qt::RightDockWidgetArea);
  docks_->Add(*reportDock_, Qt::RightDockWidgetArea);

  connect(&actions_.Speed(), &QSpinBox::valueChanged, this,
          [this](int speed) { runner_->SetSpeed(speed); });
  actions_.ValueViews().OnChoose([this](TValueView chosen) {
    Apply(session_.Perform(TInput::View, {static_cast<int>(chosen)}));
  });

  TGridView& grid = display_.MemoryGrid();
  grid.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&grid, &QWidget::customContextMenuRequested, this, &TMain_Form::GridMenu);
  connect(&display_.ProgramEditor(), &TProgramEditor::GutterClicked, this,
          &TMain_Form::GutterClicked);
  connect(qApp, &QApplication::focusChanged, this, [this, &grid](QWidget*, QWidget* now) {
    if (now == &grid) gridFocused_ = true;
    if (now == &display_.Editor()) gridFocused_ = false;
  });
}

void TMain_Form::ZoomPanels(int percent, QStyle* style, const QFont& font) {
  QList<QWidget*> panels{breakpointsDock_, reportDock_, tracePanel_, explainPanel_, writesPanel_};
  if (testsPanel_ != nullptr) panels << testsPanel_;
  for (QWidget* panel : panels) {
    panel->setStyle(style);
    for (QWidget* part : panel->findChildren<QWidget*>()) part->setStyle(style);
    panel->setFont(font);
  }
  docks_->SetZoom(percent);
}

void TMain_Form::AssignDebugTexts() {
  const TLanguage language = Language();
  actions_.ValueViews().SetLanguage(language);
  actions_.Speed().SetLanguage(language);
  breakpointsPanel_->SetLanguage(language);
  reportPanel_->SetLanguage(language);
  docks_->SetLanguage(language);
  ApplyLook();
}

void TMain_Form::ApplyLook() {
  display_.SetLook(view_, Language(), static_cast<TScheme>(scheme_));
}

void TMain_Form::Status(const QString& text) {
  statusBar()->showMessage(text);
}

bool TMain_Form::GridChosen() const {
  return gridFocused_;
}

void TMain_Form::BreakpointsChanged() {
  display_.Memory().AllMarksChanged();
  display_.ProgramEditor().RepaintGutter();
  breakpointsPanel_->Refresh();
}

void TMain_Form::TellFocus() {
  if (GridChosen()) {
    const QModelIndex index = display_.MemoryGrid().currentIndex();
    const int cell = index.isValid() ? index.column() * TMemoryModel::kRows + index.row() : -1;
    session_.Perform(TInput::ChooseCell, {cell});
  } else {
    session_.Perform(TInput::Cursor, {display_.ProgramEditor().CursorLine()});
  }
}

void TMain_Form::ToggleBreakpointButtonClick() {
  TellFocus();
  Forward(TCommand::ToggleBreakpoint);
}

void TMain_Form::ToggleWatchButtonClick() {
  TellFocus();
  Forward(TCommand::ToggleWatch);
}

void TMain_Form::GridMenu(const QPoint& at) {
  const QModelIndex index = display_.MemoryGrid().indexAt(at);
  if (!index.isValid()) return;
  Apply(session_.Perform(TInput::GridMenu, {index.column() * TMemoryModel::kRows + index.row()}));
}

void TMain_Form::GutterClicked(int line) {
  // Only an instruction line has a position to stop at, by the text as it stands.
  SyncText();
  Apply(session_.Perform(TInput::Gutter, {line}));
}

void TMain_Form::ContinueButtonClick() {
  if (!Running()) StartRun(TCommand::Continue);
}

void TMain_Form::RunToCursorButtonClick() {
  TellFocus();
  StartRun(TCommand::RunToCursor);
}

void TMain_Form::BreakpointsButtonClick() {
  breakpointsPanel_->Refresh();
  docks_->Show(*breakpointsDock_);
}

void TMain_Form::ReportButtonClick() {
  SyncText();
  std::visit([this](const auto& checked) { reportPanel_->Show(checked, Language()); },
             session_.Checked());
  docks_->Show(*reportDock_);
}

void TMain_Form::NextErrorButtonClick() {
  TProgramEditor& editor = display_.ProgramEditor();
  const auto next = editor.NextFaulty(static_cast<std::size_t>(editor.CursorLine()));
  if (next)
    editor.GoToLine(*next);
  else
    Status(QText(kNoFaultyLine, Language()));
}

}  // namespace karvel
