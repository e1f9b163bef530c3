#include "ui/dialogs/printing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace karvel {

bool PrintLines(QPrinter& printer, const QStringList& lines, const QFont& font) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The editor's font is sized in screen pixels; the page is measured in printer dots.
  QFont pageFont(font);
  pageFont.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
  painter.setFont(pageFont);
  const QFontMetrics metrics(pageFont, &printer);
  const QRect page = painter.viewport();
  int y = 0;
  for (const QString& line : lines) {
    if (y + metrics.height() > page.height() && y > 0) {
      printer.newPage();
      y = 0;
    }
    painter.drawText(0, y + metrics.ascent(), line);
    y += metrics.lineSpacing();
  }
  return painter.end();
}

}  // namespace karvel
