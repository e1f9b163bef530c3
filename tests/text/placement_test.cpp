#include <gtest/gtest.h>

#include <random>

#include "text/hex.h"
#include "text/loader.h"
#include "text/notation.h"
#include "text/placement.h"

namespace karvel {
namespace {

using TLines = std::vector<std::string>;

TLines operator+(TLines a, const TLines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> Gutter(const TLines& lines) {
  TPlacement p;
  p.Place(lines);
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < p.Size(); ++k) texts.push_back(p.GutterText(k));
  return texts;
}

TEST(Placement, EveryLineKind) {
  const TLines lines = {
      "LOAD M($003)",    // an instruction waits for its right partner
      "",                // skipped
      "   ",             // skipped
      "; a comment",     //
      ";@A$0000000005",  // a state line
      "$0000000005",     // the next whole word; the right half of word 0 stays empty
      "ADD M($003)",     // the word behind the data
      "  sub m($003) ",  // blanks and lower case
      "\tLOAD",          // a tab makes an instruction line that matches nothing
      "EMPTY",           //
      "LSH $1",          // window "$1"
      "$ 12 ab",         // short data still takes a word
      "HALT",
  };
  EXPECT_EQ(Gutter(lines),
            (std::vector<std::string>{"$000:L", "", "", "", "", "$001", "$002:L", "$002:R",
                                      "$003:L", "$003:R", "$004:L", "$005", "$006:L"}));
  TPlacement p;
  p.Place(lines);
  EXPECT_EQ(p.End(), TPlacementEnd::Complete);
  EXPECT_EQ(p[3].Kind, TLineKind::Comment);
  EXPECT_EQ(p[1].Kind, TLineKind::Blank);
  EXPECT_EQ(p[8].Kind, TLineKind::Instruction);
  EXPECT_EQ(p[11].Kind, TLineKind::Data);
}

TEST(Placement, ReverseMapNamesTheLineOfEachPosition) {
  TPlacement p;
  p.Place({"; start", "LOAD M($003)", "$0000000005", "ADD M($003)"});
  EXPECT_EQ(p.LineOf({0, 0}), 1u);
  EXPECT_EQ(p.LineOf({0, 1}), std::nullopt);  // left empty by the data line
  EXPECT_EQ(p.LineOf({1, 0}), 2u);
  EXPECT_EQ(p.LineOf({1, 1}), 2u);
  EXPECT_EQ(p.LineOf({2, 0}), 3u);
  EXPECT_EQ(p.LineOf({2, 1}), std::nullopt);
  EXPECT_EQ(p.LineOf({1024, 0}), std::nullopt);
}

TEST(Placement, LinesFromTheOneThatDoesNotFitFillNothing) {
  struct Case {
    TLines lines;
    std::size_t endLine;
  };
  const Case cases[] = {
      {TLines(2048, "LSH") + TLines{"LSH", "; x", "$0000000001"}, 2048},
      {TLines(2047, "LSH") + TLines{"$0000000001", "LSH"}, 2047},
      {TLines(1024, "$0000000001") + TLines{"$0000000001"}, 1024},
      // Not read, so not a conversion failure (found by fuzzing).
      {TLines(2048, "LSH") + TLines{"LOAD M($5)"}, 2048},
      {TLines(1024, "$0000000001") + TLines{"X $ 12", "LSH"}, 1024},
  };
  for (const Case& c : cases) {
    TIAS m;
    EXPECT_EQ(LoadText(m, c.lines), kLoadTooLarge);
    TPlacement p;
    p.Place(c.lines);
    EXPECT_EQ(p.End(), TPlacementEnd::TooLarge);
    EXPECT_EQ(p.EndLine(), c.endLine);
    EXPECT_NE(p.GutterText(c.endLine - 1), "");
    for (std::size_t k = c.endLine; k < c.lines.size(); ++k) EXPECT_EQ(p.GutterText(k), "");
  }
  TPlacement p;
  p.Place(TLines(2046, "LSH") + TLines{"$0000000001"});
  EXPECT_EQ(p.End(), TPlacementEnd::Complete);
  EXPECT_EQ(p.GutterText(2046), "$3FF");
}

TEST(Placement, BadAddressWindowEndsPlacement) {
  for (const char* bad : {"LOAD M($5)", "HALT$", "load m($0g0)", "X $ 12", "JUMP M($,0:19)"}) {
    SCOPED_TRACE(bad);
    TPlacement p;
    p.Place({"LSH", bad, "LSH", "$0000000001"});
    EXPECT_EQ(p.End(), TPlacementEnd::ConversionFailure);
    EXPECT_EQ(p.EndLine(), 1u);
    EXPECT_EQ(p.GutterText(0), "$000:L");
    EXPECT_EQ(p.GutterText(2), "");
    EXPECT_EQ(p.GutterText(3), "");
  }
  for (const char* good : {"LSH $1  ", "LOAD M($00a)", "X $abc", "LOAD M($00A) ;x"}) {
    EXPECT_FALSE(HasBadAddressWindow(good)) << good;
  }
}

// Random lines of every kind, with the spellings the loader forgives.
class RandomText {
public:
  explicit RandomText(std::uint32_t seed) : rng_(seed) {}

