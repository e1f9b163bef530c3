// The session's effects in order, and its texts, against fixed values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "grading/case_file.h"
#include "grading/grade.h"
#include "machine/word.h"
#include "memory_files.h"
#include "session/breakpoint_rows.h"
#include "session/session.h"
#include "session/tests_view.h"
#include "text/lines.h"

namespace karvel {
namespace {

class SessionTest : public ::testing::Test {
protected:
  void Type(const std::string& text) {
    session_.Perform(TInput::SetText, {0, {}, SplitLines(text)});
  }
  std::vector<TEffectKind> Kinds(const TEffects& effects) {
    std::vector<TEffectKind> kinds;
    for (const TOutput& effect : effects.List) kinds.push_back(effect.Kind);
    return kinds;
  }
  static std::vector<std::string> Boxes(const TEffects& effects) {
    std::vector<std::string> texts;
    for (const TOutput* box : effects.All(TEffectKind::Box)) texts.push_back(box->Text);
    return texts;
  }

  TMemoryFiles files_;
  TSession session_{files_};
};

using enum TEffectKind;

TEST_F(SessionTest, AStepThatHaltsSaysSoAndLeavesNothingToExecute) {
  Type("HALT");
  session_.Perform(TCommand::Load);
  const TEffects effects = session_.Perform(TCommand::Step);
  EXPECT_EQ(Kinds(effects),
            (std::vector{ClearHighlights, Status, ShowMachine, Commands, Status, Box}));
  EXPECT_EQ(Boxes(effects), std::vector<std::string>{"Program was successfully executed"});
  EXPECT_FALSE(session_.Available(TCommand::Step));
  EXPECT_FALSE(session_.Available(TCommand::Run));
  EXPECT_TRUE(session_.Available(TCommand::Undo));
  EXPECT_TRUE(session_.ReadOnly());
  EXPECT_EQ(session_.CurrentLabel(), "$400:L");
  EXPECT_EQ(session_.CurrentCode(), "END_OF_MEMORY");
}

TEST_F(SessionTest, ARunStopsAtABreakpointAfterSlicesAndSelectsItsCell) {
  Type("LOAD M($002)\nADD M($002)\nSTOR M($002)\nJUMP M($000,0:19)\n$0000000001");
  session_.Perform(TCommand::Load);
  session_.Perform(TInput::Cursor, {2});  // STOR M($002), the left half of cell 1
  session_.Perform(TCommand::ToggleBreakpoint);
  EXPECT_EQ(session_.CellMarks(1), kMarkBreakLeft);
  session_.Perform(TCommand::Run);
  EXPECT_TRUE(session_.Running());
  EXPECT_EQ(session_.Status(), "Executing... 0 steps done");
  EXPECT_FALSE(session_.Available(TCommand::Step));
  EXPECT_TRUE(session_.Available(TCommand::Run));  // as Stop
  // One step a slice: the run goes on until the breakpoint, before its third step.
  EXPECT_FALSE(session_.Perform(TInput::Slice, {1}).Has(RunLook));
  EXPECT_EQ(session_.Status(), "Executing... 1 steps done");
  session_.Perform(TInput::Slice, {1});
  const TEffects effects = session_.Perform(TInput::Slice, {1});
  EXPECT_EQ(Kinds(effects),
            (std::vector{RunLook, Status, ShowMachine, Commands, Status, SelectCell, Status}));
  EXPECT_EQ(effects.List[5].Number, 1u);
  EXPECT_FALSE(session_.Running());
  EXPECT_EQ(session_.Status(), "Stopped at breakpoint $001:L");
  EXPECT_EQ(session_.Machine().History.Count(), 2u);
  EXPECT_EQ(session_.RegisterText(TRegister::AC), "00 00 00 00 02");
  EXPECT_TRUE(session_.RegisterChanged(TRegister::AC));
  // Continue runs the instruction at the breakpoint and stops there again a round later.
  session_.Perform(TCommand::Continue);
  session_.Perform(TInput::Slice, {100});
  EXPECT_EQ(session_.Machine().History.Count(), 6u);
  EXPECT_EQ(session_.CellText(2), "00 00 00 00 02");
  EXPECT_EQ(session_.RegisterText(TRegister::AC), "00 00 00 00 04");
}

TEST_F(SessionTest, AFailedRunShowsTheFailureOverTheMachineAndReloadsWhenItIsClosed) {
  Type("LOAD M($003)\nDIV M($004)\nHALT\n$000000000C\n$0000000000");
  session_.Perform(TCommand::Load);
  session_.Perform(TCommand::Run);
  TEffects effects = session_.Perform(TInput::Slice, {1000});
  EXPECT_EQ(Kinds(effects), (std::vector{RunLook, Status, ShowMachine}));
  ASSERT_TRUE(effects.Question);
  EXPECT_EQ(effects.Question->Kind, TAsk::Acknowledge);
  EXPECT_EQ(effects.Question->Box, TBoxKind::Error);
  EXPECT_EQ(effects.Question->Text,
            "Runtime error DIVISION_BY_ZERO has been found in the cell $000:R. The execution "
            "will be terminated!");
  // While the box is up the machine stands at the failed instruction.
  EXPECT_EQ(session_.Machine().History.Count(), 2u);
  effects = session_.Perform(TInput::Answer, {0});
  EXPECT_EQ(Kinds(effects), (std::vector{Loaded, ShowMachine, Commands, Status}));
  EXPECT_EQ(session_.Machine().History.Count(), 0u);
  EXPECT_FALSE(session_.ReadOnly());
}

TEST_F(SessionTest, AFailureBoxLeftOpenStillReloadsBeforeTheNextAction) {
  Type("LOAD M($400)");
  session_.Perform(TCommand::Load);
  EXPECT_TRUE(session_.Perform(TCommand::Step).Question);
  const TEffects effects = session_.Perform(TInput::View, {1});
  EXPECT_EQ(Kinds(effects), (std::vector{Loaded, ShowMachine, Commands, Status, Look}));
  EXPECT_EQ(session_.Machine().History.Count(), 0u);
}

TEST_F(SessionTest, StoppedRunsAndProgressSpeakTheChosenLanguage) {
  Type("JUMP M($000,0:19)");
  session_.Perform(TCommand::Load);
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::Russian)});
  session_.Perform(TCommand::Run);
  EXPECT_EQ(session_.Status(), "Выполнение... сделано шагов: 0");
  session_.Perform(TInput::Slice, {7});
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::Portuguese)});
  EXPECT_EQ(session_.Status(), "Executando... passos executados: 7");
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::English)});
  const TEffects effects = session_.Perform(TInput::Stop);
  EXPECT_TRUE(Boxes(effects).empty());
  EXPECT_EQ(session_.Status(), "Execution stopped. Steps done: 7, current cell $000:L");
}

