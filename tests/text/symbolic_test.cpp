#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <random>
#include <tuple>

#include "machine/ias.h"
#include "text/hex.h"
#include "text/lines.h"
#include "text/live_check.h"
#include "text/loader.h"
#include "text/symbolic/exported_notation.h"
#include "text/symbolic/normalize.h"
#include "text/symbolic/symbolic_highlight.h"
#include "text/symbolic/translate.h"
#include "text/symbolic/word_labels.h"
#include "text/syntax_check.h"

namespace karvel {
namespace {

using TLines = std::vector<std::string>;

// The words a program fills, as "addr: bytes", and the positions of its labels.
std::map<int, std::string> Words(const TSymbolicProgram& p) {
  std::map<int, std::string> words;
  for (int w = 0; w < kMemorySize; ++w) {
    if (p.Memory[w] != TWord{}) words[w] = WordToHex(p.Memory[w], true);
  }
  return words;
}

struct TPlacementCase {
  const char* What;
  TLines Program;
  std::map<int, std::string> Words;           // every non-zero word
  std::map<std::string, std::string> Labels;  // name: "$00A:L"
};

TEST(Symbolic, PlacesEveryDirective) {
  const std::vector<TPlacementCase> cases = {
      {"instructions fill halves; a label names its half",
       {"start: LOAD M(x)", "loop: ADD M(x)", "x: .word 5"},
       {{0, "01 00 10 50 01"}, {1, "00 00 00 00 05"}},
       {{"start", "$000:L"}, {"loop", "$000:R"}, {"x", "$001:L"}}},
      {".word after a left half skips the right half, as a data line does",
       {"LOAD M(v)", "v: .word 0x0000000007"},
       {{0, "01 00 10 00 00"}, {1, "00 00 00 00 07"}},
       {{"v", "$001:L"}}},
      {".org goes to the left half of its address",
       {".org 0x10", "a: HALT", ".org $020", "b: .word -1"},
       {{0x10, "FF 00 00 00 00"}, {0x20, "80 00 00 00 01"}},
       {{"a", "$010:L"}, {"b", "$020:L"}}},
      {".align from 20 left to 21 left",
       {".org 20", "LSH", "RSH", ".align 3", "a: HALT"},
       {{20, "14 00 01 50 00"}, {21, "FF 00 00 00 00"}},
       {{"a", "$015:L"}}},
      {".align from 20 right to 40 left",
       {".org 20", "LSH", ".align 20", "a: RSH"},
       {{20, "14 00 00 00 00"}, {40, "15 00 00 00 00"}},
       {{"a", "$028:L"}}},
      {".align already there does nothing",
       {".org 20", ".align 20", "a: .word 1", ".align 1", "b: .word 2"},
       {{20, "00 00 00 00 01"}, {21, "00 00 00 00 02"}},
       {{"a", "$014:L"}, {"b", "$015:L"}}},
      {".wfill fills words with one value; a label names the first",
       {"LOAD M(v+2)", "v: .wfill 3, 9", "after: .word v"},
       {{0, "01 00 30 00 00"},
        {1, "00 00 00 00 09"},
        {2, "00 00 00 00 09"},
        {3, "00 00 00 00 09"},
        {4, "00 00 00 00 01"}},
       {{"v", "$001:L"}, {"after", "$004:L"}}},
      {".set names a value, also before its use and from a label further down",
       {".set N 3", ".set LAST table+N-1", "LOAD M(LAST)", ".org 0x20", "table: .wfill N, -2"},
       {{0, "01 02 20 00 00"},
        {0x20, "80 00 00 00 02"},
        {0x21, "80 00 00 00 02"},
        {0x22, "80 00 00 00 02"}},
       {{"table", "$020:L"}}},
      {"a jump without its field takes its label's half; with one, the field holds",
       {"l: LSH", "r: RSH", "JUMP M(r)", "JUMP+ M(r)", "JUMP M(l)", "jump +m(l)", "JUMP M(r,0:19)",
        "JUMP +M(l, 20:39)"},
       {{0, "14 00 01 50 00"}, {1, "0E 00 01 00 00"}, {2, "0D 00 00 F0 00"}, {3, "0D 00 01 00 00"}},
       {{"l", "$000:L"}, {"r", "$000:R"}}},
      {"a store without a field to a label at an instruction changes that instruction's address",
       {"l: LSH", "r: RSH", "STOR M(l)", "STOR M(r)", "STOR M(d)", "STOR M(r, 8:19)", "d: .word 0"},
       {{0, "14 00 01 50 00"}, {1, "12 00 01 30 00"}, {2, "21 00 31 20 00"}},
       {{"l", "$000:L"}, {"r", "$000:R"}, {"d", "$003:L"}}},
      {"the course's spellings, labels in any case, comments",
       {"  Count: LOAD MQ, M(COUNT)   # the counter", "LOAD MQ ; notation-style comment",
        "STOR M( count ,28:39)", "sub |m(count)|"},
       {{0, "09 00 00 A0 00"}, {1, "13 00 01 10 00"}},
       {{"count", "$000:L"}}},
      {"a byte order mark before the first line is no part of it",
       {"\xEF\xBB\xBFstart: HALT"},
       {{0, "FF 00 00 00 00"}},
       {{"start", "$000:L"}}},
      {"a notation line stays what it is",
       {"LOAD M($005)", "$0000000005", "ADD M($003)"},
       {{0, "01 00 50 00 00"}, {1, "00 00 00 00 05"}, {2, "05 00 30 00 00"}},
       {}},
      {"a label alone on its line names the next half or word",
       {"LSH", "here:", "", "# nothing", ".word here"},
       {{0, "14 00 00 00 00"}, {1, "00 00 00 00 01"}},
       {{"here", "$001:L"}}},
      {"values: the 40 bits as they stand, a negative number as sign and magnitude",
       {".word 0xFFFFFFFFFF", ".word -549755813887", ".word 1099511627775"},
       {{0, "FF FF FF FF FF"}, {1, "FF FF FF FF FF"}, {2, "FF FF FF FF FF"}},
       {}},
  };
  for (const TPlacementCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TSymbolicProgram p = TranslateSymbolic(c.Program);
    ASSERT_TRUE(p.Correct()) << SymbolicReport(p, TLanguage::English);
    EXPECT_EQ(Words(p), c.Words);
    for (const auto& [name, at] : c.Labels) {
      const TSymbolicName* n = p.FindName(name);
      ASSERT_NE(n, nullptr) << name;
      EXPECT_EQ(PositionText({static_cast<std::uint16_t>(n->Value), n->Half}), at) << name;
    }
  }
}

TEST(Symbolic, ErrorsNameLineAndColumn) {
  const std::vector<std::pair<TLines, std::vector<std::string>>> cases = {
      {{"LOAD M(nowhere)"}, {"line 1, column 8: unknown label 'nowhere'"}},
      {{"a: HALT", "  A: HALT"},
       {"line 2, column 3: label 'A' is defined twice, on lines 1 and 2"}},
      {{"x: .word 1", ".set X 2"},
       {"line 2, column 6: label 'X' is defined twice, on lines 1 and 2"}},
      {{"", "", "", ".org 10", "", "", "", "", ".org 10", ".word 1", ".org 10", "   HALT"},
       {"line 12, column 4: word $00A is filled by lines 10 and 12"}},
      {{".wfill 3, 0", ".org 2", "LSH"},
       {"line 3, column 1: word $002 is filled by lines 1 and 3"}},
      {{".org 1024"}, {"line 1, column 6: address $400 is beyond $3FF"}},
      {{"LOAD M(1024)"}, {"line 1, column 8: address $400 is beyond $3FF"}},
      {{".org 1023", ".word 1", ".word 2"}, {"line 3, column 7: address $400 is beyond $3FF"}},
      {{".org 1023", ".wfill 5, 0"}, {"line 2, column 11: address $400 is beyond $3FF"}},
      // Huge values name what was asked, never an address cut to 32 bits or written in decimal.
      {{".org 5000"}, {"line 1, column 6: address $1388 is beyond $3FF"}},
      {{".org 0x100000000"}, {"line 1, column 6: address $100000000 is beyond $3FF"}},
      {{"LOAD M(0x1FFFFFFFF)"}, {"line 1, column 8: address $1FFFFFFFF is beyond $3FF"}},
      {{"LOAD M(0)", ".align 0xFFFFFFFFFF", "HALT"},
       {"line 2, column 8: alignment '0xFFFFFFFFFF' leads beyond $3FF"}},
      {{".org 1000", ".align 1025"}, {"line 2, column 8: alignment '1025' leads beyond $3FF"}},
      {{".org 1000", ".align 512", "HALT"}, {"line 3, column 1: address $400 is beyond $3FF"}},
      {{".wfill 0xFFFFFFFFFF, 1"}, {"line 1, column 22: address $400 is beyond $3FF"}},
      {{".word 0x10000000000"},
       {"line 1, column 7: value '0x10000000000' does not fit in 40 bits"}},
      {{".word -549755813888"},
       {"line 1, column 7: value '-549755813888' does not fit in 40 bits"}},
      {{".word 99999999999999999999999"},
       {"line 1, column 7: value '99999999999999999999999' does not fit in 40 bits"}},
      {{".align 0"}, {"line 1, column 8: bad argument '0'"}},
      {{".wfill 3"}, {"line 1, column 8: bad argument '3'"}},
      {{".org -1"}, {"line 1, column 6: bad argument '-1'"}},
      {{".set 9x 1"}, {"line 1, column 6: bad argument '9x 1'"}},
      {{".word 12ab"}, {"line 1, column 7: bad argument '12ab'"}},
      {{".byte 1"}, {"line 1, column 1: unknown directive '.byte'"}},
      {{"LOAD X(1)", "JUMP M(1,8:19)"},
       {"line 1, column 1: not an instruction: 'LOAD X(1)'",
        "line 2, column 1: not an instruction: 'JUMP M(1,8:19)'"}},
      {{".org later", "later: HALT"}, {"line 1, column 6: unknown label 'later'"}},
      {{".set a b", ".set b a"},
       {"line 1, column 8: unknown label 'b'", "line 2, column 8: unknown label 'a'"}},
  };
  for (const auto& [program, expected] : cases) {
    SCOPED_TRACE(program.back());
    const TSymbolicProgram p = TranslateSymbolic(program);
    std::vector<std::string> texts;
    for (const TSymbolicError& e : p.Errors)
      texts.push_back(SymbolicErrorText(e, TLanguage::English));
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(p.Notation.empty());
  }
}

TEST(Symbolic, ErrorsInEveryLanguage) {
  const TSymbolicProgram p = TranslateSymbolic({".org 10", ".word 1", ".org 10", ".word 2"});
  ASSERT_EQ(p.Errors.size(), 1u);
  EXPECT_EQ(SymbolicErrorText(p.Errors[0], TLanguage::Russian),
            "строка 4, столбец 7: слово $00A заполняют строки 2 и 4");
  EXPECT_EQ(SymbolicErrorText(p.Errors[0], TLanguage::Portuguese),
            "linha 4, coluna 7: a palavra $00A é preenchida pelas linhas 2 e 4");
  EXPECT_EQ(SymbolicReport(p, TLanguage::English),
            "The symbolic program is incorrect - 1 error(s)\n"
            "line 4, column 7: word $00A is filled by lines 2 and 4");
}

TEST(Symbolic, NotationKeepsGapsAndHalves) {
  const TSymbolicProgram p = TranslateSymbolic({
      "LOAD M(v)",   // word 0 left; its right half stays empty before the data word
      "v: .word 5",  // word 1
      "LSH",         // word 2 left, right empty before an instruction word: a data line
      ".align 1",    //
      "go: JUMP M(back)",
      "back: RSH",  // word 3
      ".org 6",     // words 4 and 5 unused
      "HALT",
  });
  ASSERT_TRUE(p.Correct()) << SymbolicReport(p, TLanguage::English);
  EXPECT_EQ(p.Notation, (TLines{"LOAD M($001)", "; v:", "$0000000005", "; $002: LSH | EMPTY",
                                "$1400000000", "; go:", "JUMP M($003,20:39)", "; back:", "RSH",
                                "; $004..$005 not used", "$0000000000", "$0000000000", "HALT"}));
}

// Exported, the source's comments go before what their lines fill, in Windows-1251, and what
// it cannot hold is named.
TEST(Symbolic, ExportedNotationKeepsTheCommentsInWindows1251) {
  const TLines source{
      "# AC := a + b",
      "start: LOAD M(a) ; a",
      "ADD M(b)",
      "HALT # fim da soma: a\xC3\xA7\xC3\xA3o",      // "ação"
      "; \xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0",  // "Сумма"
      ".org 4   # @A$0000000007",
      "a: .word 2",
      "b: .word 3 #",
      "  # the end \xC3\xA7  ",
  };
  const TSymbolicProgram p = TranslateSymbolic(source);
  ASSERT_TRUE(p.Correct()) << SymbolicReport(p, TLanguage::English);
  const TExportedNotation exported = ExportedNotation(p, source);
  EXPECT_EQ(exported.Lines,
            (TLines{"; AC := a + b", "; a", "; start:", "LOAD M($004)", "ADD M($005)",
                    "; fim da soma: a??o", "HALT", "; $002..$003 not used", "$0000000000",
                    "$0000000000", "; \xD1\xF3\xEC\xEC\xE0", "; @A$0000000007",
                    "; a:", "$0000000002", "; b:", "$0000000003", "; the end ?"}));
  EXPECT_EQ(exported.Replaced, (std::vector<std::size_t>{4, 9}));
  // A comment that looks like state items is no state line.
  TIAS loaded;
  ASSERT_EQ(LoadProgram(loaded, exported.Lines).Result, kLoadComplete);
  EXPECT_EQ(loaded.Memory, p.Memory);
  EXPECT_EQ(loaded.AC, TWord{});

  EXPECT_EQ(ReplacedCommentsText(exported.Replaced, TLanguage::English),
            "Lines whose comments hold characters that cannot be written in the Windows-1251 "
            "code page: 4, 9; each such character was written as \"?\".");
  EXPECT_EQ(ReplacedCommentsText(exported.Replaced, TLanguage::Russian),
            "Строки, в комментариях которых есть символы, которые нельзя записать в кодировке "
            "Windows-1251: 4, 9; каждый такой символ записан как \"?\".");
  EXPECT_EQ(ReplacedCommentsText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, TLanguage::Portuguese),
            "Linhas cujos comentários contêm caracteres que não podem ser gravados na página de "
            "código Windows-1251: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …; cada um desses caracteres "
            "foi gravado como \"?\".");
}

// Only a comment can hold what Windows-1251 cannot: anywhere else such a character is an error.
TEST(Symbolic, AnInstructionOrDirectiveWithAForeignCharacterIsAnError) {
  for (const char* line : {"LOAD M(a\xC3\xA7)", "a\xC3\xA7: HALT", "\xC3\xA9 HALT",
                           ".word \xC3\xA7", ".set \xC3\xA7 1", ".org 1\xC3\xA7", "HALT\xC2\xA0"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(TranslateSymbolic({line}).Correct());
  }
  EXPECT_TRUE(TranslateSymbolic({"HALT ; a\xC3\xA7\xC3\xA3o"}).Correct());
}

// A file's UTF-8 characters stay; each byte that is not part of one is its Windows-1251 letter,
// and the first line holding such a byte is told. Read so, such a byte outside a comment is a
// character the translation refuses, as above.
TEST(Symbolic, BytesThatAreNotUtf8AreReadAsWindows1251) {
  struct TCase {
    std::string Bytes;
    std::string Text;
    std::size_t ForeignLine;
  };
  const TCase cases[] = {
      {"HALT ; a\xC3\xA7\xC3\xA3o\n", "HALT ; a\xC3\xA7\xC3\xA3o\n", 0},
      {"; a\xC3\xA7\xC3\xA3o\r\nHALT\r\n; \xA0\n", "; a\xC3\xA7\xC3\xA3o\r\nHALT\r\n; \xC2\xA0\n",
       3},
      // Latin-1 "ação": a lead byte whose follower does not continue it is a letter of its own.
      {"; a\xE7\xE3o", "; a\xD0\xB7\xD0\xB3o", 1},
      // An overlong form, a lone continuation byte, a sequence cut by the end of the line.
      {"\n\n; \xC0\xAF \x80 \xE2\x82\n", "\n\n; \xD0\x90\xD0\x87 \xD0\x82 \xD0\xB2\xE2\x80\x9A\n",
       3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Bytes);
    const TSymbolicSource source = SymbolicSource(c.Bytes);
    EXPECT_EQ(source.Text, c.Text);
    EXPECT_EQ(source.ForeignLine, c.ForeignLine);
  }
  const TSymbolicSource code = SymbolicSource("HALT\nLOAD M(\xE0)\n");
  EXPECT_EQ(code.ForeignLine, 2u);
  EXPECT_FALSE(TranslateSymbolic(SplitLines(code.Text)).Correct());

  EXPECT_EQ(ForeignBytesText(3, TLanguage::English),
            "line 3 is the first with bytes that are not UTF-8, read as Windows-1251 letters");
  EXPECT_EQ(ForeignBytesText(3, TLanguage::Russian),
            "строка 3 - первая с байтами не из UTF-8, прочитанными как буквы Windows-1251");
  EXPECT_EQ(ForeignBytesText(3, TLanguage::Portuguese),
            "a linha 3 é a primeira com bytes fora do UTF-8, lidos como letras Windows-1251");
}

// An independent model of a random program: the generator knows where it puts each thing and
// what each word must hold.
struct TRandomProgram {
  TLines Lines;
  std::array<TWord, kMemorySize> Memory{};
};

TRandomProgram RandomProgram(std::mt19937& random) {
  TRandomProgram r;
  std::uniform_int_distribution<int> pick(0, 99);
  std::uint32_t half = 0;
  struct TUse {
    std::uint32_t Half;
    std::uint8_t Opcode;
    int Label;  // -1: a number
    int Number;
    bool Jump;
  };
  std::vector<TUse> uses;
  std::vector<std::uint32_t> labels;  // half of label k
  const auto put = [&](std::uint32_t at, std::uint8_t opcode, int address) {
    const std::uint64_t code = std::uint64_t{opcode} << 12 | static_cast<std::uint64_t>(address);
    const std::uint64_t bits = WordBits(r.Memory[at / 2]);
    r.Memory[at / 2] = at % 2 == 0 ? BitsToWord((bits & 0xFFFFF) | code << 20)
                                   : BitsToWord((bits & ~std::uint64_t{0xFFFFF}) | code);
  };
  const int statements = 1 + pick(random) % 40;
  for (int s = 0; s < statements && half < 2 * kMemorySize - 40; ++s) {
    std::string line;
    const int kind = pick(random);
    if (kind < 40) {
      const bool jump = pick(random) < 30;
      const bool useLabel = !labels.empty() && pick(random) < 60;
      TUse u{half, static_cast<std::uint8_t>(jump ? 13 : 1), -1, pick(random) * 7, jump};
      std::string operand = std::to_string(u.Number);
      if (useLabel) {
        u.Label = pick(random) % static_cast<int>(labels.size());
        operand = "L" + std::to_string(u.Label);
      }
      if (pick(random) < 50) {
        line = "L" + std::to_string(labels.size()) + ": ";
        labels.push_back(half);
      }
      line += (jump ? "JUMP M(" : "load m( ") + operand + ")";
      uses.push_back(u);
      ++half;
    } else if (kind < 60) {
      half += half % 2;
      const int value = pick(random) * 1000 - 50000;
      if (pick(random) < 50) {
        line = "L" + std::to_string(labels.size()) + ": ";
        labels.push_back(half);
      }
      line += ".word " + std::to_string(value);
      r.Memory[half / 2] = IntToWord(value);
      half += 2;
    } else if (kind < 75) {
      const int n = 1 + pick(random) % 8;
      const std::uint32_t from = half / 2 + half % 2;
      half = 2 * ((from + n - 1) / n * n);
      line = ".align " + std::to_string(n);
    } else if (kind < 85) {
      const std::uint32_t to = half / 2 + 1 + static_cast<std::uint32_t>(pick(random) % 5);
      half = 2 * to;
      char hex[16];
      std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(to));
      line = (pick(random) < 50 ? ".org 0x" : ".ORG $") + std::string(hex);
    } else {
      const int n = pick(random) % 4;
      half += half % 2;
      line = ".wfill " + std::to_string(n) + ", 0x0A";
      for (int w = 0; w < n; ++w) r.Memory[half / 2 + w] = IntToWord(10);
      half += 2 * n;
    }
    r.Lines.push_back(line);
  }
  for (const TUse& u : uses) {
    const std::uint32_t target = u.Label < 0 ? 2 * u.Number : labels[u.Label];
    put(u.Half, static_cast<std::uint8_t>(u.Opcode + (u.Jump ? target % 2 : 0)), target / 2);
  }
  return r;
}

TEST(Symbolic, RandomProgramsLoadAsTheirNotation) {
  std::mt19937 random(21);
  for (int n = 0; n < 500; ++n) {
    const TRandomProgram model = RandomProgram(random);
    const TSymbolicProgram p = TranslateSymbolic(model.Lines);
    SCOPED_TRACE(JoinLines(model.Lines));
    ASSERT_TRUE(p.Correct()) << SymbolicReport(p, TLanguage::English);
    ASSERT_EQ(p.Memory, model.Memory);
    // With comments, some of them like state items, the exported notation loads the same.
    TLines commented = model.Lines;
    for (std::size_t k = 0; k < commented.size(); k += 3)
      commented[k] += k % 2 == 0 ? " # @S$005R@A$0000000001" : " ;@M$0000000002 \xC3\xA7";
    commented.insert(commented.begin() + static_cast<std::ptrdiff_t>(n % commented.size()),
                     ";@C$000$FFFFFFFFFF");
    const TSymbolicProgram withComments = TranslateSymbolic(commented);
    ASSERT_EQ(withComments.Memory, model.Memory);
    for (const TLines& notation : {p.Notation, ExportedNotation(withComments, commented).Lines}) {
      TIAS loaded;
      ASSERT_EQ(LoadProgram(loaded, notation).Result, kLoadComplete);
      EXPECT_TRUE(CheckLines(notation).Correct());
      EXPECT_EQ(loaded.Memory, model.Memory);
      EXPECT_EQ(loaded.AC, TWord{});
      EXPECT_EQ(loaded.MQ, TWord{});
      EXPECT_EQ(loaded.Cell, 0);
      EXPECT_EQ(loaded.Half, 0);
    }
  }
}

TEST(SymbolicNormalize, CodeIsTidiedWhileNamesAndCommentsStayAsWritten) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {
      {"  loop:   load  m( soma ) # soma dos  elementos  ",
       "loop: LOAD M(soma) # soma dos  elementos"},
      {"\tSoma :\t.WORD\t-5 ;Total", "Soma: .word -5 ;Total"},
      {"a:b:  jump+  m(Fim)", "a: b: JUMP+ M(Fim)"},
      {"jump m( x+1 , 20:39 )", "JUMP M(x+1,20:39)"},
      {"load mq ,m(tab  -  2)", "LOAD MQ,M(tab - 2)"},
      {"load   mq", "LOAD MQ"},
      {"  Halt;fim", "HALT ;fim"},
      {".Org 0x1f", ".org 0x1F"},
      {".org $00a", ".org $00A"},
      {".wfill   10 ,0X0a", ".wfill 10, 0x0A"},
      {".set   Tamanho,5", ".set Tamanho, 5"},
      {".set n   Fim - Inicio", ".set n Fim - Inicio"},
      {".ALIGN 2", ".align 2"},
      {"$00000000ff", "$00000000FF"},
      // Comments keep their letters and blanks, "#" and ";" alike; only the line's end is
      // trimmed.
      {"   # Soma DOS elementos\t ", "# Soma DOS elementos"},
      {"; LOAD m(x)  #  and ; more", "; LOAD m(x)  #  and ; more"},
      {"HALT#\xC3\xA7\xC3\xA3o", "HALT #\xC3\xA7\xC3\xA3o"},
      {"   ", ""},
      {"\xEF\xBB\xBF  halt", "\xEF\xBB\xBFHALT"},
      {"  \xEF\xBB\xBF  halt", "\xEF\xBB\xBFHALT"},
      // What is no instruction or directive keeps its letters, for the student to mend.
      {"lod  m(Soma)", "lod m(Soma)"},
      {".Foo  Bar", ".Foo Bar"},
      // Eleven characters after collapsing, but no data word: still kept as written.
      {"$   $ HLATi    \x12", "$ $ HLATi \x12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(NormalizeSymbolicLine(c.In, true), c.Out);
    EXPECT_EQ(NormalizeSymbolicLine(c.Out, true), c.Out);
  }
  // Past the first line a byte order mark is no mark, and the line keeps it as written.
  EXPECT_EQ(NormalizeSymbolic({"HALT", " \xEF\xBB\xBF  halt"}),
            (TLines{"HALT", "\xEF\xBB\xBF halt"}));
}

// A random program written untidily, as students write: letters in either case, blanks and
// tabs anywhere a blank may stand, comments after the code and on lines of their own.
TLines Untidy(const TLines& lines, std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 99);
  TLines untidy;
  for (const std::string& line : lines) {
    std::string s(static_cast<std::size_t>(pick(random) % 3), pick(random) < 50 ? ' ' : '\t');
    const bool lower = pick(random) < 30;
    for (const char c : line) {
      if (c == ' ') {
        s += pick(random) < 50 ? "  " : "\t ";
      } else if (c == '(' || c == ':') {
        s += c;
        if (pick(random) < 30) s += ' ';
      } else {
        s += lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
      }
    }
    if (pick(random) < 30) s += pick(random) < 50 ? "  # Soma  DOS elementos" : "\t;fim, M(x)";
    untidy.push_back(s);
    if (pick(random) < 10) untidy.push_back("   ; Total: m( a ) ");
  }
  return untidy;
}

