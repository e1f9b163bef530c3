// The main window's time travel: the Trace panel, going to any step, Step forward, Run
// backwards, who wrote a cell or a register, the marks of changed code and the Explain panel.
#include <QMenu>
#include <QStatusBar>

#include "machine/ias.h"
#include "session/debug_colours.h"
#include "ui/debug/breakpoints_panel.h"
#include "ui/display/grid_view.h"
#include "ui/display/machine_models.h"
#include "ui/look/palette.h"
#include "ui/look/qt_text.h"
#include "ui/main/main_form.h"
#include "ui/main/panel_docks.h"
#include "ui/main/run_controller.h"
#include "ui/trace/explain_panel.h"
#include "ui/trace/trace_panel.h"
#include "ui/trace/writes_panel.h"

namespace karvel {

void TMain_Form::CreateTimeTravel() {
  tracePanel_ = new TTracePanel(timeline_, this);
  tracePanel_->SetCurrentColour(Colour(kCurrentStepColour));
  explainPanel_ = new TExplainPanel(timeline_, this);
  writesPanel_ = new TWritesPanel(timeline_, this);
  docks_->Add(*tracePanel_, Qt::BottomDockWidgetArea);
  docks_->Add(*explainPanel_, Qt::RightDockWidgetArea);
  docks_->Add(*writesPanel_, Qt::RightDockWidgetArea);
  connect(tracePanel_, &TTracePanel::StepChosen, this, &TMain_Form::GoToStep);
  connect(writesPanel_, &TWritesPanel::StepChosen, this, &TMain_Form::GoToStep);
  TGridView& registers = display_.RegistersGrid();
  registers.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&registers, &QWidget::customContextMenuRequested, this, &TMain_Form::RegistersMenu);
}

void TMain_Form::AssignTimeTexts() {
  const TLanguage language = Language();
  tracePanel_->SetLanguage(language);
  explainPanel_->SetLanguage(language);
  writesPanel_->SetLanguage(language);
  display_.Memory().SetCodeChangedTip(
      [this](std::uint32_t step) { return QString::fromStdString(session_.CodeChangedTip(step)); });
}

void TMain_Form::ShowTime() {
  // A load, or a case's, may have brought other labels.
  if (session_.Labels() != shownLabels_) ShowLabels();
  tracePanel_->Refresh();
  explainPanel_->Refresh();
  writesPanel_->Refresh();
  display_.Memory().SetCodeChanges(timeline_.LastAddressStores());
}

void TMain_Form::ShowLabels() {
  // The grid, the panels of time travel and their texts name a symbolic program's labels.
  shownLabels_ = session_.Labels();
  const std::shared_ptr<const TProgramLabels>& labels = shownLabels_;
  display_.Memory().SetWordLabels(
      labels ? std::shared_ptr<const TWordLabels>(labels, &labels->Words) : nullptr);
  tracePanel_->SetLabels(labels);
  explainPanel_->SetLabels(labels);
  writesPanel_->SetLabels(labels);
  if (breakpointsPanel_ != nullptr) breakpointsPanel_->SetLabels(labels);
}

void TMain_Form::GoToStep(std::uint32_t steps) {
  Apply(session_.Perform(TInput::GoToStep, {steps}));
}

void TMain_Form::TraceButtonClick() {
  if (tracePanel_->isVisible()) {
    tracePanel_->hide();
    return;
  }
  docks_->Show(*tracePanel_);
}

void TMain_Form::ExplainButtonClick() {
  docks_->Show(*explainPanel_);
}

void TMain_Form::WhoWroteButtonClick() {
  TellFocus();
  Forward(TCommand::WhoWrote);
}

void TMain_Form::ShowWrites(std::uint32_t target) {
  const TWriteTarget writes =
      target < kMemorySize
          ? TWriteTarget{static_cast<std::uint16_t>(target)}
          : TWriteTarget{std::nullopt, static_cast<TRegister>(target - kMemorySize)};
  writesPanel_->Show(writes, Language());
  docks_->Show(*writesPanel_);
}

void TMain_Form::RegistersMenu(const QPoint& at) {
  (void)at;
  Apply(session_.Perform(TInput::RegistersMenu));
}

}  // namespace karvel
