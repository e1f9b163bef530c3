#pragma once

#include <QHeaderView>
#include <QTableView>

namespace karvel {

// A label row or column painted flat in the palette's Button colour and ButtonText colour, so every
// scheme controls it exactly whatever the widget style draws for headers.
class TFlatHeader : public QHeaderView {
  Q_OBJECT

public:
  explicit TFlatHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// A display-only grid: rows of 20 pixels, grid lines, one selectable cell, no editing.
// Label cells are the headers; labelWidth is the width of the label column, and the label
// row is shown only when showLabelRow is set.
class TGridView : public QTableView {
  Q_OBJECT

public:
  TGridView(int labelWidth, bool showLabelRow, QWidget* parent = nullptr);

  // A column's width at the design size unless set otherwise.
  static constexpr int kColumnWidth = 118;

  // A column narrower or wider than the design's default, at the design size.
  void SetDesignColumnWidth(int column, int width);
  // Rows, columns and labels at a zoom of the design size; the caller sizes the font.
  void SetZoom(int percent);

  // The label cells are the headers and the corner; the scroll bars keep their own look.
  void SetCellColour(const QColor& colour);
  void SetLabelColour(const QColor& colour);
  void SetTextColour(const QColor& colour);

private:
  QList<QWidget*> Labels() const;
  int DesignColumnWidth(int column) const;

  int labelWidth_;
  QList<std::pair<int, int>> designColumns_;  // column, width
  int zoom_ = 100;
};

}  // namespace karvel
