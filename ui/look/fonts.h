#pragma once

#include <QFont>

namespace karvel {

// The window's fonts are named as on Windows; Liberation Mono and Liberation Sans have the
// same metrics and stand in for them.
void SubstituteFonts();

// "Courier New" at a pixel height, Cyrillic-capable.
QFont MonoFont(int pixelHeight, bool bold = false);
// "MS Sans Serif", 11 pixels high: the window's base font.
QFont BaseFont();

}  // namespace karvel