TEST_F(SessionTest, NewAsksThenSavesAChangedTextUnderTheTxtRuleBeforeEmptyingIt) {
  Type("HALT");
  session_.Perform(TInput::Cursor, {0});
  session_.Perform(TCommand::ToggleBreakpoint);
  TEffects effects = session_.Perform(TCommand::New);
  ASSERT_TRUE(effects.Question);
  EXPECT_EQ(effects.Question->Kind, TAsk::Confirm);
  EXPECT_EQ(effects.Question->Text, "Do you really want to create new text of program?");
  effects = session_.Perform(TInput::Answer, {0});
  ASSERT_TRUE(effects.Question);
  EXPECT_EQ(effects.Question->Kind, TAsk::SaveChanges);
  effects = session_.Perform(TInput::Answer, {0});
  ASSERT_TRUE(effects.Question);
  EXPECT_EQ(effects.Question->Kind, TAsk::SaveName);
  effects = session_.Perform(TInput::Answer, {0, "prog"});
  EXPECT_FALSE(effects.Question);
  EXPECT_EQ(files_.Files["prog.txt"], "HALT\r\n");
  EXPECT_TRUE(session_.Text().Lines().empty());
  EXPECT_FALSE(session_.Text().Modified());
  EXPECT_TRUE(session_.Breakpoints().List().empty());
}

TEST_F(SessionTest, ASaveThatFailsKeepsTheTextAndTheQuestionEndsThere) {
  Type("HALT");
  session_.Perform(TCommand::Open);
  session_.Perform(TInput::Answer, {0});
  const TEffects effects = session_.Perform(TInput::Answer, {0, "bad.txt"});
  EXPECT_EQ(Boxes(effects),
            std::vector<std::string>{"Cannot write file \"bad.txt\": Permission denied"});
  EXPECT_FALSE(effects.Question);
  EXPECT_TRUE(session_.Text().Modified());
  EXPECT_EQ(session_.Text().Lines(), std::vector<std::string>{"HALT"});
}

TEST_F(SessionTest, RunBackwardsStopsAtARightHalfBreakpoint) {
  Type("LOAD M($002)\nADD M($002)\nSTOR M($002)\nJUMP M($000,0:19)\n$0000000001");
  session_.Perform(TCommand::Load);
  for (int i = 0; i < 6; ++i) session_.Perform(TCommand::Step);
  session_.Perform(TInput::Gutter, {1});  // ADD M($002), the right half of cell 0
  EXPECT_EQ(session_.CellMarks(0), kMarkBreakRight);
  const TEffects effects = session_.Perform(TCommand::RunBackwards);
  EXPECT_EQ(session_.Status(), "Run backwards stopped at a breakpoint, after step 5.");
  EXPECT_EQ(session_.CurrentLabel(), "$000:R");
  EXPECT_TRUE(effects.Has(SelectCell));
  EXPECT_TRUE(session_.Available(TCommand::StepForward));
}

TEST_F(SessionTest, TheViewShowsWordsAsChosenAndMarksCodeThatChangedCode) {
  Type("LOAD M($003)\nSTOR M($001,8:19)\nLOAD M($000)\nHALT\n$0000000000\n$00000003FF");
  session_.Perform(TCommand::Load);
  EXPECT_EQ(session_.CurrentCommand(), "LOAD M($003)");
  session_.Perform(TCommand::Step);
  session_.Perform(TCommand::Step);
  // The left address of cell 1 is now $3FF, which the mark says.
  EXPECT_EQ(session_.CellMarks(1), kMarkCurrentLeft | kMarkCodeChanged);
  EXPECT_EQ(session_.CodeChange(1), 2u);
  EXPECT_EQ(session_.CodeChangedTip(2), "Address field changed by STOR M($001,8:19) at step 2");
  EXPECT_TRUE(session_.Changed(1));
  EXPECT_FALSE(session_.Changed(0));
  session_.Perform(TInput::View, {static_cast<int>(TValueView::Instructions)});
  EXPECT_EQ(session_.CellText(1), "LOAD M($3FF) | HALT");
  session_.Perform(TInput::View, {static_cast<int>(TValueView::Decimal)});
  EXPECT_EQ(session_.RegisterText(TRegister::AC), "1023");
  // The zoom goes by its steps and stops at both ends.
  for (int i = 0; i < 6; ++i) session_.Perform(TCommand::ZoomIn);
  EXPECT_EQ(session_.Zoom(), 200);
  EXPECT_FALSE(session_.Perform(TCommand::ZoomIn).Has(Zoom));
  session_.Perform(TCommand::ZoomReset);
  EXPECT_FALSE(session_.Perform(TCommand::ZoomOut).Has(Zoom));
  EXPECT_EQ(session_.Zoom(), 100);
}

// A ".ias" file's text stays as written; it is placed, checked and loaded as its translation,
// and with errors it loads nothing.
TEST_F(SessionTest, ASymbolicTextLoadsAsItsTranslationAndWithErrorsLoadsNothing) {
  files_.Files["sum.IAS"] = "LOAD M(a)\r\nADD M(b)\r\nHALT\r\na: .word 7\r\nb: .word 5\r\n";
  session_.Perform(TInput::OpenFile, {0, "sum.IAS"});
  EXPECT_TRUE(session_.Text().Symbolic());
  EXPECT_EQ(session_.Text().Lines().front(), "LOAD M(a)");
  session_.Perform(TCommand::Load);
  EXPECT_EQ(session_.Machine().Memory[0], BitsToWord(0x0100205003));
  EXPECT_EQ(session_.Machine().Memory[2], IntToWord(7));
  // The gutter's lines are the source's: line 1 is ADD M(b), the right half of cell 0.
  session_.Perform(TInput::Gutter, {1});
  EXPECT_EQ(session_.CellMarks(0), kMarkBreakRight | kMarkCurrentLeft);

  session_.Perform(TInput::SetText, {0, {}, {"LOAD M(nowhere)", "HALT"}});
  const TEffects effects = session_.Perform(TCommand::Load);
  EXPECT_EQ(Kinds(effects), (std::vector{ClearHighlights, Status, Box}));
  EXPECT_EQ(effects.List.back().BoxKind, TBoxKind::Warning);
  EXPECT_EQ(Boxes(effects),
            std::vector<std::string>{"The symbolic program is incorrect - 1 error(s)\n\n"
                                     "line 1, column 8: unknown label 'nowhere'"});
  EXPECT_EQ(session_.Machine().Memory[2], IntToWord(7));

  // Saved as a ".txt" file the same text is the notation again.
  session_.Perform(TCommand::Save);
  session_.Perform(TInput::Answer, {0, "plain.txt"});
  EXPECT_FALSE(session_.Text().Symbolic());
  EXPECT_FALSE(session_.Text().Modified());
}

