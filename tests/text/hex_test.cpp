#include <gtest/gtest.h>

#include "support/word_literal.h"
#include "text/hex.h"

namespace karvel {
namespace {

using testing::W;

TEST(Hex, DigitsFollowTheFormulaWithoutChecks) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('a'), 42);
  EXPECT_EQ(HexDigitValue('G'), 16);
  EXPECT_EQ(HexDigitValue('\0'), static_cast<std::uint8_t>(-55));
  EXPECT_EQ(HexToByte("1G"), 32);
  EXPECT_EQ(HexToByte("FF"), 255);
  EXPECT_EQ(HexToByte("3"), 0x30);  // a missing digit counts as 0
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(HexToByte(ByteToHex(static_cast<std::uint8_t>(v))), v);
  }
  EXPECT_EQ(ByteToHex(0x0A), "0A");
}

TEST(Hex, WordTextsWithAndWithoutBlanks) {
  EXPECT_EQ(WordToHex(TWord{}, true), "00 00 00 00 00");
  EXPECT_EQ(WordToHex(TWord{}, false), "0000000000");
  EXPECT_EQ(WordToHex(W("01 00 50 53 FF"), false), "01005053FF");
  TWord w = W("11 22 33 44 55");
  HexToWord(w, "$01005053FFxyz");
  EXPECT_EQ(w, W("01 00 50 53 FF"));
  HexToWord(w, "$12");  // short data line: nothing beyond the text is read
  EXPECT_EQ(w, W("12 00 00 00 00"));
  HexToWord(w, "$");
  EXPECT_EQ(w, TWord{});
}

TEST(Hex, IsHexItem) {
  const struct {
    const char* text;
    std::uint8_t length;
    bool ok;
  } cases[] = {
      {"$00000000FF", 11, true},
      {"$00000000ff", 11, false},
      {"$0000000005 ", 11, false},
      {"00000000005", 11, false},
      {"$", 1, true},
      {"", 0, false},
      {"$3FF", 4, true},
      {"$3FG", 4, false},
      {"$3F", 4, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsHexItem(c.text, c.length), c.ok) << '"' << c.text << '"';
}

TEST(Hex, AddressTextHasAtLeastThreeDigits) {
  EXPECT_EQ(AddressText(0), "$000");
  EXPECT_EQ(AddressText(0x3FF), "$3FF");
  EXPECT_EQ(AddressText(1024), "$400");
  EXPECT_EQ(AddressText(0xFFFF), "$FFFF");
}

}  // namespace
}  // namespace karvel
