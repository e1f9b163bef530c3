#include <gtest/gtest.h>

#include <random>

#include "machine/ias.h"
#include "text/highlight.h"
#include "text/live_check.h"
#include "text/syntax_check.h"

namespace karvel {
namespace {

using K = TTokenKind;

TEST(Highlight, SpansOfEveryLineKind) {
  struct Case {
    const char* line;
    std::vector<TToken> tokens;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"LOAD M($00A)", {{0, 7, K::Mnemonic}, {7, 4, K::Address}, {11, 1, K::Mnemonic}}},
      {"  jump +m($00a,20:39) ", {{2, 8, K::Mnemonic}, {10, 4, K::Address}, {14, 7, K::Mnemonic}}},
      {"LOAD  MQ", {{0, 8, K::Mnemonic}}},
      {"HALT", {{0, 4, K::Mnemonic}}},
      {"LOAD M($5)", {{0, 10, K::Error}}},
      {"EMPTY", {{0, 5, K::Error}}},
      {"\tLSH", {{0, 4, K::Error}}},
      {" $00 00 00 00 05", {{1, 15, K::DataWord}}},
      {"$12", {{0, 3, K::Error}}},
      {"; a comment @A", {{0, 14, K::Comment}}},
      {"; @A$0000000005", {{0, 15, K::Comment}}},
      {";@A$0000000005@S$005R", {{0, 1, K::Comment}, {1, 13, K::StateItem}, {14, 7, K::StateItem}}},
      {";@@A$00000000ff@C$3FF$0000000001 x",
       {{0, 1, K::Comment}, {1, 1, K::Comment}, {2, 13, K::Error}, {15, 19, K::Error}}},
      {";@C$3FF$0000000001@", {{0, 1, K::Comment}, {1, 17, K::StateItem}, {18, 1, K::Comment}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HighlightLine(c.line), c.tokens) << c.line;
  }
}

TEST(LiveText, CodesAndNextError) {
  TLiveText text;
  text.SetLines({"LOAD M($005)", "load m($5)", "; fine", "$12", "HALT"});
  EXPECT_EQ(text.ErrorCount(), 2u);
  EXPECT_EQ(text.ErrorCode(1), kInvalidCommandFormat);
  EXPECT_EQ(text.ErrorCode(3), kInvalidHexFormat);
  EXPECT_EQ(text.NextError(0), 1u);
  EXPECT_EQ(text.NextError(1), 3u);
  EXPECT_EQ(text.NextError(3), 1u);  // round to the top
  text.Replace(1, 1, {"LOAD M($005)"});
  text.Replace(3, 1, {"$0000000012"});
  EXPECT_EQ(text.ErrorCount(), 0u);
  EXPECT_EQ(text.NextError(0), std::nullopt);
  EXPECT_EQ(text.Placement().GutterText(3), "$001");
  text.Replace(0, 1, {});
  EXPECT_EQ(text.Size(), 4u);
  EXPECT_EQ(text.Placement().GutterText(2), "$001");  // behind the waiting left half
  text.Replace(0, 1, {});
  EXPECT_EQ(text.Placement().GutterText(1), "$000");
  text.Replace(7, 5, {""});  // past the end: appended
  EXPECT_EQ(text.Size(), 4u);
  EXPECT_EQ(text.ErrorCount(), 1u);  // the empty line
}

// Next error passes the empty line after the last line break: the text has no such line.
TEST(LiveText, NextFaultySkipsTheEmptyLastLine) {
  TLiveText text;
  text.SetLines({"load m($5)", "HALT", ""});
  EXPECT_TRUE(text.Faulty(0));
  EXPECT_FALSE(text.Faulty(2));
  EXPECT_FALSE(text.Faulty(3));
  EXPECT_EQ(text.NextFaulty(0), 0u);
  EXPECT_EQ(text.NextFaulty(1), 0u);
  text.SetLines({"HALT", ""});
  EXPECT_EQ(text.NextFaulty(0), std::nullopt);
  text.SetLines({"HALT", "", "lsh"});  // an empty line inside the text is faulty
  EXPECT_EQ(text.NextFaulty(2), 1u);
}

// Random edits keep the codes and the placement what a fresh check of the whole text gives.
TEST(LiveText, EditsAgreeWithAFreshCheck) {
  const std::vector<std::string> pool = {"LOAD M($005)", "ADD M($3FF)", "$0000000005",   "",
                                         "; x",          ";@S$001L",    "LOAD M($5)",    "HALT$",
                                         "lsh",          "$12",         "  sub m($00a) "};
  std::mt19937 rng(7);
  const auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  TLiveText text;
  std::vector<std::string> start;
  for (int k = 0; k < 1500; ++k) start.push_back(pool[pick(pool.size())]);
  text.SetLines(start);
  for (int edit = 0; edit < 300; ++edit) {
    const std::size_t first = pick(text.Size() + 1);
    std::vector<std::string> inserted(pick(3));
    for (std::string& line : inserted) line = pool[pick(pool.size())];
    text.Replace(first, pick(3), inserted);

    TPlacement fresh;
    fresh.Place(text.Lines());
    ASSERT_EQ(text.Placement().End(), fresh.End()) << edit;
    if (fresh.End() != TPlacementEnd::Complete) {
      ASSERT_EQ(text.Placement().EndLine(), fresh.EndLine());
    }
    std::size_t errors = 0;
    for (std::size_t k = 0; k < text.Size(); ++k) {
      ASSERT_EQ(text.ErrorCode(k), CheckLine(text.Lines()[k])) << edit << " line " << k;
      ASSERT_EQ(text.Placement().GutterText(k), fresh.GutterText(k)) << edit << " line " << k;
      errors += text.ErrorCode(k) != 0;
    }
    ASSERT_EQ(text.ErrorCount(), errors);
    for (std::uint16_t cell = 0; cell < kMemorySize; ++cell) {
      ASSERT_EQ(text.Placement().LineOf({cell, 1}), fresh.LineOf({cell, 1})) << edit;
    }
  }
}

}  // namespace
}  // namespace karvel