  TLines Make(std::size_t count, int instructionWeight) {
    TLines lines;
    for (std::size_t k = 0; k < count; ++k) lines.push_back(Line(instructionWeight));
    return lines;
  }

  std::string Line(int instructionWeight) {
    switch (Pick(8 + instructionWeight)) {
      case 0: return Pick(2) ? "" : std::string(Pick(4) + 1, ' ');
      case 1: return Pick(2) ? "; note " + Hex(3) : " ;@C$400$0000000001";
      case 2: return Pick(2) ? ";@A$" + Hex(10) + "@S$005R" : ";@M$" + Hex(10) + " x";
      case 3: return Blur("$" + Hex(10));
      case 4: return Pick(2) ? "$" + Hex(Pick(9)) : "$" + Hex(10) + "AB";
      case 5: return Pick(20) ? "EMPTY" : std::string(Pick(2) ? "LOAD M($5)" : "HALT$");
      case 6:
        if (Pick(2)) return Pick(2) ? "\tLSH" : "FOO $" + Hex(3);
        return "LSH $" + Hex(1 + Pick(3)) + std::string(Pick(3), ' ');
      default: {
        const std::string text(kMnemonicTexts[Pick(std::size(kMnemonicTexts))]);
        const std::size_t at = text.find('$');
        return Blur(
            at == std::string::npos ? text : text.substr(0, at + 1) + Hex(3) + text.substr(at + 1));
      }
    }
  }

private:
  static constexpr const char* kMnemonicTexts[] = {"LOAD M($)", "ADD M($)", "STOR M($,8:19)",
                                                   "LSH",       "HALT",     "JUMP +M($,20:39)",
                                                   "DIV M($)",  "LOAD MQ"};

  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  std::string Hex(std::size_t digits) {
    std::string s;
    for (std::size_t k = 0; k < digits; ++k) s += "0123456789ABCDEF"[Pick(16)];
    return s;
  }
  // Lower case, doubled blanks and blanks around, which normalizing takes away.
  std::string Blur(std::string s) {
    for (char& c : s) {
      if (Pick(3) == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (Pick(3) == 0) s = "  " + s + " ";
    if (const std::size_t blank = s.find(' ', 2); blank != std::string::npos && Pick(2)) {
      s.insert(blank, " ");
    }
    return s;
  }

  std::mt19937 rng_;
};

// What each placed line must have put into memory, and that nothing else is there.
void ExpectLoaderAgrees(const TLines& lines) {
  TPlacement p;
  p.Place(lines);
  TIAS m;
  std::optional<std::uint8_t> result;
  try {
    result = LoadText(m, lines);
  } catch (const TConversionError&) {
  }
  ASSERT_EQ(result == kLoadTooLarge, p.End() == TPlacementEnd::TooLarge);
  ASSERT_EQ(!result, p.End() == TPlacementEnd::ConversionFailure);

  std::array<bool, kPositions> filled{};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TLinePlace& place = p[k];
    if (place.Fill == TFill::Word) {
      TWord expected;
      HexToWord(expected, NormalizeLine(lines[k]));
      ASSERT_EQ(m.Memory[place.At.Cell], expected) << k << ": " << lines[k];
      filled[2 * place.At.Cell] = filled[2 * place.At.Cell + 1] = true;
    } else if (place.Fill == TFill::Half) {
      TWord expected;
      AssembleHalf(expected, NormalizeLine(lines[k]), place.At.Half);
      const THalfCode want = DecodeHalf(expected, place.At.Half);
      const THalfCode got = DecodeHalf(m.Memory[place.At.Cell], place.At.Half);
      ASSERT_EQ(got.Opcode, want.Opcode) << k << ": " << lines[k];
      ASSERT_EQ(got.Address, want.Address) << k << ": " << lines[k];
      filled[PositionIndex(place.At)] = true;
    }
  }
  for (std::uint16_t cell = 0; cell < kMemorySize; ++cell) {
    for (std::uint8_t half = 0; half < 2; ++half) {
      if (filled[2 * cell + half]) continue;
      const THalfCode code = DecodeHalf(m.Memory[cell], half);
      ASSERT_EQ(code.Opcode, 0) << "cell " << cell << " half " << int{half};
      ASSERT_EQ(code.Address, 0) << "cell " << cell << " half " << int{half};
    }
  }
}

TEST(Placement, AgreesWithTheLoaderOnRandomTexts) {
  RandomText random(20261222);
  for (int text = 0; text < 400; ++text) {
    SCOPED_TRACE(text);
    ExpectLoaderAgrees(random.Make(1 + text % 60, 8));
  }
  // Long texts that mostly fill memory, some of them beyond it.
  for (int text = 0; text < 12; ++text) {
    SCOPED_TRACE(text);
    ExpectLoaderAgrees(random.Make(1900 + 40 * static_cast<std::size_t>(text), 200));
  }
}

}  // namespace
}  // namespace karvel
