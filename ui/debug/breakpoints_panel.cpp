#include "ui/debug/breakpoints_panel.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "machine/breakpoints.h"
#include "session/breakpoint_rows.h"
#include "session/debug_texts.h"
#include "ui/look/qt_text.h"

namespace karvel {
namespace {

// An item's data: a position index, or kPositions + cell for a watched cell.
constexpr int kKeyRole = Qt::UserRole;

}  // namespace

TBreakpointsPanel::TBreakpointsPanel(TBreakpoints& breakpoints, QWidget* parent)
    : QWidget(parent),
      breakpoints_(breakpoints),
      list_(new QListWidget(this)),
      remove_(new QPushButton(this)),
      clear_(new QPushButton(this)) {
  setObjectName("BreakpointsPanel");
  list_->setObjectName("BreakpointsList");
  remove_->setObjectName("RemoveBreakpoint");
  clear_->setObjectName("ClearBreakpoints");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(remove_);
  buttons->addWidget(clear_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(220, 260);
  connect(list_, &QListWidget::itemChanged, this, &TBreakpointsPanel::ItemChanged);
  connect(remove_, &QPushButton::clicked, this, &TBreakpointsPanel::RemoveChosen);
  connect(clear_, &QPushButton::clicked, this, [this] {
    breakpoints_.Clear();
    Refresh();
    emit Changed();
  });
  SetLanguage(TLanguage::English);
}

void TBreakpointsPanel::SetLanguage(TLanguage language) {
  language_ = language;
  setWindowTitle(QText(kBreakpointsTitle, language));
  remove_->setText(QText(kRemoveBreakpoint, language));
  clear_->setText(QText(kClearBreakpoints, language));
  Refresh();
}

void TBreakpointsPanel::SetLabels(std::shared_ptr<const TProgramLabels> labels) {
  labels_ = std::move(labels);
  Refresh();
}

void TBreakpointsPanel::Refresh() {
  filling_ = true;
  list_->clear();
  for (const TBreakpointRow& row : BreakpointRows(breakpoints_, language_, labels_.get())) {
    auto* item = new QListWidgetItem(QString::fromStdString(row.Text), list_);
    if (row.Breakpoint) {
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(row.Enabled ? Qt::Checked : Qt::Unchecked);
    }
    item->setData(kKeyRole, static_cast<int>(row.Key));
  }
  filling_ = false;
}

void TBreakpointsPanel::ItemChanged(QListWidgetItem* item) {
  if (filling_) return;
  const auto key = item->data(kKeyRole).toUInt();
  if (key >= kPositions) return;
  const TPosition at{static_cast<std::uint16_t>(key / 2), static_cast<std::uint8_t>(key % 2)};
  breakpoints_.SetEnabled(at, item->checkState() == Qt::Checked);
  emit Changed();
}

void TBreakpointsPanel::RemoveChosen() {
  const QListWidgetItem* item = list_->currentItem();
  if (item == nullptr) return;
  const auto key = item->data(kKeyRole).toUInt();
  if (key >= kPositions)
    breakpoints_.RemoveWatch(static_cast<std::uint16_t>(key - kPositions));
  else
    breakpoints_.Remove({static_cast<std::uint16_t>(key / 2), static_cast<std::uint8_t>(key % 2)});
  Refresh();
  emit Changed();
}

std::vector<QObject*> TBreakpointsPanel::NamedControls() const {
  return {list_, remove_, clear_};
}

}  // namespace karvel
