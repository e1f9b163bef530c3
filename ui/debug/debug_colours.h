#pragma once

#include <QColor>

#include "ui/look/scheme_table.h"

namespace karvel {

// The debugger's colours, apart from the scheme table that ApplyColours walks: each is chosen
// to stay readable on its scheme's cell and editor colours.
struct TDebugColours {
  QColor Changed;      // background of a register or cell that the last command changed
  QColor Current;      // background of the half that runs next
  QColor CurrentLine;  // background of the editor line that loaded it
  QColor Breakpoint;   // mark of an enabled breakpoint
  QColor Disabled;     // mark of a disabled one
  QColor Watched;      // frame of a watched cell
  QColor GutterBack;
  QColor GutterText;
  QColor ErrorMark;  // gutter mark and underline of a faulty line
  QColor Mnemonic;
  QColor Address;
  QColor DataWord;
  QColor StateItem;
  QColor Comment;
};

const TDebugColours& DebugColours(TScheme scheme);

}  // namespace karvel