// Normalize tidies a symbolic program's code and leaves its names and comments as written; the
// notation's text is upper-cased whole, as ever.
TEST_F(SessionTest, NormalizeKeepsASymbolicProgramsNamesAndComments) {
  files_.Files["soma.ias"] = "  soma:  load m(x)   # soma dos elementos\r\nx: .WORD 7 ; Sete\r\n";
  session_.Perform(TInput::OpenFile, {0, "soma.ias"});
  EXPECT_TRUE(session_.Perform(TCommand::Normalize).Has(Text));
  EXPECT_EQ(
      session_.Text().Lines(),
      (std::vector<std::string>{"soma: LOAD M(x) # soma dos elementos", "x: .word 7 ; Sete"}));
  EXPECT_FALSE(session_.Perform(TCommand::Normalize).Has(Text));

  files_.Files["soma.txt"] = "  soma:  load m(x)   # soma dos elementos\r\n";
  session_.Perform(TInput::OpenFile, {0, "soma.txt"});
  session_.Perform(TCommand::Normalize);
  EXPECT_EQ(session_.Text().Lines(),
            std::vector<std::string>{"SOMA: LOAD M(X) # SOMA DOS ELEMENTOS"});
}

// A key typed into the text while steps are recorded changes nothing; the status says why.
TEST_F(SessionTest, TypingIntoTheFrozenTextSaysWhy) {
  Type("NOP\nHALT");
  session_.Perform(TCommand::Load);
  session_.Perform(TCommand::Step);
  ASSERT_TRUE(session_.ReadOnly());
  const TEffects effects = session_.Perform(TInput::TypedReadOnly);
  EXPECT_EQ(Kinds(effects), std::vector{Status});
  EXPECT_EQ(session_.Status(),
            "The text of program cannot be changed while steps are recorded; Reload program (F6) "
            "gives it back.");
}

// The Tests panel's texts: each case as it runs, stopped or with its result; a hidden case
// shows no name, difference or values, and does not load.
TEST_F(SessionTest, TheTestsPanelShowsEachCaseAndTheTotal) {
  TCaseFileParse parse = ParseCaseFile(
      "title = \"Sum\"\n[[case]]\nname = \"five\"\npoints = 2\nexpect = { AC = 5 }\n"
      "[[case]]\nname = \"six\"\nhidden = true\nexpect = { AC = 6 }\n",
      "c.toml", TLanguage::English);
  ASSERT_TRUE(parse.Cases);
  const TCaseFile& cases = *parse.Cases;
  const TTestsView running = TestsView(cases, "c.toml", nullptr, true, TLanguage::English);
  EXPECT_EQ(running.Title, "Sum (c.toml)");
  ASSERT_EQ(running.Rows.size(), 2u);
  EXPECT_EQ(running.Rows[1].Name, "hidden case");
  EXPECT_EQ(running.Rows[0].Result, "running...");
  EXPECT_EQ(running.Rows[0].Points, "2");
  EXPECT_EQ(running.Total, "Running the cases... (Esc stops)");
  EXPECT_EQ(TestsView(cases, "c.toml", nullptr, false, TLanguage::English).Rows[1].Result,
            "stopped");

  const TProgramResult result = TGrader(cases).GradeText({"LOAD M($001)", "HALT", "$0000000005"});
  const TTestsView done = TestsView(cases, "c.toml", &result, false, TLanguage::English);
  const auto row = [](const TCaseRow& r) {
    return r.Name + " | " + r.Result + " | " + r.Points + " | " + r.Difference + " | " +
           (r.Failed ? "failed" : "") + (r.Loadable ? "loadable" : "");
  };
  EXPECT_EQ(row(done.Rows[0]), "five | passed | 2 of 2 points |  | loadable");
  EXPECT_EQ(row(done.Rows[1]), "hidden case | FAILED | 0 of 1 point |  | failed");
  EXPECT_EQ(done.Total,
            "Total: 2 of 3 points; 1 passed, 1 failed\n"
            "Double-click a case to load the program with its values, ready to step.");
  const std::string russian = TestsView(cases, "c.toml", &result, false, TLanguage::Russian).Total;
  EXPECT_EQ(russian.substr(0, russian.find('\n')),
            "Итого — баллы: 2 из 3; пройдено: 1, не пройдено: 1");

  // The session refuses to load the hidden case, as the panel does.
  session_.SetCases(std::make_shared<const TCaseFile>(cases));
  Type("LOAD M($001)\nHALT\n$0000000005");
  EXPECT_TRUE(session_.Perform(TInput::LoadCase, {1}).List.empty());
  EXPECT_FALSE(session_.Perform(TInput::LoadCase, {0}).List.empty());
}

// The breakpoints panel lists the breakpoints, each with its switch, then the watched cells.
TEST(BreakpointRowsTest, BreakpointsThenWatchedCellsInTheLanguage) {
  TBreakpoints breakpoints;
  breakpoints.Toggle({0x00A, 1});
  breakpoints.Toggle({0x002, 0});
  breakpoints.SetEnabled({0x002, 0}, false);
  breakpoints.ToggleWatch(0x3FF);
  const std::vector<TBreakpointRow> rows = BreakpointRows(breakpoints, TLanguage::Russian);
  std::vector<std::string> shown;
  for (const TBreakpointRow& row : rows)
    shown.push_back(row.Text + " " + std::to_string(row.Key) + (row.Breakpoint ? " b" : "") +
                    (row.Enabled ? " on" : ""));
  EXPECT_EQ(shown,
            (std::vector<std::string>{"$002:L 4 b", "$00A:R 21 b on", "$3FF отслеживается 3071"}));
}

// The title names the file without its folders and marks a changed text.
TEST_F(SessionTest, TheTitleNamesTheFileAndMarksAChangedText) {
  EXPECT_EQ(session_.Title(), "Karvel - Emulator of IAS-Computer");
  files_.Files["lab/a b.txt"] = "HALT\n";
  session_.Perform(TInput::OpenFile, {0, "lab/a b.txt"});
  EXPECT_EQ(session_.Title(), "Karvel - Emulator of IAS-Computer - a b.txt");
  Type("NOP");
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::Russian)});
  EXPECT_EQ(session_.Title().substr(session_.Title().find(" - a b.txt")), " - a b.txt [изменён]");
}

// Check syntax and the report panel check the text as its kind says.
TEST_F(SessionTest, TheCheckOfTheTextFollowsItsKind) {
  Type("a: LOAD M(a)");
  const TTextCheck notation = session_.Checked();
  ASSERT_TRUE(std::holds_alternative<TCheckReport>(notation));
  EXPECT_FALSE(std::get<TCheckReport>(notation).Correct());
  files_.Files["a.ias"] = "a: LOAD M(a)\r\n";
  session_.Perform(TInput::OpenFile, {0, "a.ias"});
  const TTextCheck symbolic = session_.Checked();
  ASSERT_TRUE(std::holds_alternative<TSymbolicProgram>(symbolic));
  EXPECT_TRUE(std::get<TSymbolicProgram>(symbolic).Correct());
}

