// The panels' texts with the labels of a symbolic program, and without them the notation's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/timeline.h"
#include "text/loader.h"
#include "text/step_text.h"
#include "text/symbolic/labelled_text.h"
#include "text/symbolic/translate.h"
#include "text/trace.h"

namespace karvel {
namespace {

// A symbolic program loaded and run to its end, with the labels the session keeps of it.
struct TRun {
  explicit TRun(const std::vector<std::string>& lines) {
    const TSymbolicProgram program = TranslateSymbolic(lines);
    EXPECT_TRUE(program.Correct());
    Labels = ProgramLabels(program);
    LoadProgram(Machine, program.Notation);
    TErrorCode error = kNoError;
    Machine.Run(error, 100);
  }
  TIAS Machine;
  TProgramLabels Labels;
  TTimeline Timeline{Machine};
};

// Counts down from 2; "minus" stands at a right half, nothing at word 1.
const std::vector<std::string> kCountDown = {
    "loop:  LOAD M(count)", "minus: SUB M(one)", "STOR M(count)", "JUMP +M(loop)", "HALT",
    "count: .word 2",       "one: .word 1"};

TEST(LabelledText, EachFormNamesTheLabelOrIsTheNotationsText) {
  const TProgramLabels labels = ProgramLabels(TranslateSymbolic(kCountDown));
  const TProgramLabels* none = nullptr;
  struct TCase {
    std::string Labelled, Plain;
    const char* ExpectedLabelled;
    const char* ExpectedPlain;
  };
  const TCase cases[] = {
      {LabelledHalf(&labels, 33, 3), LabelledHalf(none, 33, 3), "STOR M(count)", "STOR M($003)"},
      {LabelledHalf(&labels, 15, 0), LabelledHalf(none, 15, 0), "JUMP +M(loop,0:19)",
       "JUMP +M($000,0:19)"},
      {LabelledHalf(&labels, 9, 4), LabelledHalf(none, 9, 4), "LOAD MQ,M(one)", "LOAD MQ,M($004)"},
      // No address to name, no label at the address, or none within memory.
      {LabelledHalf(&labels, 255, 0), LabelledHalf(none, 255, 0), "HALT", "HALT"},
      {LabelledHalf(&labels, 20, 3), LabelledHalf(none, 20, 3), "LSH", "LSH"},
      {LabelledHalf(&labels, 1, 2), LabelledHalf(none, 1, 2), "LOAD M($002)", "LOAD M($002)"},
      {LabelledHalf(&labels, 13, 0x400), LabelledHalf(none, 13, 0x400), "JUMP M($400,0:19)",
       "JUMP M($400,0:19)"},
      // A jump or an address-modify store names the label at its half, else the word's.
      {LabelledHalf(&labels, 14, 0), LabelledHalf(none, 14, 0), "JUMP M(minus,20:39)",
       "JUMP M($000,20:39)"},
      {LabelledHalf(&labels, 19, 0), LabelledHalf(none, 19, 0), "STOR M(minus,28:39)",
       "STOR M($000,28:39)"},
      {LabelledHalf(&labels, 18, 0), LabelledHalf(none, 18, 0), "STOR M(loop,8:19)",
       "STOR M($000,8:19)"},
      {LabelledHalf(&labels, 16, 3), LabelledHalf(none, 16, 3), "JUMP +M(count,20:39)",
       "JUMP +M($003,20:39)"},
      {LabelledHalf(&labels, 5, 0), LabelledHalf(none, 5, 0), "ADD M(loop)", "ADD M($000)"},
      {LabelledMemory(&labels, 1, 4), LabelledMemory(none, 1, 4), "M(one)", "M($004)"},
      {LabelledMemory(&labels, 19, 0), LabelledMemory(none, 19, 0), "M(minus)", "M($000)"},
      {LabelledOperand(&labels, 16, 0), LabelledOperand(none, 16, 0), "minus ($000)", "$000"},
      {LabelledAddress(&labels, 3), LabelledAddress(none, 3), "count ($003)", "$003"},
      {LabelledAddress(&labels, 1), LabelledAddress(none, 1), "$001", "$001"},
      {LabelledOperand(&labels, 1, 0), LabelledOperand(none, 1, 0), "loop ($000)", "$000"},
      {LabelledOperand(&labels, 255, 0), LabelledOperand(none, 255, 0), "$000", "$000"},
      // A position shows the label standing at that very half.
      {LabelledPosition(&labels, 0, 0), LabelledPosition(none, 0, 0), "loop ($000:L)", "$000:L"},
      {LabelledPosition(&labels, 0, 1), LabelledPosition(none, 0, 1), "minus ($000:R)", "$000:R"},
      {LabelledPosition(&labels, 3, 1), LabelledPosition(none, 3, 1), "$003:R", "$003:R"},
      {LabelledPosition(&labels, 1024, 0), LabelledPosition(none, 1024, 0), "END_OF_MEMORY",
       "END_OF_MEMORY"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(c.Labelled, c.ExpectedLabelled);
    EXPECT_EQ(c.Plain, c.ExpectedPlain);
  }
}

TEST(LabelledText, TraceAndWritesRowsNameTheLabels) {
  const TRun run(kCountDown);
  ASSERT_EQ(run.Timeline.Reach(), 13u);
  const auto row = [&run](std::uint32_t step, const TProgramLabels* labels) {
    const TTraceRow r = TraceRowOf(run.Timeline, step, labels);
    return std::vector<std::string>{r.Step, r.Position, r.Instruction, r.AC, r.MQ, r.Change};
  };
  using TTexts = std::vector<std::string>;
  EXPECT_EQ(row(1, &run.Labels),
            (TTexts{"1", "loop ($000:L)", "LOAD M(count)", "0000000002", "0000000000", ""}));
  EXPECT_EQ(row(2, &run.Labels),
            (TTexts{"2", "minus ($000:R)", "SUB M(one)", "0000000001", "0000000000", ""}));
  EXPECT_EQ(row(3, &run.Labels), (TTexts{"3", "$001:L", "STOR M(count)", "0000000001", "0000000000",
                                         "count ($003): 0000000002 -> 0000000001"}));
  EXPECT_EQ(row(4, &run.Labels),
            (TTexts{"4", "$001:R", "JUMP +M(loop,0:19)", "0000000001", "0000000000", ""}));
  // Without labels, the rows of a notation program.
  EXPECT_EQ(row(3, nullptr), (TTexts{"3", "$001:L", "STOR M($003)", "0000000001", "0000000000",
                                     "$003: 0000000002 -> 0000000001"}));
  EXPECT_EQ(row(1, nullptr),
            (TTexts{"1", "$000:L", "LOAD M($003)", "0000000002", "0000000000", ""}));

  const auto write = [&run](std::uint32_t step, std::optional<std::uint16_t> cell, TRegister which,
                            const TProgramLabels* labels) {
    const TWriteRow w = WriteRowOf(run.Timeline, step, cell, which, labels);
    return TTexts{w.Step, w.Position, w.Instruction, w.Change};
  };
  EXPECT_EQ(write(7, 3, TRegister::AC, &run.Labels),
            (TTexts{"7", "$001:L", "STOR M(count)", "0000000001 -> 0000000000"}));
  EXPECT_EQ(write(10, std::nullopt, TRegister::AC, &run.Labels),
            (TTexts{"10", "minus ($000:R)", "SUB M(one)", "0000000000 -> 8000000001"}));
  EXPECT_EQ(write(10, std::nullopt, TRegister::AC, nullptr),
            (TTexts{"10", "$000:R", "SUB M($004)", "0000000000 -> 8000000001"}));
}

TEST(LabelledText, ExplanationsAndCyclesNameTheLabels) {
  const TRun down(kCountDown);
  const auto text = [](const TRun& run, std::uint32_t step, bool cycle,
                       const TProgramLabels* labels) {
    return StepText(run.Timeline.Detail(step), TLanguage::English, cycle, labels);
  };
  EXPECT_EQ(text(down, 3, false, &down.Labels),
            "STOR M(count): M(count) = AC = 1\n"
            "AC = $0000000001; M(count): $0000000002 -> $0000000001\n");
  EXPECT_EQ(text(down, 4, false, &down.Labels),
            "JUMP +M(loop,0:19): AC = 1 is not negative, so jump; next loop ($000:L)\n"
            "AC = $0000000001\n");
  EXPECT_EQ(text(down, 4, false, nullptr),
            "JUMP +M($000,0:19): AC = 1 is not negative, so jump; next $000:L\n"
            "AC = $0000000001\n");
  // HALT's address field is no address: it stays a number.
  EXPECT_EQ(text(down, 13, true, &down.Labels),
            "Fetch\n  MAR <- PC = $002\n  MBR <- M(MAR) = $FF00000000\n"
            "  IBR <- MBR(20:39) = $00000 (EMPTY)\n  IR <- MBR(0:7) = $FF\n"
            "  MAR <- MBR(8:19) = $000\nExecute\n  PC <- $400: the machine halts\n");

  // An address-modify store: the address it writes names its label too.
  const TRun modify({"LOAD M(ptr)", "STOR M(fetch,8:19)", "fetch: LOAD M(0)", "HALT",
                     "ptr: .word data", "data: .word 42"});
  EXPECT_EQ(text(modify, 2, false, &modify.Labels),
            "STOR M(fetch,8:19): the left address of M(fetch) = the low 12 bits of AC = "
            "data ($003)\nAC = $0000000003; M(fetch): $01000FF000 -> $01003FF000\n");
  EXPECT_EQ(text(modify, 2, true, &modify.Labels),
            "Fetch\n  IR <- IBR(0:7) = $12\n  MAR <- IBR(8:19) = fetch ($001)\n"
            "  PC <- PC + 1 = fetch ($001)\nExecute\n  MBR <- M(MAR) = $01000FF000\n"
            "  MBR(8:19) <- AC(28:39) = data ($003)\n  M(MAR) <- MBR = $01003FF000\n");
  EXPECT_EQ(text(modify, 2, true, nullptr),
            "Fetch\n  IR <- IBR(0:7) = $12\n  MAR <- IBR(8:19) = $001\n"
            "  PC <- PC + 1 = $001\nExecute\n  MBR <- M(MAR) = $01000FF000\n"
            "  MBR(8:19) <- AC(28:39) = $003\n  M(MAR) <- MBR = $01003FF000\n");
  // The store changed the next instruction, and the trace names its new address's label.
  EXPECT_EQ(TraceRowOf(modify.Timeline, 3, &modify.Labels).Instruction, "LOAD M(data)");
  // The right instruction, kept in IBR at the fetch, shows its label.
  EXPECT_EQ(text(modify, 1, true, &modify.Labels),
            "Fetch\n  MAR <- PC = $000\n  MBR <- M(MAR) = $0100212001\n"
            "  IBR <- MBR(20:39) = $12001 (STOR M(fetch,8:19))\n  IR <- MBR(0:7) = $01\n"
            "  MAR <- MBR(8:19) = ptr ($002)\nExecute\n  MBR <- M(MAR) = 3 ($0000000003)\n"
            "  AC <- MBR = 3 ($0000000003)\n");
}

}  // namespace
}  // namespace karvel
