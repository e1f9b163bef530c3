#include "ui/debug/cell_marks.h"

#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <algorithm>
#include <optional>

#include "ui/display/machine_models.h"
#include "ui/look/palette.h"

namespace karvel {
namespace {

constexpr int kDot = 7;
// In the hexadecimal view the left instruction's 20 bits are the first five digits,
// "01 00 A" of "01 00 A0 50 0B".
constexpr int kHexHalfChars = 7;
constexpr QLatin1StringView kPairBar(" | ");

// Where the cell's text passes from the left instruction to the right one: at the bar of an
// instruction pair, inside the third byte of the hexadecimal digits. A number is the whole
// word, and no place in it belongs to one half: nothing then.
std::optional<int> HalfSplit(const QStyleOptionViewItem& item, const QStyle& style,
                             const QWidget* widget) {
  const QString& text = item.text;
  qsizetype chars = text.indexOf(kPairBar);
  if (chars >= 0) {
    chars += 1;  // the bar itself
  } else if (text.size() == 14 && text.count(QLatin1Char(' ')) == 4) {
    chars = kHexHalfChars;
  } else {
    return std::nullopt;
  }
  const QFontMetrics metrics(item.font);
  const QRect room = style.subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  const QRect box =
      QStyle::alignedRect(item.direction, item.displayAlignment,
                          QSize(metrics.horizontalAdvance(text), room.height()), room);
  return box.left() + metrics.horizontalAdvance(text.left(chars));
}

}  // namespace

void TCellMarks::paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
  const int marks = index.data(kMarksRole).toInt();
  if (marks == 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem item(option);
  initStyleOption(&item, index);
  painter->save();
  const QRect rect = item.rect;
  if (item.backgroundBrush.style() != Qt::NoBrush) painter->fillRect(rect, item.backgroundBrush);
  item.backgroundBrush = QBrush();
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : nullptr;
  // The tint lies under the whole text of the half that runs next; under a number, which is
  // the whole word, it fills the cell.
  const std::optional<int> split =
      style != nullptr ? HalfSplit(item, *style, widget) : std::optional<int>();
  const int middle = split.value_or(rect.left() + rect.width() / 2);
  QRect left(rect.left(), rect.top(), middle - rect.left(), rect.height());
  QRect right(middle, rect.top(), rect.right() - middle + 1, rect.height());
  if (!split) left = right = rect;
  if (marks & kMarkCurrentLeft) painter->fillRect(left, Colour(colours_->Current));
  if (marks & kMarkCurrentRight) painter->fillRect(right, Colour(colours_->Current));
  if (style != nullptr) style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  // A bar under the half that runs next, which shows through the selection's colour too.
  const QColor bar = item.palette.color(QPalette::Text);
  if (marks & kMarkCurrentLeft)
    painter->fillRect(QRect(left.left(), rect.bottom() - 2, left.width(), 3), bar);
  if (marks & kMarkCurrentRight)
    painter->fillRect(QRect(right.left(), rect.bottom() - 2, right.width(), 3), bar);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  const auto dot = [&](int on, int off, int x) {
    if ((marks & (on | off)) == 0) return;
    painter->setBrush((marks & on) ? Colour(colours_->Breakpoint) : Colour(colours_->Disabled));
    painter->drawEllipse(QRect(x, rect.top() + 1, kDot, kDot));
  };
  dot(kMarkBreakLeft, kMarkBreakLeftOff, rect.left() + 1);
  // The right half's dot stands at the start of its half, clear of the corner of changed code.
  dot(kMarkBreakRight, kMarkBreakRightOff, rect.left() + rect.width() / 2 + 1);
  if (marks & kMarkCodeChanged) {
    // A corner in the watched colour: code that a store rewrote.
    const int size = std::max(4, rect.height() / 3);
    const QPoint corner = rect.topRight();
    painter->setBrush(Colour(colours_->Watched));
    painter->drawPolygon(QPolygon({corner, corner - QPoint(size, 0), corner + QPoint(0, size)}));
  }
  if (marks & kMarkWatched) {
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Colour(colours_->Watched), 2));
    painter->drawRect(rect.adjusted(1, 1, -1, -1));
  }
  painter->restore();
}

}  // namespace karvel