TEST(SymbolicNormalize, RandomProgramsTranslateAsBeforeAndNormalizeOnce) {
  std::mt19937 random(2121);
  for (int n = 0; n < 500; ++n) {
    const TLines untidy = Untidy(RandomProgram(random).Lines, random);
    SCOPED_TRACE(JoinLines(untidy));
    const TSymbolicProgram before = TranslateSymbolic(untidy);
    ASSERT_TRUE(before.Correct()) << SymbolicReport(before, TLanguage::English);
    const TLines normalized = NormalizeSymbolic(untidy);
    ASSERT_EQ(normalized.size(), untidy.size());
    EXPECT_EQ(NormalizeSymbolic(normalized), normalized);
    const TSymbolicProgram after = TranslateSymbolic(normalized);
    ASSERT_TRUE(after.Correct()) << SymbolicReport(after, TLanguage::English);
    EXPECT_EQ(after.Memory, before.Memory);
    EXPECT_EQ(after.Notation, before.Notation);  // the start and the labels' comments with it
    ASSERT_EQ(after.Names.size(), before.Names.size());
    for (std::size_t k = 0; k < before.Names.size(); ++k) {
      const TSymbolicName& a = after.Names[k];
      const TSymbolicName& b = before.Names[k];
      EXPECT_EQ(std::tie(a.Name, a.IsLabel, a.Value, a.Half, a.Line),
                std::tie(b.Name, b.IsLabel, b.Value, b.Half, b.Line));
    }
    TIAS fromBefore;
    TIAS fromAfter;
    ASSERT_EQ(LoadProgram(fromBefore, before.Notation).Result, kLoadComplete);
    ASSERT_EQ(LoadProgram(fromAfter, after.Notation).Result, kLoadComplete);
    EXPECT_EQ(std::tie(fromAfter.Cell, fromAfter.Half), std::tie(fromBefore.Cell, fromBefore.Half));
    for (std::size_t k = 0; k < untidy.size(); ++k) {
      const std::size_t comment = untidy[k].find_first_of("#;");
      if (comment == std::string::npos) continue;
      const std::string kept = untidy[k].substr(comment);
      EXPECT_TRUE(normalized[k].ends_with(kept.substr(0, kept.find_last_not_of(" \t") + 1)))
          << normalized[k];
    }
  }
}

