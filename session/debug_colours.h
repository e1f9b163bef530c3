#pragma once

#include "session/scheme_table.h"

namespace karvel {

// The debugger's colours, apart from the scheme table that ApplyColours walks: each is chosen
// to stay readable on its scheme's cell and editor colours.
struct TDebugColours {
  TRgb Changed;      // background of a register or cell that the last command changed
  TRgb Current;      // background of the half that runs next
  TRgb CurrentLine;  // background of the editor line that loaded it
  TRgb Breakpoint;   // mark of an enabled breakpoint
  TRgb Disabled;     // mark of a disabled one
  TRgb Watched;      // frame of a watched cell
  TRgb GutterBack;
  TRgb GutterText;
  TRgb ErrorMark;  // gutter mark and underline of a faulty line
  TRgb Mnemonic;
  TRgb Address;
  TRgb DataWord;
  TRgb StateItem;
  TRgb Comment;
  TRgb NameUse;  // background of a label's definition and uses while the cursor is on one
};

const TDebugColours& DebugColours(TScheme scheme);

// The same in every scheme: the background of the trace row the machine stands after, and the
// square of Execute's picture while it stops the run.
inline constexpr TRgb kCurrentStepColour = 0xFFF0A0;
inline constexpr TRgb kStopPictureColour = 0xC00000;

}  // namespace karvel