// While Run tests grades on the front end's thread, the text and the machine stay as they are,
// as during Execute, and Execute waits; after it, the commands are the machine's again.
TEST_F(SessionTest, WhileTheCasesRunTheTextAndTheMachineStayAndExecuteWaits) {
  Type("HALT");
  session_.Perform(TCommand::Load);
  EXPECT_EQ(Kinds(session_.Perform(TInput::Testing, {1})), std::vector{Commands});
  for (const TCommand command : {TCommand::Run, TCommand::Step, TCommand::Load, TCommand::Open,
                                 TCommand::RunTests, TCommand::Paste})
    EXPECT_FALSE(session_.Available(command)) << static_cast<int>(command);
  EXPECT_TRUE(session_.Available(TCommand::ShowTrace));
  EXPECT_TRUE(session_.ReadOnly());
  session_.Perform(TCommand::Run);
  EXPECT_FALSE(session_.Running());
  session_.Perform(TInput::SetText, {0, {}, {"NOP"}});
  EXPECT_EQ(session_.Text().Lines(), std::vector<std::string>{"HALT"});
  EXPECT_EQ(Kinds(session_.Perform(TInput::Testing, {0})), (std::vector{Commands, Status}));
  EXPECT_TRUE(session_.Available(TCommand::Run));
  EXPECT_FALSE(session_.ReadOnly());
}

// Run tests grades the session's text as its kind says, and a chosen case loads as the grader
// puts it in: the program, then the case's values; the status names them in the file's forms.
TEST_F(SessionTest, ACaseLoadsWithItsValuesAndTheStatusNamesThem) {
  TCaseFileParse parse = ParseCaseFile(
      "[[case]]\nname = \"a %2 b\"\n"
      "set = { position = \"$001R\", AC = 20, \"$003\" = -4, \"$002\" = \"$00000000FF\" }\n"
      "[[case]]\nname = \"bare\"\n"
      "[[case]]\nname = \"labelled\"\nset = { b = 9 }\n",
      "c.toml", TLanguage::English);
  ASSERT_TRUE(parse.Cases);
  const auto cases = std::make_shared<const TCaseFile>(std::move(*parse.Cases));
  // Nothing to load before a Run tests.
  EXPECT_TRUE(session_.Perform(TInput::LoadCase, {0}).List.empty());
  session_.SetCases(cases);

  Type("LOAD M($002)\nHALT\n$0000000007\n$0000000001");
  EXPECT_EQ(session_.Tested().Lines, session_.Text().Lines());
  EXPECT_FALSE(session_.Tested().Symbolic);
  TEffects effects = session_.Perform(TInput::LoadCase, {0});
  EXPECT_EQ(Kinds(effects), (std::vector{ShowMachine, Commands, Status, Status}));
  EXPECT_EQ(session_.Status(),
            "Case \"a %2 b\" loaded: M($002) = $00000000FF, M($003) = -4, AC = 20, "
            "start at $001:R.");
  const TIAS& m = session_.Machine();
  EXPECT_EQ(m.Memory[2], IntToWord(255));
  EXPECT_EQ(m.Memory[3], IntToWord(-4));
  EXPECT_EQ(m.AC, IntToWord(20));
  EXPECT_EQ(m.Cell, 1);
  EXPECT_EQ(m.Half, 1);
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::Russian)});
  session_.Perform(TInput::LoadCase, {1});
  EXPECT_EQ(session_.Status(), "Загружен тест «bare»: он не задаёт значений.");
  EXPECT_EQ(m.Memory[2], IntToWord(1));
  EXPECT_EQ(m.Cell, 0);
  EXPECT_TRUE(session_.Perform(TInput::LoadCase, {3}).List.empty());
  EXPECT_TRUE(session_.Perform(TInput::LoadCase, {-1}).List.empty());

  // A symbolic program's labels name the cells; with errors it loads nothing.
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::English)});
  files_.Files["sum.ias"] = "LOAD M(a)\r\nADD M(b)\r\nHALT\r\na: .word 7\r\nb: .word 5\r\n";
  session_.Perform(TInput::OpenFile, {0, "sum.ias"});
  EXPECT_TRUE(session_.Tested().Symbolic);
  EXPECT_EQ(session_.Tested().Lines.front(), "LOAD M(a)");
  session_.Perform(TInput::LoadCase, {2});
  EXPECT_EQ(m.Memory[0], BitsToWord(0x0100205003));
  EXPECT_EQ(m.Memory[3], IntToWord(9));
  EXPECT_EQ(session_.Status(), "Case \"labelled\" loaded: M($003) = 9.");
  // The panels name the case's program by its labels, as after Load to memory.
  EXPECT_EQ(session_.WriteTargetName(3, TRegister::AC), "b ($003)");
  session_.Perform(TInput::SetText, {0, {}, {"LOAD M(nowhere)", "HALT"}});
  effects = session_.Perform(TInput::LoadCase, {2});
  EXPECT_EQ(Kinds(effects), std::vector{Box});
  EXPECT_EQ(effects.List.back().BoxKind, TBoxKind::Warning);
  EXPECT_EQ(Boxes(effects),
            std::vector<std::string>{"The symbolic program is incorrect - 1 error(s)\n\n"
                                     "line 1, column 8: unknown label 'nowhere'"});
  EXPECT_EQ(m.Memory[3], IntToWord(9));
}

