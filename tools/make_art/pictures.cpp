#include "make_art/pictures.h"

#include <QtGlobal>
#include <array>
#include <cstring>
#include <vector>

namespace karvel::art {
namespace {

// A picture is drawn pixel by pixel: one character per pixel, "." leaves what lies below.
using Grid = std::array<const char*, 16>;

QRgb Colour(char c) {
  switch (c) {
    case 'k': return qRgb(0x00, 0x00, 0x00);  // outline
    case 'w': return qRgb(0xFF, 0xFF, 0xFF);
    case 'g': return qRgb(0xC0, 0xC0, 0xC0);
    case 'd': return qRgb(0x80, 0x80, 0x80);
    case 'D': return qRgb(0x40, 0x40, 0x40);
    case 'y': return qRgb(0xFF, 0xE0, 0x40);
    case 'Y': return qRgb(0xC8, 0x98, 0x18);
    case 'e': return qRgb(0xE8, 0xC8, 0x90);  // palette wood
    case 'm': return qRgb(0x90, 0x58, 0x20);
    case 'b': return qRgb(0x20, 0x50, 0xD0);
    case 'B': return qRgb(0x90, 0xC0, 0xFF);
    case 'n': return qRgb(0x00, 0x00, 0x80);
    case 'a': return qRgb(0x00, 0x00, 0xAA);
    case 'r': return qRgb(0xD8, 0x20, 0x20);
    case 'G': return qRgb(0x10, 0x98, 0x10);
    case 'l': return qRgb(0x50, 0xE8, 0x50);
    case 'p': return qRgb(0xA0, 0x40, 0xC0);
    default: qFatal("unknown colour letter '%c'", c);
  }
}

// Shared parts, combined below.
constexpr Grid kPage = {
    "................",  //
    "..kkkkkkkk......",  //
    "..kwwwwwwkk.....",  //
    "..kwwwwwwkgk....",  //
    "..kwwwwwwkggk...",  //
    "..kwwwwwwkkkkk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "..kkkkkkkkkkkk..",  //
    "................",  //
};

// A written page, narrow enough to leave room for a sign at its lower right.
constexpr Grid kLogPage = {
    ".kkkkkkkk.......",  //
    ".kwwwwwwkk......",  //
    ".kwddddwkgk.....",  //
    ".kwwwwwwkkkk....",  //
    ".kwdddddddwk....",  //
    ".kwwwwwwwwwk....",  //
    ".kwddddddwwk....",  //
    ".kwwwwwwwwwk....",  //
    ".kwdddddddwk....",  //
    ".kwwwwwwwwwk....",  //
    ".kwdddddwwwk....",  //
    ".kwwwwwwwwwk....",  //
    ".kwddddddwwk....",  //
    ".kwwwwwwwwwk....",  //
    ".kkkkkkkkkkk....",  //
    "................",  //
};

// The memory grid in the window's own colours, in the upper right.
constexpr Grid kMemoryGrid = {
    "....kkkkkkkkkkkk",  //
    "....kaaakynyynyk",  //
    "....kayakynyynyk",  //
    "....kkkkkkkkkkkk",  //
    "....kaaakyynyyyk",  //
    "....kayakyynyyyk",  //
    "....kkkkkkkkkkkk",  //
    "....kaaaknyyyynk",  //
    "....kayaknyyyynk",  //
    "....kkkkkkkkkkkk",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr Grid kSmallFolderLowerLeft = {
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "..kkk...........",  //
    ".kYYYkkkk.......",  //
    ".kYYYYYYk.......",  //
    ".kYYkkkkkkk.....",  //
    ".kYkyyyyyyk.....",  //
    ".kYkyyyyyk......",  //
    ".kkyyyyyyk......",  //
    ".kyyyyyyk.......",  //
    ".kkkkkkkk.......",  //
};

constexpr Grid kSmallFloppyLowerLeft = {
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "kkkkkkkkk.......",  //
    "kbkgggkbk.......",  //
    "kbkgDgkbk.......",  //
    "kbbkkkbbk.......",  //
    "kbbbbbbbk.......",  //
    "kbkkkkkbk.......",  //
    "kbkwwwkbk.......",  //
    "kbkwwwkbk.......",  //
    "kkkkkkkkk.......",  //
};

constexpr Grid kSmallFloppyLowerRight = {
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    ".......kkkkkkkkk",  //
    ".......kbkgggkbk",  //
    ".......kbkgDgkbk",  //
    ".......kbbkkkbbk",  //
    ".......kbbbbbbbk",  //
    ".......kbkkkkkbk",  //
    ".......kbkwwwkbk",  //
    ".......kbkwwwkbk",  //
    ".......kkkkkkkkk",  //
};

constexpr Grid kLensLowerRight = {
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "........kkkk....",  //
    ".......kBBBBk...",  //
    "......kBwwBBBk..",  //
    "......kBwBBBBk..",  //
    "......kBBBBBBk..",  //
    "......kBBBBBBk..",  //
    ".......kBBBBkk..",  //
    "........kkkkDDk.",  //
    "............kDDk",  //
    ".............kDk",  //
    "..............k.",  //
};

constexpr Grid kNew = kPage;

constexpr Grid kOpen = {
    "................",  //
    "................",  //
    "................",  //
    "..kkkk..........",  //
    ".kYYYYk.........",  //
    ".kYYYYYkkkkkk...",  //
    ".kYYYYYYYYYYYk..",  //
    ".kYYYYYYYYYYYk..",  //
    ".kYYYkkkkkkkkkkk",  //
    ".kYYkyyyyyyyyyk.",  //
    ".kYkyyyyyyyyyk..",  //
    ".kkyyyyyyyyyk...",  //
    ".kyyyyyyyyyk....",  //
    ".kkkkkkkkkkk....",  //
    "................",  //
    "................",  //
};

constexpr Grid kSave = {
    "................",  //
    ".kkkkkkkkkkkkkk.",  //
    ".kbbkggggggkbbk.",  //
    ".kbbkggDDggkbbk.",  //
    ".kbbkggDDggkbbk.",  //
    ".kbbkggggggkbbk.",  //
    ".kbbbkkkkkkbbbk.",  //
    ".kbbbbbbbbbbbbk.",  //
    ".kbkkkkkkkkkkbk.",  //
    ".kbkwwwwwwwwkbk.",  //
    ".kbkwddddddwkbk.",  //
    ".kbkwwwwwwwwkbk.",  //
    ".kbkwddddddwkbk.",  //
    ".kbkwwwwwwwwkbk.",  //
    ".kkkkkkkkkkkkkk.",  //
    "................",  //
};

constexpr Grid kLoadToMemory = {
    "......kkkk......",  //
    "......kGGk......",  //
    "......kGGk......",  //
    "...kkkkGGkkkk...",  //
    "....kGGGGGGk....",  //
    ".....kGGGGk.....",  //
    "......kGGk......",  //
    ".......kk.......",  //
    "................",  //
    "..d.d.d..d.d.d..",  //
    ".kkkkkkkkkkkkkk.",  //
    ".kDDDDDDDDDDDDk.",  //
    ".kDgDDDDDDDDDDk.",  //
    ".kkkkkkkkkkkkkk.",  //
    "..d.d.d..d.d.d..",  //
    "................",  //
};

constexpr Grid kRun = {
    "................",  //
    "...kk...........",  //
    "...klkk.........",  //
    "...klllkk.......",  //
    "...klllllkk.....",  //
    "...klllllllkk...",  //
    "...klllllllllkk.",  //
    "...kllllllllllk.",  //
    "...kGGGGGGGGGGk.",  //
    "...kGGGGGGGGGkk.",  //
    "...kGGGGGGGkk...",  //
    "...kGGGGGkk.....",  //
    "...kGGGkk.......",  //
    "...kGkk.........",  //
    "...kk...........",  //
    "................",  //
};

constexpr Grid kStep = {
    "................",  //
    "................",  //
    "..kk......kkkk..",  //
    "..kBk.....kbbk..",  //
    "..kBBk....kbbk..",  //
    "..kBBBk...kbbk..",  //
    "..kBBBBk..kbbk..",  //
    "..kBBBBBk.kbbk..",  //
    "..kbbbbbk.kbbk..",  //
    "..kbbbbk..kbbk..",  //
    "..kbbbk...kbbk..",  //
    "..kbbk....kbbk..",  //
    "..kbk.....kbbk..",  //
    "..kk......kkkk..",  //
    "................",  //
    "................",  //
};

constexpr Grid kUndo = {
    "................",  //
    "................",  //
    "......kkkkk.....",  //
    "....kkbbbbbkk...",  //
    "...kbbkkkkkbbk..",  //
    "..kbbk.....kbbk.",  //
    "..kbk.......kbk.",  //
    "kkkbkkk.....kbk.",  //
    "kbbbbbk.....kbk.",  //
    ".kbbbk.....kbbk.",  //
    "..kbk.....kbbk..",  //
    "...k.....kbbk...",  //
    "........kbbk....",  //
    "........kkk.....",  //
    "................",  //
    "................",  //
};

constexpr Grid kReload = {
    "................",  //
    ".....kkkkk......",  //
    "...kkGGGGGkk.k..",  //
    "..kGGkkkkkGGkGk.",  //
    ".kGGk.....kGGGk.",  //
    ".kGk.....kGGGGk.",  //
    ".kGk....kkkkkkk.",  //
    "kGk.............",  //
    "kGk.............",  //
    "kGk.........kGk.",  //
    ".kGk.......kGGk.",  //
    ".kGGk.....kGGk..",  //
    "..kGGkkkkkGGk...",  //
    "...kkGGGGGkk....",  //
    ".....kkkkk......",  //
    "................",  //
};

constexpr Grid kColourScheme = {
    "................",  //
    "....kkkkkkk.....",  //
    "..kkeeeeeeekk...",  //
    ".keerreyyeeeek..",  //
    ".keerreyyebbeek.",  //
    "keeeeeeeeebbeeek",  //
    "keeeeeeeeeeeGGek",  //
    "keeeekkeeeeeGGek",  //
    "keeek..keeeeeeek",  //
    "keeek..keeeppeek",  //
    ".keeekkeeeeppek.",  //
    ".keeeeeeeeeeeek.",  //
    "..kkeeeeeeeekk..",  //
    "....kkkkkkkk....",  //
    "................",  //
    "................",  //
};

constexpr Grid kAbout = {
    "................",  //
    ".....kkkkkk.....",  //
    "...kkbbbbbbkk...",  //
    "..kbbbbwwbbbbk..",  //
    ".kbbbbbwwbbbbbk.",  //
    ".kbbbbbbbbbbbbk.",  //
    ".kbbbbwwwbbbbbk.",  //
    ".kbbbbbwwbbbbbk.",  //
    ".kbbbbbwwbbbbbk.",  //
    ".kbbbbbwwbbbbbk.",  //
    ".kbbbbbwwbbbbbk.",  //
    ".kbbbbwwwwbbbbk.",  //
    "..kbbbbbbbbbbk..",  //
    "...kkbbbbbbkk...",  //
    ".....kkkkkk.....",  //
    "................",  //
};

constexpr Grid kCheckSyntax = {
    "..n..nn...nn....",  //
    ".n.n.n.n.n......",  //
    ".nnn.nn..n......",  //
    ".n.n.n.n.n......",  //
    ".n.n.nn...nn....",  //
    "................",  //
    "................",  //
    "............kk..",  //
    "...........kGGk.",  //
    "..........kGGk..",  //
    "..kk.....kGGk...",  //
    ".kGGk...kGGk....",  //
    "..kGGk.kGGk.....",  //
    "...kGGkGGk......",  //
    "....kGGGk.......",  //
    ".....kkk........",  //
};

constexpr Grid kExit = {
    "................",  //
    ".kkkkkkkk.......",  //
    ".kmmmmmmk.......",  //
    ".kmmmmmmk.k.....",  //
    ".kmmmmmmk.kk....",  //
    ".kmmmmmmk.krk...",  //
    ".kmmkkkkkkkrrk..",  //
    ".kmmkrrrrrrrrrk.",  //
    ".kmmkrrrrrrrrrk.",  //
    ".kmmkkkkkkkrrk..",  //
    ".kmmmmmmk.krk...",  //
    ".kmmmmmyk.kk....",  //
    ".kmmmmmmk.k.....",  //
    ".kmmmmmmk.......",  //
    ".kkkkkkkk.......",  //
    "................",  //
};

constexpr Grid kHelp = {
    "................",  //
    ".....kkkkkk.....",  //
    "...kkyyyyyykk...",  //
    "..kyyynnnnyyyk..",  //
    ".kyyynnyynnyyyk.",  //
    ".kyyynnyynnyyyk.",  //
    ".kyyyyyyynnyyyk.",  //
    ".kyyyyyynnyyyyk.",  //
    ".kyyyyynnyyyyyk.",  //
    ".kyyyyynnyyyyyk.",  //
    ".kyyyyyyyyyyyyk.",  //
    ".kyyyyynnyyyyyk.",  //
    "..kyyyynnyyyyk..",  //
    "...kkyyyyyykk...",  //
    ".....kkkkkk.....",  //
    "................",  //
};

constexpr Grid kLanguage = {
    "................",  //
    ".....kkkkkk.....",  //
    "...kkbbGGbbkk...",  //
    "..kbbGGGGbbbbk..",  //
    ".kbGGGGGbbbGGbk.",  //
    ".kbbGGGbbbGGGGk.",  //
    ".kbbbGGbbbbGGbk.",  //
    ".kbbbbGbbbbbbbk.",  //
    ".kbbbbbbbGGGbbk.",  //
    ".kbbbGGbbGGGGbk.",  //
    ".kbbGGGGbbGGbbk.",  //
    ".kbbbGGGbbbbbbk.",  //
    "..kbbbGGbbbbbk..",  //
    "...kkbbbbbbkk...",  //
    ".....kkkkkk.....",  //
    "................",  //
};

constexpr Grid kNormalize = {
    "................",  //
    "...........y....",  //
    ".nnnnnnnn.y.y...",  //
    "...........y....",  //
    ".nnnnnnnnnnn....",  //
    "................",  //
    ".nnnnnn.........",  //
    "................",  //
    ".nnnnnnnnnnnnn..",  //
    "................",  //
    ".nnnnnnnnn......",  //
    "................",  //
    ".nnnnnnnnnnnn...",  //
    "................",  //
    ".nnnnnnn........",  //
    "................",  //
};

constexpr Grid kPrint = {
    "................",  //
    "....kkkkkkkk....",  //
    "....kwwwwwwk....",  //
    "....kwddddwk....",  //
    "....kwwwwwwk....",  //
    "..kkkkkkkkkkkk..",  //
    ".kggggggggggggk.",  //
    ".kggggggggggGgk.",  //
    ".kggggggggggggk.",  //
    ".kddddddddddddk.",  //
    ".kdkkkkkkkkkkdk.",  //
    ".kkkwwwwwwwwkkk.",  //
    "...kwddddddwk...",  //
    "...kwwwwwwwwk...",  //
    "...kkkkkkkkkk...",  //
    "................",  //
};

// Each picture as its layers, bottom first, in the order of the image list.
const std::array<std::vector<const Grid*>, kToolPictureCount>& Pictures() {
  static const std::array<std::vector<const Grid*>, kToolPictureCount> pictures = {{
      {&kNew},
      {&kOpen},
      {&kSave},
      {&kLoadToMemory},
      {&kRun},
      {&kStep},
      {&kUndo},
      {&kReload},
      {&kColourScheme},
      {&kAbout},
      {&kCheckSyntax},
      {&kExit},
      {&kHelp},
      {&kLanguage},
      {&kNormalize},
      {&kMemoryGrid, &kSmallFolderLowerLeft},
      {&kMemoryGrid, &kSmallFloppyLowerLeft},
      {&kLogPage, &kLensLowerRight},
      {&kLogPage, &kSmallFloppyLowerRight},
      {&kPrint},
  }};
  return pictures;
}

}  // namespace

QImage ToolPicture(int index) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (const Grid* layer : Pictures().at(static_cast<std::size_t>(index))) {
    for (int y = 0; y < 16; ++y) {
      const char* row = (*layer)[static_cast<std::size_t>(y)];
      if (std::strlen(row) != 16) qFatal("picture %d: row %d is not 16 pixels wide", index, y);
      for (int x = 0; x < 16; ++x) {
        if (row[x] != '.') image.setPixel(x, y, Colour(row[x]));
      }
    }
  }
  return image;
}

}  // namespace karvel::art
