#include "ui/look/fonts.h"

namespace karvel {

void SubstituteFonts() {
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

QFont MonoFont(int pixelHeight, bool bold) {
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

QFont BaseFont() {
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace karvel