// The panels of time travel name the labels of the symbolic program loaded, and only of it.
TEST_F(SessionTest, TheLabelsOfTheSymbolicProgramLoadedNameItsWordsInThePanels) {
  files_.Files["down.ias"] =
      "loop: LOAD M(count)\nSUB M(one)\nSTOR M(count)\nJUMP +M(loop)\nHALT\n"
      "count: .word 2\none: .word 1\n";
  session_.Perform(TInput::OpenFile, {0, "down.ias"});
  EXPECT_EQ(session_.Labels(), nullptr);  // opened, not loaded
  session_.Perform(TCommand::Load);
  ASSERT_NE(session_.Labels(), nullptr);
  EXPECT_EQ(session_.StepText(false), "");
  for (int k = 0; k < 3; ++k) session_.Perform(TCommand::Step);
  const TTraceRow row = session_.TraceRow(3);
  EXPECT_EQ(row.Instruction, "STOR M(count)");
  EXPECT_EQ(row.Change, "count ($003): 0000000002 -> 0000000001");
  EXPECT_EQ(session_.TraceRow(1).Position, "loop ($000:L)");
  EXPECT_EQ(session_.StepText(false),
            "STOR M(count): M(count) = AC = 1\n"
            "AC = $0000000001; M(count): $0000000002 -> $0000000001\n");
  EXPECT_EQ(session_.WriteRow(3, 3, TRegister::AC).Instruction, "STOR M(count)");
  EXPECT_EQ(session_.WriteTargetName(3, TRegister::AC), "count ($003)");
  EXPECT_EQ(session_.WriteTargetName(std::nullopt, TRegister::MQ), "MQ");

  // Who wrote, from the grid's menu: its item and its status name the label.
  TEffects effects = session_.Perform(TInput::GridMenu, {3});
  ASSERT_TRUE(effects.Question);
  EXPECT_EQ(effects.Question->Choices.back(), "Who wrote count ($003)?");
  effects = session_.Perform(TInput::GridMenu, {0});
  ASSERT_TRUE(effects.Question);
  EXPECT_EQ(effects.Question->Choices,
            (std::vector<std::string>{"Breakpoint at loop ($000:L)", "Breakpoint at $000:R",
                                      "Watch cell loop ($000)", "Who wrote loop ($000)?"}));
  session_.Perform(TInput::Answer, {-1});
  session_.Perform(TInput::GridMenu, {4});
  effects = session_.Perform(TInput::Answer, {3});
  EXPECT_EQ(session_.Status(), "No executed step wrote one ($004).");
  effects = session_.Perform(TInput::GridMenu, {3});
  effects = session_.Perform(TInput::Answer, {3});
  ASSERT_TRUE(effects.Has(Panel));
  EXPECT_EQ(session_.Timeline().Now(), 3u);

  // The breakpoints panel's rows name them as well.
  TBreakpoints marks;
  marks.Toggle({0, 0});
  marks.Toggle({1, 1});
  marks.ToggleWatch(3);
  std::vector<std::string> rows;
  for (const TBreakpointRow& mark :
       BreakpointRows(marks, TLanguage::English, session_.Labels().get()))
    rows.push_back(mark.Text);
  EXPECT_EQ(rows, (std::vector<std::string>{"loop ($000:L)", "$001:R", "count ($003) watched"}));

  // A notation program loaded has no labels: the same words show their addresses again.
  files_.Files["down.txt"] = "LOAD M($003)\nHALT\n";
  session_.Perform(TInput::OpenFile, {0, "down.txt"});
  ASSERT_FALSE(session_.Text().Symbolic());
  session_.Perform(TCommand::Reset);
  EXPECT_EQ(session_.Labels(), nullptr);
  session_.Perform(TCommand::Step);
  EXPECT_EQ(session_.TraceRow(1).Instruction, "LOAD M($003)");
  EXPECT_EQ(session_.TraceRow(1).Position, "$000:L");
  EXPECT_EQ(session_.WriteTargetName(3, TRegister::AC), "$003");
}

// A memory map opens as a new notation text of its words, named after it and not saved, and
// is loaded; its text is karvel-run --export notation's of the same map.
TEST_F(SessionTest, AMemoryMapOpensAsANewNotationTextAndLoads) {
  files_.Files["sum.map"] =
      "# a + b\r\n000 01 002 05 003\r\n001 21 004 FF 000\r\n002 00 000 00 007\r\n"
      "003 80 000 00 005\r\n";
  const TEffects effects = session_.Perform(TInput::OpenFile, {0, "sum.map"});
  EXPECT_FALSE(effects.Question);
  EXPECT_EQ(Kinds(effects), (std::vector{Text, Title, Loaded, ShowMachine, Commands, Status}));
  EXPECT_EQ(session_.Text().Lines(),
            (std::vector<std::string>{"$0100205003", "$21004FF000", "$0000000007", "$8000000005"}));
  EXPECT_EQ(session_.Text().FileName(), "sum.txt");
  EXPECT_TRUE(session_.Text().Modified());
  EXPECT_FALSE(session_.Text().Symbolic());
  EXPECT_EQ(session_.Machine().Memory[1], BitsToWord(0x21004FF000));
  EXPECT_EQ(session_.Labels(), nullptr);
  session_.Perform(TCommand::Run);
  session_.Perform(TInput::Slice, {100});
  EXPECT_EQ(session_.Machine().Memory[4], IntToWord(2));
  // Not saved: leaving asks first.
  EXPECT_EQ(session_.Perform(TInput::Close).Question->Kind, TAsk::SaveChanges);
}

// Words with the course's opcode 8 for SUB |M(X)|: the question lists them as they read
// renumbered; Yes renumbers them to 17, No keeps the words.
TEST_F(SessionTest, AMapWithTheCoursesOpcode8AsksWhetherToRenumberIt) {
  files_.Files["sub.HEX"] = "000 01 005 08 006\n001 08 007 FF 000\n005 00 000 00 009\n";
  struct TCase {
    TLanguage Language;
    std::int64_t Answer;
    const char* Question;
    std::uint64_t Word0, Word1;
  };
  const TCase cases[] = {
      {TLanguage::English, 0,
       "2 half(s) of the memory map hold opcode 8, the course's SUB |M(X)|, which this machine "
       "numbers 17 (it has no opcode 8):\n$000:R SUB |M($006)|\n$001:L SUB |M($007)|\n\n"
       "Renumber them to 17? No keeps the words as they are.",
       0x0100511006, 0x11007FF000},
      {TLanguage::English, 1, nullptr, 0x0100508006, 0x08007FF000},
      {TLanguage::Russian, 0,
       "В 2 полуслов(ах) карты памяти код 8 — SUB |M(X)| курса; у этой машины это 17 (кода 8 "
       "у неё нет):\n$000:R SUB |M($006)|\n$001:L SUB |M($007)|\n\nПеренумеровать их на 17? "
       "«Нет» оставляет слова как есть.",
       0x0100511006, 0x11007FF000},
      {TLanguage::Portuguese, 1,
       "2 meia(s)-palavra(s) do mapa de memória têm o código 8, o SUB |M(X)| do curso, que esta "
       "máquina numera 17 (ela não tem o código 8):\n$000:R SUB |M($006)|\n$001:L SUB "
       "|M($007)|\n\nRenumerar para 17? \"Não\" mantém as palavras como estão.",
       0x0100508006, 0x08007FF000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Answer);
    session_.Perform(TInput::Language, {static_cast<std::int64_t>(c.Language)});
    session_.Perform(TInput::SetText, {0, {}, {"HALT"}});
    TEffects effects = session_.Perform(TInput::OpenFile, {0, "sub.HEX"});
    ASSERT_TRUE(effects.Question);
    EXPECT_EQ(effects.Question->Kind, TAsk::Confirm);
    if (c.Question != nullptr) {
      EXPECT_EQ(effects.Question->Text, c.Question);
    }
    // Nothing changes until the answer.
    EXPECT_EQ(Kinds(effects), std::vector<TEffectKind>{});
    EXPECT_EQ(session_.Text().Lines(), std::vector<std::string>{"HALT"});
    effects = session_.Perform(TInput::Answer, {c.Answer});
    EXPECT_TRUE(effects.Has(Loaded));
    EXPECT_EQ(session_.Text().FileName(), "sub.txt");
    EXPECT_EQ(session_.Machine().Memory[0], BitsToWord(c.Word0));
    EXPECT_EQ(session_.Machine().Memory[1], BitsToWord(c.Word1));
    EXPECT_EQ(session_.Text().Lines()[0],
              "$" + std::string(c.Answer == 0 ? "0100511006" : "0100508006"));
    EXPECT_EQ(session_.Text().Lines().size(), 6u);
  }
}

