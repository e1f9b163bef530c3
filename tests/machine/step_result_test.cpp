// Step and Run as results: how they ended, the error, the position and the steps they made.
#include <gtest/gtest.h>

#include "machine/ias.h"
#include "text/notation.h"

namespace karvel {
namespace {

TEST(StepResult, FailureKeepsThePositionOfTheFailedInstruction) {
  struct TCase {
    const char* Right;
    TErrorCode Error;
  };
  // Opcode 8 has no instruction: "$0800000000" as a word, right half empty.
  for (const TCase c : {TCase{"DIV M($100)", kDivisionByZero},
                        TCase{"LOAD M($400)", kAccessViolation}, TCase{"", kUnknownCommand}}) {
    TIAS m, run;
    if (c.Error == kUnknownCommand) {
      m.Memory[0].Data = {0x00, 0x00, 0x00, 0x80, 0x00};
    } else {
      AssembleHalf(m.Memory[0], c.Right, 1);
    }
    run.Memory[0] = m.Memory[0];
    const TStepResult first = m.Step();
    EXPECT_EQ(first.Outcome, TOutcome::Executed);
    EXPECT_EQ(first.Steps, 1u);
    const TStepResult failed = m.Step();
    EXPECT_EQ(failed.Outcome, TOutcome::Failed);
    EXPECT_EQ(failed.Error, c.Error);
    EXPECT_EQ(failed.Cell, 0);
    EXPECT_EQ(failed.Half, 1);
    EXPECT_EQ(failed.Steps, 1u);

    const TStepResult whole = run.RunFor();
    EXPECT_EQ(whole.Outcome, TOutcome::Failed);
    EXPECT_EQ(whole.Error, c.Error);
    EXPECT_EQ(whole.Cell, 0);
    EXPECT_EQ(whole.Half, 1);
    EXPECT_EQ(whole.Steps, 2u);  // the failed step is recorded too
  }
}

TEST(StepResult, RunCountsItsOwnStepsOnly) {
  TIAS m;
  EXPECT_EQ(m.RunFor(10).Outcome, TOutcome::BudgetSpent);
  const TStepResult rest = m.RunFor();
  EXPECT_EQ(rest.Outcome, TOutcome::Halted);
  EXPECT_EQ(rest.Error, kNoError);
  EXPECT_EQ(rest.Steps, 2038u);
  EXPECT_EQ(rest.Cell, kMemorySize);
  const TStepResult again = m.RunFor();
  EXPECT_EQ(again.Outcome, TOutcome::Halted);
  EXPECT_EQ(again.Steps, 0u);
  EXPECT_EQ(m.Step().Steps, 0u);
}

}  // namespace
}  // namespace karvel
