#include <gtest/gtest.h>

#include "text/cp1251.h"

namespace karvel {
namespace {

TEST(Cp1251, EveryByteSurvivesTheTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::size_t unmappable = 99;
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &unmappable), all);
  EXPECT_EQ(unmappable, 0u);
}

// Spot values from iconv's CP1251, one from each irregular stretch of the upper half.
TEST(Cp1251, DecodesLikeIconv) {
  const struct {
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {0x41, "A"},      {0x80, "\u0402"}, {0x88, "\u20AC"}, {0x98, "\u0098"}, {0x99, "\u2122"},
      {0xA0, "\u00A0"}, {0xA5, "\u0490"}, {0xA8, "Ё"},      {0xB4, "\u0491"}, {0xB8, "ё"},
      {0xB9, "\u2116"}, {0xC0, "А"},      {0xDF, "Я"},      {0xE0, "а"},      {0xFF, "я"},
  };
  for (const auto& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(Cp1251ToUtf8(byte), c.utf8) << std::hex << int{c.byte};
    EXPECT_EQ(Utf8ToCp1251(c.utf8), byte) << std::hex << int{c.byte};
  }
}

TEST(Cp1251, UnmappableAndMalformedInputBecomesQuestionMarks) {
  const struct {
    const char* utf8;
    const char* bytes;
    std::size_t unmappable;
  } cases[] = {
      {"Жи€", "\xC6\xE8\x88", 0},
      {"a\u4E2Db", "a?b", 1},        // no Windows-1251 form
      {"\xF0\x9F\x98\x80", "?", 1},  // outside the BMP
      {"\xD0", "?", 1},              // cut short
      {"\xE2\x82x", "??x", 2},       // broken: each byte counts
      {"\xC0\xAF", "?", 1},          // overlong "/"
      {"\xED\xA0\x80", "?", 1},      // a surrogate
      {"\x80x", "?x", 1},            // stray continuation byte
  };
  for (const auto& c : cases) {
    std::size_t unmappable = 99;
    EXPECT_EQ(Utf8ToCp1251(c.utf8, &unmappable), c.bytes) << c.utf8;
    EXPECT_EQ(unmappable, c.unmappable) << c.utf8;
  }
}

}  // namespace
}  // namespace karvel
