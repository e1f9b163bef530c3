#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace karvel {

// Colours are set through the palette, so that they follow the widget's own drawing.
inline void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, colour);
  widget.setPalette(palette);
}

}  // namespace karvel
