#include "ui/trace/explain_panel.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "machine/timeline.h"
#include "session/time_texts.h"
#include "text/step_text.h"
#include "ui/editor/program_text.h"
#include "ui/look/qt_text.h"

namespace karvel {

TExplainPanel::TExplainPanel(const TTimeline& timeline, QWidget* parent)
    : QDockWidget(parent), timeline_(timeline) {
  setObjectName("ExplainPanel");
  auto* body = new QWidget(this);
  body->setObjectName("ExplainBody");
  cycle_ = new QCheckBox(body);
  cycle_->setObjectName("ExplainCycleCB");
  text_ = new QPlainTextEdit(body);
  text_->setObjectName("ExplainTE");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(cycle_);
  layout->addWidget(text_);
  setWidget(body);
  connect(cycle_, &QCheckBox::toggled, this, &TExplainPanel::Refresh);
  resize(460, 220);
  SetLanguage(TLanguage::English);
}

void TExplainPanel::SetLanguage(TLanguage language) {
  language_ = language;
  setWindowTitle(QText(kExplainTitle, language));
  cycle_->setText(QText(kCycleSwitch, language));
  Refresh();
}

void TExplainPanel::SetLabels(std::shared_ptr<const TProgramLabels> labels) {
  labels_ = std::move(labels);
  Refresh();
}

void TExplainPanel::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  if (stale_) Refresh();
}

void TExplainPanel::Refresh() {
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  stale_ = false;
  if (timeline_.Now() == kNoStep) {
    text_->setPlainText(QText(kNoStepYet, language_));
    return;
  }
  const TStepDetail step = timeline_.Detail(timeline_.Now());
  text_->setPlainText(
      FromMessage(StepText(step, language_, cycle_->isChecked(), labels_.get()), language_));
}

QString TExplainPanel::Text() const {
  return text_->toPlainText();
}

std::vector<QObject*> TExplainPanel::NamedControls() const {
  return {text_, cycle_};
}

}  // namespace karvel
