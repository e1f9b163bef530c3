#include "session/debug_colours.h"

#include <array>

namespace karvel {
namespace {

// Classic: yellow on navy; Simple: black on white; Hardcore: green on black.
constexpr std::array<TDebugColours, kSchemeCount> kColours{
    TDebugColours{0x804000, 0x008080, 0x2020B0, 0xFF4040, 0xA0A0A0, 0x00FFFF, 0x000060, 0xC0C080,
                  0xFF5050, 0xFFFF00, 0x80FFFF, 0xFFC080, 0x80FF80, 0xB0B0B0, 0x505090},
    TDebugColours{0xFFE080, 0xB0E0FF, 0xC0DCFF, 0xD00000, 0x909090, 0x0060D0, 0xECECEC, 0x5A5A5A,
                  0xE00000, 0x0000A0, 0x800080, 0x007070, 0x805000, 0x008000, 0xD8F0C0},
    TDebugColours{0x505000, 0x005050, 0x005020, 0xFF3030, 0x808080, 0x00C0FF, 0x002200, 0x00B000,
                  0xFF4040, 0x00FF00, 0xFFFF60, 0x60FFC0, 0xFFA040, 0x60A060, 0x303070},
};

}  // namespace

const TDebugColours& DebugColours(TScheme scheme) {
  return kColours[static_cast<int>(scheme)];
}

}  // namespace karvel
