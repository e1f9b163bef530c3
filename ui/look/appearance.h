#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "ui/look/language_table.h"
#include "ui/look/scheme_table.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace karvel {

class TGridView;

// The controls a colour scheme recolours.
struct TSchemeTargets {
  QPlainTextEdit* Editor;
  std::array<TGridView*, 3> Grids;  // registers, memory, current cell
  QLabel* CurrentLabel;
};

// Walks the colour table and sets the scheme's column.
void ApplyColours(const TSchemeTargets& targets, TScheme scheme);

// Walks the three text tables and sets the language's column. Entries name their control by
// object name inside window; "Main_Form" is window itself and "About_Form" is about, which
// may be null. A non-empty `only` limits the walk to the entries of those controls.
void AssignTexts(QWidget& window, QWidget* about, bool english, const QStringList& only = {});
// What the entry's control shows now.
QString CurrentText(const QWidget& window, const QWidget* about, const TTextEntry& entry);

}  // namespace karvel
