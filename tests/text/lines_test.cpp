#include <gtest/gtest.h>

#include "text/lines.h"

namespace karvel {
namespace {

using TLines = std::vector<std::string>;

TEST(SplitLines, EveryKindOfLineBreak) {
  const struct {
    std::string_view bytes;
    TLines lines;
  } cases[] = {
      {"", {}},
      {"HALT", {"HALT"}},
      {"HALT\r\n", {"HALT"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\r", {"a", ""}},  // LF then a lone CR: two breaks
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"  \r\n", {"  "}},
      {std::string_view("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLines(c.bytes), c.lines) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(JoinLines, EndsEveryLineWithCrLfAndSplitsBack) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({""}), "\r\n");
  const TLines lines{"LOAD M($005)", "", ";x"};
  EXPECT_EQ(JoinLines(lines), "LOAD M($005)\r\n\r\n;x\r\n");
  EXPECT_EQ(SplitLines(JoinLines(lines)), lines);
}

}  // namespace
}  // namespace karvel
