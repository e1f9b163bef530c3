#include "ui/trace/trace_panel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>
#include <string>

#include "session/time_texts.h"
#include "ui/look/qt_text.h"
#include "ui/trace/trace_model.h"

namespace karvel {

TTracePanel::TTracePanel(const TTimeline& timeline, QWidget* parent)
    : QDockWidget(parent), model_(new TTraceModel(timeline, this)), view_(new QTableView(this)) {
  setObjectName("TracePanel");
  view_->setObjectName("TraceTV");
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setWordWrap(false);
  view_->setAlternatingRowColors(false);
  // Millions of rows: every row the same height and no row labels, so that the view never
  // measures rows one by one.
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->installEventFilter(this);
  connect(view_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { Choose(index.row()); });
  setWidget(view_);
  FitColumns();
  resize(760, 300);
}

void TTracePanel::FitColumns() {
  // Wide enough for the longest text of each column in the view's font.
  const QFontMetrics metrics(view_->font());
  const auto width = [&metrics](const std::string& text) {
    return metrics.horizontalAdvance(QString::fromLatin1(text)) + 16;
  };
  // A label stands for an address in the instruction and beside one in the position.
  std::string longest;
  if (const TProgramLabels* labels = model_->Labels())
    for (const std::string& label : labels->Halves)
      if (label.size() > longest.size()) longest = label;
  const std::string address = longest.empty() ? "$000" : longest;
  const std::string position = longest.empty() ? "" : longest + " ($000:L)";
  view_->setColumnWidth(TTraceModel::Step, width("16777216"));
  view_->setColumnWidth(TTraceModel::Position, std::max(width("END_OF_MEMORY"), width(position)));
  view_->setColumnWidth(TTraceModel::Instruction, width("STOR M(" + address + ",28:39)"));
  view_->setColumnWidth(TTraceModel::AC, width("0000000000"));
  view_->setColumnWidth(TTraceModel::MQ, width("0000000000"));
  view_->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
}

void TTracePanel::SetLabels(std::shared_ptr<const TProgramLabels> labels) {
  model_->SetLabels(std::move(labels));
  FitColumns();
}

void TTracePanel::changeEvent(QEvent* event) {
  QDockWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitColumns();
}

void TTracePanel::Refresh() {
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  stale_ = false;
  model_->Refresh();
  FollowCurrent();
}

void TTracePanel::FollowCurrent() {
  const int row = model_->CurrentRow();
  if (row < 0) {
    view_->clearSelection();
    return;
  }
  // The step the machine stands after is the one row marked: no older selection beside it.
  const QModelIndex current = model_->index(row, 0);
  view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::Clear);
  view_->scrollTo(current, QAbstractItemView::EnsureVisible);
}

void TTracePanel::SetLanguage(TLanguage language) {
  model_->SetLanguage(language);
  setWindowTitle(QText(kTraceTitle, language));
}

void TTracePanel::SetCurrentColour(const QColor& colour) {
  model_->SetCurrentColour(colour);
}

void TTracePanel::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  if (stale_) Refresh();
  // A view that was never shown has no height yet to bring the row into.
  QMetaObject::invokeMethod(this, &TTracePanel::FollowCurrent, Qt::QueuedConnection);
}

bool TTracePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Choose(view_->currentIndex().row());
      return true;
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

void TTracePanel::Choose(int row) {
  if (row >= 0) emit StepChosen(static_cast<std::uint32_t>(row) + 1);
}

std::vector<QObject*> TTracePanel::NamedControls() const {
  return {view_};
}

}  // namespace karvel
