/*
 * Lists the steps that wrote one memory cell or register and lets the user pick one to stand
 * after. A target given to the panel goes to the model, which takes a snapshot of the step numbers
 * from the timeline; the row texts are built only when the view asks for them. The heading counts
 * that snapshot, so the model has to be filled before the heading is set. The snapshot does not
 * follow the timeline by itself: Refresh takes it anew, at once when the panel is visible and
 * otherwise at its next show event.
 */
#include "ui/trace/writes_panel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

#include "session/time_texts.h"
#include "text/hex.h"
#include "text/notation.h"
#include "text/trace.h"
#include "ui/look/qt_text.h"

namespace karvel {
// headerData indexes the headings by column, so a column added to TColumn needs its heading too.
static_assert(kWritesHeadings.size() == TWritesModel::kColumns);

// A cell, when set, wins over Register. For a register the timeline is walked back from the latest
// write, each step found being the bound for the next search, until kNoStep.
std::vector<std::uint32_t> WritesOf(const TTimeline& timeline, const TWriteTarget& target) {
  if (target.Cell) return timeline.StoresInto(*target.Cell);
  std::vector<std::uint32_t> steps;
  for (std::uint32_t step = timeline.LastWriteOf(target.Register); step != kNoStep;
       step = timeline.LastWriteOf(target.Register, step))
    steps.push_back(step);
  // The walk found the newest first, say 9, 5, 2; the rows need 2, 5, 9.
  std::reverse(steps.begin(), steps.end());
  return steps;
}

QString TargetName(const TWriteTarget& target, const TProgramLabels* labels) {
  if (target.Cell) return QString::fromLatin1(LabelledAddress(labels, *target.Cell));
  return target.Register == TRegister::AC ? QStringLiteral("AC") : QStringLiteral("MQ");
}

// Only a reference to the timeline is kept, so it must outlive the model.
TWritesModel::TWritesModel(const TTimeline& timeline, QObject* parent)
    : QAbstractTableModel(parent), timeline_(timeline) {}

void TWritesModel::Show(const TWriteTarget& target) {
  beginResetModel();
  target_ = target;
  steps_ = WritesOf(timeline_, target);
  endResetModel();
}

void TWritesModel::SetLanguage(TLanguage language) {
  language_ = language;
  // Only the headings depend on the language here; the row texts are built without it.
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void TWritesModel::SetLabels(std::shared_ptr<const TProgramLabels> labels) {
  labels_ = std::move(labels);
  // With no rows the last row would be -1, which gives no valid index to report.
  if (!steps_.empty())
    emit dataChanged(index(0, 0), index(static_cast<int>(steps_.size()) - 1, kColumns - 1));
}

QString TWritesModel::Text(std::uint32_t step, int column) const {
  const TWriteRow row = WriteRowOf(timeline_, step, target_.Cell, target_.Register, labels_.get());
  // The order must be that of TColumn, since the column number picks the text. The pointers lead
  // into the local row, so the text is copied out before returning.
  const std::array<const std::string*, kColumns> texts{&row.Step, &row.Position, &row.Instruction,
                                                       &row.Change};
  return QString::fromLatin1(*texts[static_cast<std::size_t>(column)]);
}

int TWritesModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(steps_.size());
}

int TWritesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant TWritesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(steps_.size()))
    return {};
  return Text(steps_[static_cast<std::size_t>(index.row())], index.column());
}

QVariant TWritesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
      section >= kColumns)
    return {};
  return QText(kWritesHeadings[section], language_);
}

TWritesPanel::TWritesPanel(const TTimeline& timeline, QWidget* parent)
    : QDockWidget(parent), model_(new TWritesModel(timeline, this)) {
  setObjectName("WritesPanel");
  auto* body = new QWidget(this);
  body->setObjectName("WritesBody");
  heading_ = new QLabel(body);
  heading_->setObjectName("WritesL");
  view_ = new QTableView(body);
  view_->setObjectName("WritesTV");
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setStretchLastSection(true);
  // Key presses go to the table, not to the dock, so the panel has to watch them there.
  view_->installEventFilter(this);
  connect(view_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { Choose(index.row()); });
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(heading_);
  layout->addWidget(view_);
  setWidget(body);
  resize(520, 260);
  // Sets the first title and heading, and so must come after the label and the model exist.
  SetLanguage(TLanguage::English);
}

void TWritesPanel::Show(const TWriteTarget& target, TLanguage language) {
  target_ = target;
  model_->Show(target);
  SetLanguage(language);
  // The last row is the newest write. The model's reset dropped the current row, so it is set
  // again.
  if (!model_->Steps().empty())
    view_->setCurrentIndex(model_->index(static_cast<int>(model_->Steps().size()) - 1, 0));
}

void TWritesPanel::Refresh() {
  if (!isVisible()) {
    // The work is put off; showEvent sees the flag and calls back here, when the panel already
    // counts as visible.
    stale_ = true;
    return;
  }
  stale_ = false;
  model_->Show(target_);
  ShowHeading();
  if (!model_->Steps().empty())
    view_->setCurrentIndex(model_->index(static_cast<int>(model_->Steps().size()) - 1, 0));
}

void TWritesPanel::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  if (stale_) Refresh();
}

void TWritesPanel::SetLanguage(TLanguage language) {
  language_ = language;
  model_->SetLanguage(language);
  ShowHeading();
}

void TWritesPanel::SetLabels(std::shared_ptr<const TProgramLabels> labels) {
  model_->SetLabels(std::move(labels));
  ShowHeading();
}

void TWritesPanel::ShowHeading() {
  const QString name = TargetName(target_, model_->Labels());
  setWindowTitle(QText(kWritesTitle, language_).arg(name));
  heading_->setText(model_->Steps().empty()
                        ? QText(kNobodyWrote, language_).arg(name)
                        : QText(kWritesCount, language_).arg(name).arg(model_->Steps().size()));
}

bool TWritesPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Choose(view_->currentIndex().row());
      // Taking the key keeps the table from handling it as well.
      return true;
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

// The row is -1 when the table has no current row, as with an empty list; nothing is emitted then.
void TWritesPanel::Choose(int row) {
  if (row >= 0 && row < static_cast<int>(model_->Steps().size()))
    emit StepChosen(model_->Steps()[static_cast<std::size_t>(row)]);
}

std::vector<QObject*> TWritesPanel::NamedControls() const {
  return {view_, heading_};
}

}  // namespace karvel
