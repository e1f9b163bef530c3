#include "ui/display/grid_view.h"

#include "ui/look/palette.h"

#include <QAbstractButton>
#include <QPainter>
#include <algorithm>

#include "ui/look/zoom.h"

namespace karvel {
namespace {

constexpr int kRowHeight = 20;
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

TGridView::TGridView(int labelWidth, bool showLabelRow, QWidget* parent)
    : QTableView(parent), labelWidth_(labelWidth) {
  setFrameShape(QFrame::NoFrame);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setShowGrid(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // Tab leaves for the next control; the arrows move between the cells.
  setTabKeyNavigation(false);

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

void TGridView::SetDesignColumnWidth(int column, int width) {
  const auto same = [column](const std::pair<int, int>& design) { return design.first == column; };
  designColumns_.removeIf(same);
  designColumns_.append({column, width});
  setColumnWidth(column, Zoomed(labelWidth_ + width, zoom_) - Zoomed(labelWidth_, zoom_));
}

int TGridView::DesignColumnWidth(int column) const {
  for (const auto& [designColumn, width] : designColumns_)
    if (designColumn == column) return width;
  return kColumnWidth;
}

void TGridView::SetZoom(int percent) {
  zoom_ = percent;
  verticalHeader()->setDefaultSectionSize(Zoomed(kRowHeight, percent));
  verticalHeader()->setFixedWidth(Zoomed(labelWidth_, percent));
  horizontalHeader()->setFixedHeight(Zoomed(kRowHeight, percent));
  horizontalHeader()->setDefaultSectionSize(Zoomed(kColumnWidth, percent));
  // Each column ends where the design's ends, scaled, so the grid lines keep their places.
  int edge = labelWidth_;
  for (int column = 0; column < horizontalHeader()->count(); ++column) {
    const int next = edge + DesignColumnWidth(column);
    setColumnWidth(column, Zoomed(next, percent) - Zoomed(edge, percent));
    edge = next;
  }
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