TEST(Symbolic, LiveTextMarksAndPlacesASymbolicProgram) {
  TLiveText live;
  live.SetLines({"loop: LSH", "JUMP M(loop)", ".org 4", "x: .word nowhere", "   # a comment"});
  EXPECT_EQ(live.ErrorCount(), 5u);  // as the notation sees it, no line is right
  live.SetSymbolic(true);
  EXPECT_EQ(live.ErrorCount(), 1u);
  EXPECT_TRUE(live.ErrorCode(3) != 0);
  ASSERT_NE(live.SymbolicError(3), nullptr);
  EXPECT_EQ(SymbolicErrorText(*live.SymbolicError(3), TLanguage::English),
            "line 4, column 10: unknown label 'nowhere'");
  const auto gutter = [&] {
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < live.Size(); ++k) texts.push_back(live.Placement().GutterText(k));
    return texts;
  };
  EXPECT_EQ(gutter(), (std::vector<std::string>{"$000:L", "$000:R", "", "$004", ""}));
  EXPECT_EQ(live.Placement().LineOf({4, 1}), 3u);

  live.Replace(3, 1, {"x: .word loop"});
  EXPECT_EQ(live.ErrorCount(), 0u);
  EXPECT_EQ(live.SymbolicError(3), nullptr);
  live.Replace(0, 0, {"HALT"});  // everything moves down one half
  EXPECT_EQ(gutter(), (std::vector<std::string>{"$000:L", "$000:R", "$001:L", "", "$004", ""}));

  live.SetSymbolic(false);
  EXPECT_EQ(live.ErrorCount(), 5u);  // all but HALT
  EXPECT_EQ(live.SymbolicError(4), nullptr);
  EXPECT_EQ(live.Placement().GutterText(4), "$002:L");  // every line an instruction line there
}

}  // namespace
}  // namespace karvel