// A faulty map, or one that cannot be read, opens nothing and says why.
TEST_F(SessionTest, AFaultyMapOpensNothing) {
  std::string junk;
  for (int k = 0; k < 12; ++k) junk += "line\n";
  files_.Files["bad.map"] = "000 01 002 05 003\nnonsense\n400 00 000 00 001\n";
  files_.Files["junk.map"] = junk;
  struct TCase {
    const char* File;
    TBoxKind Kind;
    const char* Box;
  };
  const TCase cases[] = {
      {"bad.map", TBoxKind::Warning,
       "The memory map is incorrect - 2 error(s)\n\n"
       "line 2 is not a word of a memory map: 'nonsense'\nline 3: word $400 is beyond $3FF"},
      {"junk.map", TBoxKind::Warning,
       "The memory map is incorrect - 12 error(s)\n\n"
       "line 1 is not a word of a memory map: 'line'\nline 2 is not a word of a memory map: "
       "'line'\nline 3 is not a word of a memory map: 'line'\nline 4 is not a word of a memory "
       "map: 'line'\nline 5 is not a word of a memory map: 'line'\nline 6 is not a word of a "
       "memory map: 'line'\nline 7 is not a word of a memory map: 'line'\nline 8 is not a word "
       "of a memory map: 'line'\nline 9 is not a word of a memory map: 'line'\nline 10 is not a "
       "word of a memory map: 'line'\n... and 2 more"},
      {"gone.map", TBoxKind::Error, "Cannot open file \"gone.map\": No such file or directory"},
      // A line is quoted as UTF-8 when it is that, else as Windows-1251, as karvel-run does.
      {"utf8.map", TBoxKind::Warning,
       "The memory map is incorrect - 1 error(s)\n\n"
       "line 2 is not a word of a memory map: 'soma a\xC3\xA7\xC3\xA3o'"},
      {"cp1251.map", TBoxKind::Warning,
       "The memory map is incorrect - 1 error(s)\n\n"
       "line 1 is not a word of a memory map: 'foo \xD0\xB0\xD0\xB1'"},
  };
  files_.Files["utf8.map"] = "000 01 002 05 003\nsoma a\xC3\xA7\xC3\xA3o\n";
  files_.Files["cp1251.map"] = "foo \xE0\xE1\n";
  session_.Perform(TInput::SetText, {0, {}, {"HALT"}});
  session_.Perform(TCommand::Load);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    // Through File > Open's questions: the changed text is kept unsaved, then the name.
    ASSERT_EQ(session_.Perform(TCommand::Open).Question->Kind, TAsk::SaveChanges);
    ASSERT_EQ(session_.Perform(TInput::Answer, {1}).Question->Kind, TAsk::OpenName);
    const TEffects effects = session_.Perform(TInput::Answer, {0, c.File});
    EXPECT_EQ(Kinds(effects), std::vector{Box});
    EXPECT_EQ(effects.List.back().BoxKind, c.Kind);
    EXPECT_EQ(Boxes(effects), std::vector<std::string>{c.Box});
    EXPECT_EQ(session_.Text().Lines(), std::vector<std::string>{"HALT"});
    EXPECT_EQ(session_.Machine().Memory[0], BitsToWord(0xFF00000000));
  }
}

// The expected files are karvel-run --export notation and --export map of the same program.
TEST_F(SessionTest, ExportsWriteTheNotationAndTheMapTheRunnerPrints) {
  files_.Files["sum.ias"] =
      "LOAD M(a)\r\nADD M(b)\r\nSTOR M(sum)\r\nHALT\r\n"
      "a: .word 7\r\nb: .word -5\r\nsum: .word 0\r\n";
  const std::string notation =
      "LOAD M($002)\r\nADD M($003)\r\nSTOR M($004)\r\nHALT\r\n; a:\r\n$0000000007\r\n"
      "; b:\r\n$8000000005\r\n; sum:\r\n$0000000000\r\n";
  files_.Files["sum.txt"] = "stale";  // the first export replaces it
  const std::string map =
      "000 01 002 05 003\r\n001 21 004 FF 000\r\n002 00 000 00 007\r\n003 80 000 00 005\r\n";
  struct TCase {
    const char* Source;  // opened before the export
    TCommand Command;
    const char* Name;     // answered to the save-name question
    const char* Written;  // the file it writes
    const std::string& Expected;
  };
  // The exported notation, opened as a text, exports as itself and fills the same memory; a
  // name the runner reads as a map keeps its extension.
  const TCase cases[] = {
      {"sum.ias", TCommand::ExportNotation, "sum", "sum.txt", notation},
      {"sum.ias", TCommand::ExportMap, "sum", "sum.map", map},
      {"sum.ias", TCommand::ExportMap, "sum.hex", "sum.hex", map},
      {"sum.ias", TCommand::ExportMap, "PROG.MAP", "PROG.MAP", map},
      {"sum.ias", TCommand::ExportMap, "sum.map.txt", "sum.map.txt.map", map},
      {"sum.txt", TCommand::ExportNotation, "again.txt", "again.txt", notation},
      {"sum.txt", TCommand::ExportMap, "again", "again.map", map},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Written);
    session_.Perform(TInput::OpenFile, {0, c.Source});
    const TEffects effects = session_.Perform(c.Command);
    ASSERT_TRUE(effects.Question);
    EXPECT_EQ(effects.Question->Kind, TAsk::SaveName);
    session_.Perform(TInput::Answer, {0, c.Name});
    EXPECT_EQ(files_.Files[c.Written], c.Expected);
    // Exporting leaves the text, its name and the machine as they were.
    EXPECT_EQ(session_.Text().Symbolic(), std::string(c.Source) == "sum.ias");
    EXPECT_FALSE(session_.Text().Modified());
    EXPECT_EQ(session_.Machine().History.Count(), 0u);
    EXPECT_EQ(session_.Machine().Memory[0], TWord{});
  }

  // A cancelled name writes nothing.
  const std::size_t files = files_.Files.size();
  session_.Perform(TCommand::ExportMap);
  EXPECT_FALSE(session_.Perform(TInput::Answer, {0, ""}).Question);
  EXPECT_EQ(files_.Files.size(), files);
}

