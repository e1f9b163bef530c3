#pragma once

#include <span>

namespace karvel {

// Which text of the named control an entry sets.
enum class TTextKind {
  MenuCaption,    // a top-level menu's title or a menu item's caption
  Hint,           // a tool button's tooltip
  PopupCaption,   // an item of a drop-down menu
  GroupCaption,   // a group box's title
  GridLabel,      // the label cell of row Index of a grid
  WindowCaption,  // the title of a window
};

struct TTextEntry {
  TTextKind Kind;
  const char* Object;  // object name of the control
  int Index;           // row of a grid label; 0 otherwise
  const char* English;
  const char* Russian;  // UTF-8
};

// The three text tables (main menu; hints and drop-down items; group boxes, grid labels and
// window captions), in the order the language switch assigns them.
std::span<const std::span<const TTextEntry>> TextTables();

}  // namespace karvel