namespace karvel {
namespace {

// The grid's tooltips and the differences name a word by the first label that stands at it.
TEST(SymbolicWordLabels, TheFirstLabelOfEachWord) {
  const TSymbolicProgram program =
      TranslateSymbolic({".set N 3", "loop: LOAD M(a)", "right: ADD M(b)", "HALT",
                         "a:", "b: .word 1", ".org 0x3FF", "Last: .word N"});
  ASSERT_TRUE(program.Correct());
  const TWordLabels labels = WordLabels(program);
  EXPECT_EQ(labels[0], "loop");  // "right" stands at the same word's right half
  EXPECT_EQ(labels[1], "");
  EXPECT_EQ(labels[2], "a");
  EXPECT_EQ(labels[0x3FF], "Last");
  EXPECT_EQ(LabelledAddress(labels, 2), "a ($002)");
  EXPECT_EQ(LabelledAddress(labels, 3), "$003");
  EXPECT_EQ(LabelledAddress(labels, 0x3FF), "Last ($3FF)");
  EXPECT_EQ(LabelledAddress(labels, 0x400), "$400");
}

// F12 on a name goes to the line that defines it, with the cursor in or just behind the name.
TEST(SymbolicWordLabels, DefinitionLineOfTheNameUnderTheCursor) {
  const std::vector<std::string> lines = {".set N 3", "loop: LOAD M(Count)", "JUMP+ M(loop)",
                                          "HALT # count", "count: .word N"};
  EXPECT_EQ(DefinitionLine(lines, 1, 13), 4u);  // "Count": names compare without letter case
  EXPECT_EQ(DefinitionLine(lines, 1, 18), 4u);  // just behind it
  EXPECT_EQ(DefinitionLine(lines, 2, 9), 1u);
  EXPECT_EQ(DefinitionLine(lines, 1, 0), 1u);            // the definition itself
  EXPECT_EQ(DefinitionLine(lines, 4, 13), 0u);           // a .set name
  EXPECT_EQ(DefinitionLine(lines, 1, 7), std::nullopt);  // LOAD
  EXPECT_EQ(DefinitionLine(lines, 3, 8), std::nullopt);  // in a comment
  EXPECT_EQ(DefinitionLine(lines, 3, 4), std::nullopt);  // a blank
  EXPECT_EQ(DefinitionLine(lines, 9, 0), std::nullopt);
}

// With the cursor on a name, its definition and every use, without letter case, and never
// a mnemonic or a comment that spells it.
TEST(SymbolicWordLabels, TheSpansOfTheNameUnderTheCursor) {
  const std::vector<std::string> lines = {".set N 3",
                                          "loop: LOAD M(Count)   # count down",
                                          "      SUB M(one)",
                                          "      STOR M(count)",
                                          "      JUMP+ M(loop)",
                                          "      HALT ; loop ends",
                                          "count: .word N",
                                          "one:   .word 1",
                                          "ptr: .wfill 2, count+1",
                                          "add: .word 0x1F",
                                          "ADD M(add)"};
  using TSpans = std::vector<TNameSpan>;
  const TSpans count{{6, 0, 5, true}, {1, 13, 5, false}, {3, 13, 5, false}, {8, 15, 5, false}};
  EXPECT_EQ(NameSpans(lines, 3, 14), count);
  EXPECT_EQ(NameSpans(lines, 6, 0), count);   // on the definition
  EXPECT_EQ(NameSpans(lines, 1, 18), count);  // just behind a use
  EXPECT_EQ(NameSpans(lines, 6, 13), (TSpans{{0, 5, 1, true}, {6, 13, 1, false}}));
  EXPECT_EQ(NameSpans(lines, 4, 15), (TSpans{{1, 0, 4, true}, {4, 14, 4, false}}));
  EXPECT_EQ(NameSpans(lines, 10, 7), (TSpans{{9, 0, 3, true}, {10, 6, 3, false}}));
  EXPECT_EQ(NameSpans(lines, 1, 7), TSpans{});   // LOAD
  EXPECT_EQ(NameSpans(lines, 10, 1), TSpans{});  // the mnemonic ADD, though a label is "add"
  EXPECT_EQ(NameSpans(lines, 1, 27), TSpans{});  // "count" in a comment
  EXPECT_EQ(NameSpans(lines, 12, 0), TSpans{});
}

TEST(SymbolicWordLabels, AHoveredNameTellsItsValue) {
  const std::vector<std::string> lines = {".set N -3", "LOAD M(sum)", "sum: .word N"};
  std::array<TWord, kMemorySize> memory{};
  memory[1] = IntToWord(-12);
  EXPECT_EQ(NameTip(*NameAt(lines, 1, 8), memory), "sum ($001) = -12");
  EXPECT_EQ(NameTip(*NameAt(lines, 2, 11), memory), "N = -3");
  EXPECT_FALSE(NameAt(lines, 1, 1));
}

}  // namespace
}  // namespace karvel

