#include "ui/tests_panel/tests_panel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "grading/grade.h"
#include "session/tests_texts.h"
#include "session/tests_view.h"
#include "ui/look/qt_text.h"

namespace karvel {
namespace {

enum TColumn { kName, kResult, kPoints, kDifference, kColumns };

// The cell's item, made once: a language switch only changes the texts, so that assistive
// technology keeps the cells it knows.
QTableWidgetItem& Item(QTableWidget& table, int row, int column) {
  if (table.item(row, column) == nullptr) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table.setItem(row, column, item);
  }
  return *table.item(row, column);
}

// Enter on a case does what a double click does, for the keyboard.
class TCaseTable : public QTableWidget {
public:
  using QTableWidget::QTableWidget;
  std::function<void(int)> Chosen;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
      Chosen(currentRow());
      return;
    }
    QTableWidget::keyPressEvent(event);
  }
};

}  // namespace

TTestsPanel::TTestsPanel(QWidget* parent)
    : QDockWidget(parent),
      title_(new QLabel(this)),
      table_(new TCaseTable(0, kColumns, this)),
      total_(new QLabel(this)),
      stop_(new QPushButton(this)) {
  setObjectName("TestsPanel");
  title_->setObjectName("TestsFileL");
  table_->setObjectName("TestsList");
  total_->setObjectName("TestsTotalL");
  stop_->setObjectName("TestsStop");
  // The student goes on typing in the window while the cases run.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
  title_->setTextFormat(Qt::PlainText);
  total_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  total_->setWordWrap(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  static_cast<TCaseTable*>(table_)->Chosen = [this](int row) { Choose(row); };
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Choose(row); });
  connect(stop_, &QPushButton::clicked, this, &TTestsPanel::StopAsked);
  auto* body = new QWidget(this);
  body->setObjectName("TestsBody");
  auto* layout = new QVBoxLayout(body);
  layout->addWidget(title_);
  layout->addWidget(table_, 1);
  layout->addWidget(total_);
  layout->addWidget(stop_, 0, Qt::AlignRight);
  setWidget(body);
  stop_->hide();
  SetLanguage(TLanguage::English);
}

void TTestsPanel::ShowRunning(std::shared_ptr<const TCaseFile> cases, const QString& fileName) {
  cases_ = std::move(cases);
  fileName_ = fileName;
  result_.reset();
  running_ = true;
  Fill();
}

void TTestsPanel::ShowResult(std::shared_ptr<const TProgramResult> result) {
  result_ = std::move(result);
  running_ = false;
  Fill();
}

void TTestsPanel::SetLanguage(TLanguage language) {
  language_ = language;
  setWindowTitle(QText(kTestsTitle, language));
  table_->setHorizontalHeaderLabels({QText(kCaseColumn, language), QText(kResultColumn, language),
                                     QText(kPointsColumn, language),
                                     QText(kDifferenceColumn, language)});
  stop_->setText(QText(kStopTests, language));
  table_->setAccessibleName(QText(kTestsListName, language));
  table_->setAccessibleDescription(QText(kTestsListDescription, language));
  title_->setAccessibleName(QText(kTestsFileName, language));
  title_->setAccessibleDescription(QText(kTestsFileDescription, language));
  total_->setAccessibleName(QText(kTestsTotalName, language));
  total_->setAccessibleDescription(QText(kTestsTotalDescription, language));
  stop_->setAccessibleDescription(QText(kStopTestsDescription, language));
  Fill();
}

void TTestsPanel::changeEvent(QEvent* event) {
  QDockWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange && cases_ != nullptr) Fill();
}

void TTestsPanel::Fill() {
  stop_->setVisible(running_);
  if (cases_ == nullptr) {
    title_->clear();
    total_->clear();
    return;
  }
  const TTestsView view =
      TestsView(*cases_, fileName_.toStdString(), result_.get(), running_, language_);
  title_->setText(QString::fromStdString(view.Title));
  table_->setRowCount(static_cast<int>(view.Rows.size()));
  loadable_.clear();
  for (const TCaseRow& shown : view.Rows) loadable_.push_back(shown.Loadable);
  for (int row = 0; row < table_->rowCount(); ++row) {
    const TCaseRow& shown = view.Rows[static_cast<std::size_t>(row)];
    Item(*table_, row, kName).setText(QString::fromStdString(shown.Name));
    Item(*table_, row, kResult).setText(QString::fromStdString(shown.Result));
    Item(*table_, row, kPoints).setText(QString::fromStdString(shown.Points));
    const QString difference = QString::fromStdString(shown.Difference);
    QTableWidgetItem& differenceItem = Item(*table_, row, kDifference);
    differenceItem.setText(difference);
    differenceItem.setToolTip(difference);
    // An empty cell would say nothing to a screen reader.
    differenceItem.setData(Qt::AccessibleTextRole,
                           difference.isEmpty() ? QText(kNoDifference, language_) : QVariant());
    // Failed cases stand out without relying on colour, which the schemes change.
    for (int column = 0; column < kColumns; ++column) {
      QFont font = table_->font();
      font.setBold(shown.Failed);
      table_->item(row, column)->setFont(font);
    }
  }
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
  total_->setText(QString::fromStdString(view.Total));
}

void TTestsPanel::Choose(int row) {
  if (!running_ && row >= 0 && static_cast<std::size_t>(row) < loadable_.size() &&
      loadable_[static_cast<std::size_t>(row)])
    emit CaseChosen(row);
}

}  // namespace karvel
