#include <gtest/gtest.h>

#include "support/word_literal.h"
#include "text/hex.h"
#include "text/mnemonics.h"
#include "text/notation.h"

namespace karvel {
namespace {

using testing::W;

TEST(Normalize, CanonicalForms) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"   load  m($00a)   ", "LOAD M($00A)"},
      {"$00 00 00 00 05", "$0000000005"},
      {"$ 12 ab", "$12AB"},
      {"  ;  a  Comment  ", ";  a  Comment"},
      {"\tload m($005)", "\tLOAD M($005)"},
      {"    ", ""},
      {"", ""},
      {"jump +m($003,20:39)", "JUMP +M($003,20:39)"},
      {"a\xE0z", "A\xE0Z"},  // only a..z change case
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeLine(c.in), c.out) << '"' << c.in << '"';
}

TEST(Assemble, BothHalvesOfAWord) {
  TWord w;
  AssembleHalf(w, "LOAD M($005)", 0);
  AssembleHalf(w, "ADD M($3FF)", 1);
  EXPECT_EQ(WordToHex(w, true), "01 00 50 53 FF");
}

TEST(Assemble, OneHalfLeavesTheOtherExactly) {
  TWord w = W("FF FF FF FF FF");
  AssembleHalf(w, "LSH", 0);
  EXPECT_EQ(WordToHex(w, true), "14 00 0F FF FF");
  w = W("FF FF FF FF FF");
  AssembleHalf(w, "LSH", 1);
  EXPECT_EQ(WordToHex(w, true), "FF FF F1 40 00");
}

TEST(Assemble, Windows) {
  const struct {
    const char* text;
    std::uint8_t opcode;
    std::uint16_t address;
  } cases[] = {
      {"JUMP M($00A,20:39)", 14, 10},
      {"SUB |M($001)|", 17, 1},
      {"LSH $1", 0, 1},
      {"EMPTY", 0, 0},
      {"LOAD M($fff)", 1, 0xFFF},  // the window takes either case
      {"LOAD M($5", 0, 5},
      {"HALT", 255, 0},
      {"LOAD M($005) ;X", 0, 5},
  };
  for (const auto& c : cases) {
    for (std::uint8_t half : {0, 1}) {
      TWord w;
      AssembleHalf(w, c.text, half);
      const THalfCode code = DecodeHalf(w, half);
      EXPECT_EQ(code.Opcode, c.opcode) << c.text;
      EXPECT_EQ(code.Address, c.address) << c.text;
    }
  }
}

TEST(Assemble, BadWindowsFailWithTheWindowInTheMessage) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"LOAD M($5)", "'$5)' is not a valid integer value"},
      {"HALT$", "'$' is not a valid integer value"},
      {"LOAD M($)", "'$)' is not a valid integer value"},
      {"LOAD M($ 5)", "'$ 5)' is not a valid integer value"},
      {"LOAD M($00G)", "'$00G' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    TWord w = W("12 34 56 78 9A");
    try {
      AssembleHalf(w, c.text, 0);
      ADD_FAILURE() << c.text << " assembled";
    } catch (const TConversionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(w, W("12 34 56 78 9A")) << "a failed line writes nothing";
  }
}

TEST(Assemble, EveryMnemonicAndAddressRoundTrips) {
  for (const TMnemonic& m : kMnemonics) {
    const std::string text(m.Text);
    const std::size_t at = text.find('$');
    for (unsigned address = 0; address < (at == std::string::npos ? 1 : 4096); ++address) {
      std::string line = text;
      if (at != std::string::npos)
        line.insert(at + 1, AddressText(static_cast<std::uint16_t>(address)).substr(1));
      for (std::uint8_t half : {0, 1}) {
        TWord w = W("A5 A5 A5 A5 A5");
        AssembleHalf(w, line, half);
        ASSERT_EQ(HalfToText(w, half), line);
        ASSERT_EQ(DecodeHalf(w, half).Opcode, m.Opcode);
      }
    }
  }
}

TEST(HalfText, DisplayOnlyTexts) {
  EXPECT_EQ(HalfToText(8, 5), "UNKNOWN");
  EXPECT_EQ(HalfToText(0, 0x123), "EMPTY");
  EXPECT_EQ(HalfToText(255, 0xABC), "HALT");
  EXPECT_EQ(HalfToText(14, 0xFFF), "JUMP M($FFF,20:39)");
  for (int op = 22; op <= 254; ++op) {
    if (op != 33) {
      EXPECT_EQ(MnemonicText(static_cast<std::uint8_t>(op)), "UNKNOWN") << op;
    }
  }
}

TEST(HalfText, StateItem) {
  EXPECT_EQ(StateItemText(5, 1), "@S$005R");
  EXPECT_EQ(StateItemText(1024, 0), "@S$400L");
}

}  // namespace
}  // namespace karvel