namespace karvel {
namespace {

// Each span of a symbolic line as "kind:text", in order.
std::string Spans(std::string_view line) {
  std::vector<TToken> tokens;
  HighlightSymbolicLine(line, tokens);
  static const char* const kKinds[] = {"op", "addr", "data", "state", "note", "error"};
  std::string spans;
  for (const TToken& t : tokens) {
    spans += std::string(spans.empty() ? "" : " ") + kKinds[static_cast<int>(t.Kind)] + ":" +
             std::string(line.substr(t.Start, t.Length));
  }
  return spans;
}

TEST(SymbolicHighlight, LabelsAndAddressesAreAddresses) {
  const struct {
    const char* line;
    const char* spans;
  } cases[] = {
      {"loop: LOAD M(count)  # next", "addr:loop: op:LOAD M( addr:count op:) note:# next"},
      {"  JUMP+ M( loop ,20:39)", "op:JUMP+ M(  addr:loop op: ,20:39)"},
      {"sum: .word table+3 ; the end", "addr:sum: op:.word data:table+3 note:; the end"},
      {".wfill 3, 0x10", "op:.wfill data:3, 0x10"},
      {"a: b:", "addr:a: addr:b:"},
      {"LOAD MQ, M(x)", "op:LOAD MQ, M( addr:x op:)"},
      {"LOAD |M(x)|", "op:LOAD |M( addr:x op:)|"},
      {"RSH", "op:RSH"},
      {"# only a comment  ", "note:# only a comment"},
      {"", ""},
      {"   ", ""},
      {"x:y", "addr:x: op:y"},
  };
  for (const auto& c : cases) EXPECT_EQ(Spans(c.line), c.spans) << c.line;
}

}  // namespace
}  // namespace karvel
