#include "ui/display/grid_view.h"

#include "ui/look/palette.h"

#include <QAbstractButton>
#include <QPainter>

namespace karvel {
namespace {

constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 118;
constexpr int kTextIndent = 2;

}  // namespace

TFlatHeader::TFlatHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
  setSectionsClickable(false);
  setHighlightSections(false);
}

void TFlatHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  painter->fillRect(rect, palette().button());
  painter->setPen(palette().color(QPalette::Mid));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->setPen(palette().color(QPalette::ButtonText));
  const QString text = model()->headerData(logicalIndex, orientation()).toString();
  painter->drawText(rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  painter->restore();
}

TGridView::TGridView(int labelWidth, bool showLabelRow, QWidget* parent) : QTableView(parent) {
  setFrameShape(QFrame::NoFrame);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setShowGrid(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  auto* rows = new TFlatHeader(Qt::Vertical, this);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setMinimumSectionSize(kRowHeight);
  rows->setFixedWidth(labelWidth);
  setVerticalHeader(rows);

  auto* columns = new TFlatHeader(Qt::Horizontal, this);
  columns->setSectionResizeMode(QHeaderView::Fixed);
  columns->setDefaultSectionSize(kColumnWidth);
  columns->setFixedHeight(kRowHeight);
  columns->setVisible(showLabelRow);
  setHorizontalHeader(columns);
}

QList<QWidget*> TGridView::Labels() const {
  QList<QWidget*> labels{verticalHeader(), horizontalHeader()};
  // The corner where the label row meets the label column.
  if (auto* corner = findChild<QAbstractButton*>()) labels.append(corner);
  return labels;
}

void TGridView::SetCellColour(const QColor& colour) {
  SetPaletteColour(*this, QPalette::Base, colour);
}

void TGridView::SetLabelColour(const QColor& colour) {
  for (QWidget* label : Labels()) SetPaletteColour(*label, QPalette::Button, colour);
}

void TGridView::SetTextColour(const QColor& colour) {
  SetPaletteColour(*this, QPalette::Text, colour);
  for (QWidget* label : Labels()) SetPaletteColour(*label, QPalette::ButtonText, colour);
}

}  // namespace karvel