TEST_F(SessionTest, AFaultyTextExportsNothingAndShowsItsReportAsCheckDoes) {
  struct TCase {
    const char* File;
    const char* Text;
  };
  const TCase cases[] = {
      {"bad.ias", "LOAD M(nowhere)\r\nHALT\r\n"},
      {"bad.txt", "LOAD M(\r\nHALT\r\n"},
  };
  const std::vector<TPanel> checkReport{TPanel::CheckReport};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    files_.Files[c.File] = c.Text;
    session_.Perform(TInput::OpenFile, {0, c.File});
    const TEffects check = session_.Perform(TCommand::Check);
    const std::size_t files = files_.Files.size();
    for (const TCommand command : {TCommand::ExportNotation, TCommand::ExportMap}) {
      const TEffects effects = session_.Perform(command);
      EXPECT_FALSE(effects.Question);
      EXPECT_EQ(Kinds(effects), Kinds(check));
      std::vector<TPanel> panels;
      for (const TOutput* panel : effects.All(Panel)) panels.push_back(panel->Panel);
      EXPECT_EQ(panels, checkReport);
    }
    EXPECT_EQ(files_.Files.size(), files);
  }
}

// The notation goes out line for line, so a character Windows-1251 cannot hold stops it; the map
// holds only words and goes out.
TEST_F(SessionTest, AnUnmappableLineStopsTheNotationExportOnly) {
  session_.Perform(TInput::SetText, {2, {}, {"HALT", "; ?"}});
  TEffects effects = session_.Perform(TCommand::ExportNotation);
  EXPECT_FALSE(effects.Question);
  EXPECT_EQ(Boxes(effects),
            std::vector<std::string>{
                "Line 2 holds characters that cannot be written in the Windows-1251 code page. "
                "The text of program has not been exported: replace those characters first."});
  session_.Perform(TCommand::ExportMap);
  session_.Perform(TInput::Answer, {0, "halt"});
  EXPECT_EQ(files_.Files["halt.map"], "000 FF 000 00 000\r\n");
  EXPECT_EQ(files_.Files.count("halt.txt"), 0u);
}

// A ".ias" file with bytes that are not UTF-8 keeps its UTF-8 characters, reads each other byte
// as its Windows-1251 letter and says so; the text counts as changed until Save writes UTF-8.
TEST_F(SessionTest, BytesNotUtf8InASymbolicProgramAreReadAsWindows1251AndTold) {
  struct TCase {
    const char* File;
    std::string Bytes;
    std::vector<std::string> Lines;
    std::string Box;
    std::string Saved;
  };
  const TCase cases[] = {
      // UTF-8 with one stray no-break space of Windows-1251 in a comment.
      {"mix.ias",
       "LOAD M(a) # soma a\xC3\xA7\xC3\xA3o\nHALT\na: .word 3 # \xA0"
       "fim\n",
       {"LOAD M(a) # soma a\xC3\xA7\xC3\xA3o", "HALT",
        "a: .word 3 # \xC2\xA0"
        "fim"},
       "The file \"mix.ias\" is not all UTF-8: line 3 is the first with bytes that are not, and "
       "they were read as Windows-1251 letters. The text counts as changed, so that Save writes "
       "it as UTF-8.",
       "LOAD M(a) # soma a\xC3\xA7\xC3\xA3o\r\nHALT\r\na: .word 3 # \xC2\xA0"
       "fim\r\n"},
      // Latin-1 "ação" is no UTF-8 at all: its bytes are the Cyrillic letters "зг".
      {"l1.ias",
       "HALT\r\nLOAD M(a) # soma a\xE7\xE3o\r\na: .word 3\r\n",
       {"HALT", "LOAD M(a) # soma a\xD0\xB7\xD0\xB3o", "a: .word 3"},
       "The file \"l1.ias\" is not all UTF-8: line 2 is the first with bytes that are not, and "
       "they were read as Windows-1251 letters. The text counts as changed, so that Save writes "
       "it as UTF-8.",
       "HALT\r\nLOAD M(a) # soma a\xD0\xB7\xD0\xB3o\r\na: .word 3\r\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    files_.Files[c.File] = c.Bytes;
    const TEffects effects = session_.Perform(TInput::OpenFile, {0, c.File});
    EXPECT_EQ(Boxes(effects), std::vector<std::string>{c.Box});
    EXPECT_EQ(effects.All(Box).back()->BoxKind, TBoxKind::Warning);
    EXPECT_EQ(session_.Text().Lines(), c.Lines);
    EXPECT_TRUE(session_.Text().Modified());
    session_.Perform(TCommand::Save);
    session_.Perform(TInput::Answer, {0, c.File});
    EXPECT_EQ(files_.Files[c.File], c.Saved);
    EXPECT_FALSE(session_.Text().Modified());
    // Opened again, the file is UTF-8 and opens without a word.
    EXPECT_TRUE(Boxes(session_.Perform(TInput::OpenFile, {0, c.File})).empty());
  }

  // A notation text is Windows-1251 through and through, and nothing is told.
  files_.Files["old.txt"] = "HALT ; \xE0\n";
  EXPECT_TRUE(Boxes(session_.Perform(TInput::OpenFile, {0, "old.txt"})).empty());
  EXPECT_FALSE(session_.Text().Modified());

  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::Portuguese)});
  files_.Files["pt.ias"] = "HALT ; \xE0\n";
  EXPECT_EQ(Boxes(session_.Perform(TInput::OpenFile, {0, "pt.ias"})),
            std::vector<std::string>{
                "O arquivo \"pt.ias\" não está todo em UTF-8: a linha 1 é a primeira com bytes "
                "fora do UTF-8, que foram lidos como letras Windows-1251. O texto conta como "
                "modificado, para que Salvar o grave em UTF-8."});
}

