#include <gtest/gtest.h>

#include <random>

#include "machine/ias.h"
#include "text/hex.h"
#include "text/loader.h"
#include "text/memory_map.h"

namespace karvel {
namespace {

TEST(MemoryMap, ReadsTheCourseLayout) {
  const TMemoryMap map = ReadMemoryMap({
      "\xEF\xBB\xBF# a memory map, saved with a byte order mark",
      "000 01 102 0C 100",
      "",
      "001 2110502105   # blanks inside the word are free",
      "3ff ff 000 00 00a",
      "  0 0 2 0000000007",
  });
  ASSERT_TRUE(map.Correct());
  EXPECT_EQ(WordToHex(map.Memory[0], true), "01 10 20 C1 00");
  EXPECT_EQ(WordToHex(map.Memory[1], true), "21 10 50 21 05");
  EXPECT_EQ(WordToHex(map.Memory[2], true), "00 00 00 00 07");
  EXPECT_EQ(WordToHex(map.Memory[0x3FF], true), "FF 00 00 00 0A");
  EXPECT_EQ(map.Memory[3], TWord{});
}

TEST(MemoryMap, RefusesFaultyLinesNamingThem) {
  const TMemoryMap map = ReadMemoryMap({
      "000 01 102 0C 100", "400 00 000 00 001", "001 01 102 0C 10", "002 01 102 0C 1000",
      "003 01 1G2 0C 100", "000 00 000 00 000",
      "soma a\xC3\xA7\xC3\xA3o",  // UTF-8 quotes as it is
      "foo \xE0\xE1",             // anything else as Windows-1251
  });
  std::vector<std::string> texts;
  for (const TMapError& e : map.Errors) texts.push_back(MapErrorText(e, TLanguage::English));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "line 2: word $400 is beyond $3FF",
                       "line 3 is not a word of a memory map: '001 01 102 0C 10'",
                       "line 4 is not a word of a memory map: '002 01 102 0C 1000'",
                       "line 5 is not a word of a memory map: '003 01 1G2 0C 100'",
                       "line 6: word $000 was given on line 1 already",
                       "line 7 is not a word of a memory map: 'soma a\xC3\xA7\xC3\xA3o'",
                       "line 8 is not a word of a memory map: 'foo \xD0\xB0\xD0\xB1'",
                   }));
  EXPECT_EQ(MapErrorText(map.Errors[0], TLanguage::Russian),
            "строка 2: слово $400 за пределами $3FF");
  EXPECT_EQ(MapErrorText(map.Errors[0], TLanguage::Portuguese),
            "linha 2: a palavra $400 está além de $3FF");
}

TEST(MemoryMap, ExportThenImportIsTheIdentity) {
  std::mt19937_64 random(404);
  for (int n = 0; n < 200; ++n) {
    TMemoryImage memory{};
    const int words = static_cast<int>(random() % 60);
    for (int w = 0; w < words; ++w) {
      memory[random() % kMemorySize] = BitsToWord(random() & ((std::uint64_t{1} << 40) - 1));
    }
    const std::vector<std::string> lines = WriteMemoryMap(memory);
    const TMemoryMap back = ReadMemoryMap(lines);
    ASSERT_TRUE(back.Correct());
    EXPECT_EQ(back.Memory, memory);
    TIAS loaded;
    ASSERT_EQ(LoadProgram(loaded, MemoryAsNotation(memory)).Result, kLoadComplete);
    EXPECT_EQ(loaded.Memory, memory);
  }
  TMemoryImage one{};
  one[0x10] = BitsToWord(0x0110200C10);
  EXPECT_EQ(WriteMemoryMap(one), (std::vector<std::string>{"010 01 102 00 C10"}));
}

TEST(MemoryMap, RenumbersTheCourseOpcodeOfSubAbs) {
  TMemoryImage memory{};
  memory[0] = BitsToWord(0x0800508005);  // both halves SUB |M(X)| in the course's numbering
  memory[1] = BitsToWord(0x0100511005);  // already this machine's 17 on the right
  memory[2] = BitsToWord(0x0000000008);  // a data word whose right opcode field is not 8
  const std::vector<TPosition> changed = RenumberCourseOpcodes(memory);
  EXPECT_EQ(WordToHex(memory[0], true), "11 00 51 10 05");
  EXPECT_EQ(WordToHex(memory[1], true), "01 00 51 10 05");
  EXPECT_EQ(WordToHex(memory[2], true), "00 00 00 00 08");
  EXPECT_EQ(RenumberReport(changed, memory, TLanguage::English),
            "Renumbered SUB |M(X)| from the course's opcode 8 to 17 in 2 half(s):\n"
            "$000:L SUB |M($005)|\n"
            "$000:R SUB |M($005)|");
}

}  // namespace
}  // namespace karvel