// A symbolic program's file is UTF-8 and the notation's Windows-1251: the text takes the
// encoding of the name it is saved under, and Windows-1251 refuses what it cannot hold.
TEST_F(SessionTest, SaveWritesASymbolicProgramAsUtf8AndTheNotationAsWindows1251) {
  const std::string kAcao = "soma: ; a\xC3\xA7\xC3\xA3o\r\n";  // "soma: ; ação", UTF-8
  files_.Files["soma.ias"] = kAcao;
  session_.Perform(TInput::OpenFile, {0, "soma.ias"});
  EXPECT_EQ(session_.Text().Lines(), std::vector<std::string>{"soma: ; a\xC3\xA7\xC3\xA3o"});
  EXPECT_TRUE(session_.Perform(TCommand::Save).Question);
  session_.Perform(TInput::Answer, {0, "again.ias"});
  EXPECT_EQ(files_.Files["again.ias"], kAcao);
  EXPECT_FALSE(session_.Text().Modified());

  const std::string kRefused =
      "Line 1 holds characters that cannot be written in the Windows-1251 code page. The text of "
      "program has not been saved: replace those characters, or save the text as a symbolic "
      "program (.ias, UTF-8), which can hold them.";
  // As the notation it cannot be written, and stays the symbolic program it was.
  session_.Perform(TCommand::Save);
  TEffects effects = session_.Perform(TInput::Answer, {0, "soma.txt"});
  EXPECT_EQ(Boxes(effects), std::vector<std::string>{kRefused});
  EXPECT_FALSE(effects.Question);
  EXPECT_EQ(files_.Files.count("soma.txt"), 0u);
  EXPECT_TRUE(session_.Text().Symbolic());
  EXPECT_EQ(session_.Text().FileName(), "again.ias");

  struct TCase {
    const char* Name;     // answered to Save's question
    const char* Written;  // the file it writes
    const char* Bytes;    // what the file holds
    bool Symbolic;        // the text afterwards
  };
  // "; Ж" goes from the notation to a symbolic program and back; a name in capitals is one too.
  const TCase cases[] = {
      {"zh.ias", "zh.ias", "; \xD0\x96\r\n", true},
      {"zh.txt", "zh.txt", "; \xC6\r\n", false},
      {"ZH.IAS", "ZH.IAS", "; \xD0\x96\r\n", true},
      {"zh.ias.txt", "zh.ias.txt", "; \xC6\r\n", false},
  };
  files_.Files["zh0.txt"] = "; \xC6\r\n";
  session_.Perform(TInput::OpenFile, {0, "zh0.txt"});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    session_.Perform(TCommand::Save);
    session_.Perform(TInput::Answer, {0, c.Name});
    EXPECT_EQ(files_.Files[c.Written], c.Bytes);
    EXPECT_EQ(session_.Text().Symbolic(), c.Symbolic);
    EXPECT_FALSE(session_.Text().Modified());
    EXPECT_EQ(JoinLines(session_.Text().Lines()), c.Bytes);
  }

  // A notation text that lost "ç" to Windows-1251 keeps it in the editor's text, which a
  // symbolic program's file holds, and is refused as the notation.
  session_.Perform(TInput::SetText, {1, "a\xC3\xA7\nHALT\n", {"a?", "HALT"}});
  session_.Perform(TCommand::Save);
  EXPECT_EQ(Boxes(session_.Perform(TInput::Answer, {0, "c.txt"})),
            std::vector<std::string>{kRefused});
  EXPECT_TRUE(session_.Text().Modified());
  session_.Perform(TCommand::Save);
  session_.Perform(TInput::Answer, {0, "c.ias"});
  EXPECT_EQ(files_.Files["c.ias"], "a\xC3\xA7\r\nHALT\r\n");
  EXPECT_TRUE(session_.Text().Symbolic());
  EXPECT_FALSE(session_.Text().Modified());
  EXPECT_EQ(session_.Text().Lines().front(), "a\xC3\xA7");

  // A ".ias" file that is not UTF-8 was written in Windows-1251, and is read so.
  files_.Files["old.ias"] = "HALT ; \xC6\r\n";
  session_.Perform(TInput::OpenFile, {0, "old.ias"});
  EXPECT_EQ(session_.Text().Lines().front(), "HALT ; \xD0\x96");
}

// The report quotes a symbolic program's own characters, and its columns count them.
TEST_F(SessionTest, ASymbolicReportQuotesUtf8AndCountsColumnsInCharacters) {
  // After a byte order mark, as editors on Windows begin UTF-8 files.
  files_.Files["bad.ias"] = "\xEF\xBB\xBFLOAD M(nowhere)\r\n.word \xC3\xA7\r\n";
  session_.Perform(TInput::OpenFile, {0, "bad.ias"});
  EXPECT_EQ(Boxes(session_.Perform(TCommand::Load)),
            std::vector<std::string>{"The symbolic program is incorrect - 2 error(s)\n\n"
                                     "line 1, column 8: unknown label 'nowhere'\n"
                                     "line 2, column 7: bad argument '\xC3\xA7'"});
}

// A symbolic program's comments go into its notation; what Windows-1251 cannot hold in them is
// written as "?" and named once the file is written.
TEST_F(SessionTest, ExportingASymbolicProgramReplacesWhatItsCommentsCannotHold) {
  files_.Files["soma.ias"] = "soma: HALT ; a\xC3\xA7\xC3\xA3o\r\n; \xD0\x96\r\n";
  session_.Perform(TInput::OpenFile, {0, "soma.ias"});
  EXPECT_TRUE(Boxes(session_.Perform(TCommand::ExportNotation)).empty());
  const TEffects effects = session_.Perform(TInput::Answer, {0, "soma"});
  EXPECT_EQ(files_.Files["soma.txt"], "; a??o\r\n; soma:\r\nHALT\r\n; \xC6\r\n");
  EXPECT_EQ(Boxes(effects),
            std::vector<std::string>{"Lines whose comments hold characters that cannot be "
                                     "written in the Windows-1251 code page: 1; each such "
                                     "character was written as \"?\"."});
  EXPECT_EQ(effects.List.back().BoxKind, TBoxKind::Warning);
  // A file that is not written says only that.
  session_.Perform(TCommand::ExportNotation);
  EXPECT_EQ(Boxes(session_.Perform(TInput::Answer, {0, "bad.txt"})),
            std::vector<std::string>{"Cannot write file \"bad.txt\": Permission denied"});
  // The map holds no comments.
  session_.Perform(TCommand::ExportMap);
  EXPECT_TRUE(Boxes(session_.Perform(TInput::Answer, {0, "soma"})).empty());
  EXPECT_EQ(files_.Files["soma.map"], "000 FF 000 00 000\r\n");
}

// The changed mark goes by the lines Save would write: a final line break is no change.
TEST_F(SessionTest, TheChangedMarkComparesTheLinesSaveWrites) {
  files_.Files["a.txt"] = "HALT\r\n";
  session_.Perform(TInput::OpenFile, {0, "a.txt"});
  EXPECT_FALSE(session_.Text().Modified());
  for (const auto& [text, changed] : std::vector<std::pair<std::string, bool>>{
           {"HALT\n", false}, {"HALT", false}, {"HALT\n\n", true}, {" HALT", true}}) {
    Type(text);
    EXPECT_EQ(session_.Text().Modified(), changed) << text;
  }
  // A character Windows-1251 has no form for is a change even where its "?" would match.
  session_.Perform(TInput::SetText, {1, {}, {"HALT"}});
  EXPECT_TRUE(session_.Text().Modified());
}

// Show log writes where the seam places the fixed name, and the viewer gets the same name.
TEST_F(SessionTest, ShowLogWritesWhereTheSeamPlacesItsName) {
  class TFolderFiles : public TMemoryFiles {
  public:
    std::string Locate(const std::string& name) override { return "/run/" + name; }
  } files;
  TSession session(files);
  session.Perform(TInput::SetText, {0, {}, {"HALT"}});
  session.Perform(TCommand::Load);
  session.Perform(TCommand::Step);
  const TEffects effects = session.Perform(TCommand::ShowLog);
  ASSERT_TRUE(effects.Has(OpenDocument));
  EXPECT_EQ(effects.All(OpenDocument).front()->Text, "/run/_log.txt");
  EXPECT_TRUE(files.Files.contains("/run/_log.txt"));
  EXPECT_TRUE(files.Files["/run/_log.txt"].starts_with(";<LOG>\r\n"));
}

}  // namespace
}  // namespace karvel
