// The debugger through the window: breakpoints and watched cells stopping Execute, Continue,
// Run to cursor, the animated run, highlights, value views, the gutter and the live check.
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>

#include "text/notation.h"
#include "text/placement.h"
#include "ui/display/machine_models.h"
#include "ui/editor/program_editor.h"
#include "ui/main/run_controller.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

// Adds cell 3 to cell 2 for ever: word 0 "LOAD M($002)" "ADD M($003)", word 1
// "STOR M($002)" "JUMP M($000,0:19)", word 2 the sum, word 3 the step.
constexpr const char* kEndlessCounter =
    "LOAD M($002)\nADD M($003)\nSTOR M($002)\nJUMP M($000,0:19)\n$0000000000\n$0000000001";

// Stores into cell 2 the value it holds already, then halts.
constexpr const char* kSameStore = "LOAD M($002)\nSTOR M($002)\nHALT\n$0000000007";

// Opcode 8, at $001:L, has no instruction.
constexpr const char* kUnknownAt1L = "LSH\nLSH\n$0800000000";

struct TDebugWindow : TWindowFixture {
  TMemoryModel& Memory() {
    return *static_cast<TMemoryModel*>(Form.findChild<QTableView*>("MemorySG")->model());
  }
  TProgramEditor& ProgramEditor() { return static_cast<TProgramEditor&>(Editor()); }
  QString Status() { return Form.statusBar()->currentMessage(); }
  bool Highlighted(const char* grid, int row, int column = 0) {
    return Grid(grid).index(row, column).data(Qt::BackgroundRole).isValid();
  }
  void PutCursorOnLine(int line) {
    Editor().setFocus();
    ProgramEditor().GoToLine(static_cast<std::size_t>(line));
  }
  void ChooseGridCell(int cell) {
    auto* grid = Form.findChild<QTableView*>("MemorySG");
    grid->setFocus();
    grid->setCurrentIndex(Memory().CellIndex(static_cast<std::uint16_t>(cell)));
  }
};

std::unique_ptr<TDebugWindow> MakeDebugWindow() {
  auto w = std::make_unique<TDebugWindow>();
  // Which of editor and grid has the focus decides what F2 works on.
  w->Form.show();
  if (!QTest::qWaitForWindowActive(&w->Form)) qWarning("the window is not active");
  return w;
}

class TDebuggerTest : public QObject {
  Q_OBJECT

private slots:
  // The first step of a run is free, so Continue from a breakpoint goes round once more.
  void breakpointStopsBeforeItAndContinueMovesOn() {
    auto w = MakeDebugWindow();
    w->Load(kEndlessCounter);
    w->Form.Breakpoints().Toggle({1, 0});
    QVERIFY(w->Execute());
    QCOMPARE(w->Status(), QStringLiteral("Stopped at breakpoint $001:L"));
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QCOMPARE(w->Label(), QStringLiteral("$001:L"));
    QCOMPARE(w->Machine.History.Count(), 2u);
    const auto* grid = w->Form.findChild<QTableView*>("MemorySG");
    QCOMPARE(grid->currentIndex(), w->Memory().CellIndex(1));
    QVERIFY(w->Action("UndoButton").isEnabled());

    w->Action("Continue1").trigger();
    QTRY_VERIFY(!w->Form.Running());
    QCOMPARE(w->Machine.History.Count(), 6u);
    QCOMPARE(w->Cell("MemorySG", 2), WordText(IntToWord(1)));
    QCOMPARE(w->Label(), QStringLiteral("$001:L"));
    QVERIFY(w->Dialogs.Messages.isEmpty());
  }

  // A breakpoint at the current position stops only when the run comes back to it; one in
  // the right half stops there and not at the left half.
  void halvesAndTheFirstStep_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("half");
    QTest::addColumn<unsigned>("steps");
    QTest::addColumn<QString>("status");
    QTest::newRow("start") << 0 << 0 << 4u << "Stopped at breakpoint $000:L";
    QTest::newRow("right") << 0 << 1 << 1u << "Stopped at breakpoint $000:R";
    QTest::newRow("jump") << 1 << 1 << 3u << "Stopped at breakpoint $001:R";
  }
  void halvesAndTheFirstStep() {
    QFETCH(int, cell);
    QFETCH(int, half);
    QFETCH(unsigned, steps);
    QFETCH(QString, status);
    auto w = MakeDebugWindow();
    w->Load(kEndlessCounter);
    w->Form.Breakpoints().Toggle(
        {static_cast<std::uint16_t>(cell), static_cast<std::uint8_t>(half)});
    QVERIFY(w->Execute());
    QCOMPARE(w->Machine.History.Count(), steps);
    QCOMPARE(w->Status(), status);
  }

  // Halts, run-time errors and a disabled breakpoint behave as without breakpoints.
  void haltErrorAndDisabledBehaveAsBefore() {
    auto w = MakeDebugWindow();
    w->Load(kSameStore);
    w->Form.Breakpoints().Toggle({5, 0});  // never reached
    w->Form.Breakpoints().Add({1, 0}, false);
    QVERIFY(w->Execute());
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("Program was successfully executed"));
    QCOMPARE(w->Label(), QStringLiteral("$400:L"));

    // At the faulty instruction the breakpoint stops before it; continuing meets the error.
    w = MakeDebugWindow();
    w->Load(kUnknownAt1L);
    w->Form.Breakpoints().Add({1, 0});
    QVERIFY(w->Execute());
    QCOMPARE(w->Status(), QStringLiteral("Stopped at breakpoint $001:L"));
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QVERIFY(w->Execute());
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QVERIFY(w->Dialogs.LastText().startsWith("Runtime error UNKNOWN_COMMAND"));
    QCOMPARE(w->Label(), QStringLiteral("$000:L"));  // reloaded, as always after an error
  }

  void unreachedBreakpointLetsTheHistoryFill() {
    auto w = MakeDebugWindow();
    w->Load(kEndlessCounter);
    w->Form.Breakpoints().Toggle({0x100, 0});
    w->Form.Breakpoints().ToggleWatch(0x3FF);
    QVERIFY(w->Execute(120000));
    QCOMPARE(
        w->Dialogs.LastText(),
        QStringLiteral("Execution stopped after 16777216 steps: the program has not finished"));
  }

  // A store stops the run right after it, also when the value stays; Russian words too.
  void watchedCellStopsAfterAStoreThatKeepsTheValue() {
    auto w = MakeDebugWindow();
    w->Load(kSameStore);
    w->ChooseGridCell(2);
    w->Action("ToggleWatch1").trigger();
    QVERIFY(w->Form.Breakpoints().IsWatched(2));
    QVERIFY(w->Memory().CellIndex(2).data(kMarksRole).toInt() & kMarkWatched);
    w->Action("Russian").trigger();
    QVERIFY(w->Execute());
    QCOMPARE(w->Status(), QString::fromUtf8("Ячейка $002 записана командой $000:R"));
    QCOMPARE(w->Label(), QStringLiteral("$001:L"));
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QVERIFY(!w->Highlighted("MemorySG", 2));  // the same value: nothing changed to show
  }

  void runToCursorFromTheEditorAndTheGrid() {
    auto w = MakeDebugWindow();
    w->Load(QString("; count\n") + kEndlessCounter);
    w->PutCursorOnLine(4);  // JUMP, $001:R
    w->Action("RunToCursor1").trigger();
    QTRY_VERIFY(!w->Form.Running());
    QCOMPARE(w->Status(), QStringLiteral("Reached the cursor at $001:R"));
    QCOMPARE(w->Machine.History.Count(), 3u);

    // A comment line fills nothing: nothing runs, the status bar says why.
    w->PutCursorOnLine(0);
    w->Action("RunToCursor1").trigger();
    QVERIFY(!w->Form.Running());
    QCOMPARE(w->Status(),
             QStringLiteral("The line with the cursor fills no instruction half of memory."));

    w->ChooseGridCell(1);
    w->Action("RunToCursor1").trigger();
    QTRY_VERIFY(!w->Form.Running());
    QCOMPARE(w->Machine.History.Count(), 6u);
    QCOMPARE(w->Label(), QStringLiteral("$001:L"));
  }

  // F2 on a grid cell asks for the half; a gutter click toggles the line's position.
  void togglingFromTheGridAndTheGutter() {
    auto w = MakeDebugWindow();
    w->Load(kEndlessCounter);
    w->ChooseGridCell(1);
    w->Dialogs.Chosen = {1};
    w->Action("ToggleBreak1").trigger();
    QCOMPARE(w->Dialogs.Choices.size(), 1);
    QCOMPARE(w->Dialogs.Choices[0], QStringList({"Left half $001:L", "Right half $001:R"}));
    QVERIFY(w->Form.Breakpoints().Has({1, 1}));
    QCOMPARE(w->Memory().CellIndex(1).data(kMarksRole).toInt() & ~kMarkCurrentLeft,
             int(kMarkBreakRight));
    w->Action("ToggleBreak1").trigger();  // dismissed: nothing changes
    QVERIFY(w->Form.Breakpoints().Has({1, 1}));

    emit w->ProgramEditor().GutterClicked(1);  // ADD, $000:R
    QVERIFY(w->Form.Breakpoints().Has({0, 1}));
    emit w->ProgramEditor().GutterClicked(4);  // a data line has no position
    QCOMPARE(w->Form.Breakpoints().List().size(), 2u);
    w->PutCursorOnLine(1);
    w->Action("ToggleBreak1").trigger();
    QVERIFY(!w->Form.Breakpoints().Has({0, 1}));
  }

  void breakpointsSurviveLoadReloadUndoAndNewClearsThem() {
    auto w = MakeDebugWindow();
    w->Load(kEndlessCounter);
    w->Form.Breakpoints().Toggle({1, 0});
    w->Form.Breakpoints().ToggleWatch(3);
    w->Action("StepButton").trigger();
    w->Action("UndoButton").trigger();
    w->Action("StepButton").trigger();
    w->Action("ResetButton").trigger();
    w->Action("LoadButton").trigger();
    QVERIFY(w->Form.Breakpoints().Has({1, 0}));
    QVERIFY(w->Form.Breakpoints().IsWatched(3));
    w->Dialogs.Answers = {false};
    w->Action("NewButton").trigger();
    QVERIFY(w->Form.Breakpoints().Has({1, 0}));
    w->Dialogs.Answers = {true};
    w->Action("NewButton").trigger();
    QVERIFY(w->Form.Breakpoints().List().empty());
    QVERIFY(w->Form.Breakpoints().WatchedCells().empty());
    QCOMPARE(w->Memory().CellIndex(1).data(kMarksRole).toInt(), 0);
  }

  // What a command changed stays marked until the next command.
  void highlightsAfterStepRunAndUndo() {
    auto w = MakeDebugWindow();
    w->Load(kEndlessCounter);
    QVERIFY(!w->Highlighted("RegistersSG", 0));
    w->Action("StepButton").trigger();  // AC := M(2) = 0: nothing changes
    QVERIFY(!w->Highlighted("RegistersSG", 0));
    w->Action("StepButton").trigger();  // AC := 1
    QVERIFY(w->Highlighted("RegistersSG", 0));
    QVERIFY(!w->Highlighted("RegistersSG", 1));
    w->Action("StepButton").trigger();  // M(2) := 1
    QVERIFY(!w->Highlighted("RegistersSG", 0));
    QVERIFY(w->Highlighted("MemorySG", 2));
    w->Action("UndoButton").trigger();
    QVERIFY(w->Highlighted("MemorySG", 2));
    QCOMPARE(w->Cell("MemorySG", 2), WordText(IntToWord(0)));
    w->Action("SaveDumpButton").trigger();  // any command ends them (this one is cancelled)
    QVERIFY(!w->Highlighted("MemorySG", 2));

    w->Form.Breakpoints().Toggle({1, 1});
    QVERIFY(w->Execute());  // stops at JUMP after the store
    QVERIFY(w->Highlighted("MemorySG", 2));
    QVERIFY(!w->Highlighted("MemorySG", 3));
    w->Action("ResetButton").trigger();
    QVERIFY(!w->Highlighted("MemorySG", 2));

    // MQ as AC: a step that loads MQ marks MQ alone, the next one that loads AC AC alone.
    w->Load("LOAD MQ,M($001)\nLOAD M($001)\n$0000000007");
    w->Action("StepButton").trigger();
    QVERIFY(w->Highlighted("RegistersSG", 1));
    QVERIFY(!w->Highlighted("RegistersSG", 0));
    w->Action("StepButton").trigger();
    QVERIFY(!w->Highlighted("RegistersSG", 1));
    QVERIFY(w->Highlighted("RegistersSG", 0));
  }

  // The current half is marked in the grid and its line in the editor, until the text changes.
  void currentInstructionInGridAndEditor() {
    auto w = MakeDebugWindow();
    w->Load(QString("; count\n") + kEndlessCounter);
    QCOMPARE(w->Memory().CellIndex(0).data(kMarksRole).toInt(), int(kMarkCurrentLeft));
    QCOMPARE(w->Editor().extraSelections().size(), 1);
    QCOMPARE(w->Editor().extraSelections()[0].cursor.blockNumber(), 1);
    w->Action("StepButton").trigger();
    QCOMPARE(w->Memory().CellIndex(0).data(kMarksRole).toInt(), int(kMarkCurrentRight));
    QCOMPARE(w->Editor().extraSelections()[0].cursor.blockNumber(), 2);
    w->Action("ResetButton").trigger();
    w->Editor().appendPlainText("; more");
    w->Action("StepButton").trigger();
    QVERIFY(w->Editor().extraSelections().isEmpty());
  }

  void valueViewsAndTooltips() {
    auto w = MakeDebugWindow();
    w->Load("LOAD M($002)\nADD M($003)\n$8000000000\n$7FFFFFFFFF\n$FF00000000");
    const QString hex = w->Cell("MemorySG", 1);
    QCOMPARE(hex, QStringLiteral("80 00 00 00 00"));
    w->Action("DecimalView1").trigger();
    QCOMPARE(w->Cell("MemorySG", 1), QStringLiteral("-0"));
    QCOMPARE(w->Cell("MemorySG", 2), QStringLiteral("549755813887"));
    QCOMPARE(w->Cell("MemorySG", 3), QStringLiteral("-545460846592"));
    QCOMPARE(w->Cell("RegistersSG", 0), QStringLiteral("0"));
    w->Action("InstructionsView1").trigger();
    QCOMPARE(w->Cell("MemorySG", 0), QStringLiteral("LOAD M($002) | ADD M($003)"));
    QCOMPARE(w->Cell("MemorySG", 1), QStringLiteral("UNKNOWN | EMPTY"));
    w->Action("HexView1").trigger();
    QCOMPARE(w->Cell("MemorySG", 1), hex);
    const QString tip = w->Grid("MemorySG").index(0, 0).data(Qt::ToolTipRole).toString();
    QVERIFY(tip.contains("Hexadecimal: 01 00 20 50 03"));
    QVERIFY(tip.contains("Instructions: LOAD M($002) | ADD M($003)"));
    QVERIFY(tip.contains("Left: opcode 00000001 (1), address 000000000010 ($002)"));
    QVERIFY(
        w->Grid("RegistersSG").index(1, 0).data(Qt::ToolTipRole).toString().contains("Decimal: 0"));
  }

  // The gutter's positions are the loader's: each instruction line's half holds its code.
  void gutterPlacementMatchesTheLoader() {
    auto w = MakeDebugWindow();
    const QStringList lines{"LOAD M($002)", "; c",      "$0000000007",  "",
                            "ADD M($003)",  ";@S$000L", "STOR M($004)", "HALT"};
    w->Load(lines.join('\n'));
    const TPlacement& placement = w->ProgramEditor().Live().Placement();
    QStringList gutter;
    for (int k = 0; k < lines.size(); ++k)
      gutter << QString::fromLatin1(placement.GutterText(static_cast<std::size_t>(k)));
    QCOMPARE(gutter, QStringList({"$000:L", "", "$001", "", "$002:L", "", "$002:R", "$003:L"}));
    QCOMPARE(w->Machine.Memory[1], IntToWord(7));
    QCOMPARE(HalfToText(w->Machine.Memory[2], 0), std::string("ADD M($003)"));
    QCOMPARE(HalfToText(w->Machine.Memory[2], 1), std::string("STOR M($004)"));
  }

  // Faulty lines are known as they are typed; Next error and the report panel go to them.
  void liveErrorsNextErrorAndTheReport() {
    auto w = MakeDebugWindow();
    w->Editor().setPlainText("LOAD M($002)\nLAOD M($002)\n$12\nHALT\n");
    TProgramEditor& editor = w->ProgramEditor();
    QVERIFY(!editor.Faulty(0));
    QVERIFY(editor.Faulty(1));
    QVERIFY(editor.Faulty(2));
    QVERIFY(!editor.Faulty(4));  // the empty line after the last break is no line
    w->PutCursorOnLine(3);
    w->Action("NextError1").trigger();
    QCOMPARE(editor.CursorLine(), 1);
    w->Action("NextError1").trigger();
    QCOMPARE(editor.CursorLine(), 2);
    QTest::keyClick(&w->Editor(), Qt::Key_End);
    QTest::keyClicks(&w->Editor(), "00000000");  // "$1200000000" is a data word
    QVERIFY(!editor.Faulty(2));
    w->Action("ReportButton").trigger();
    auto* report = w->Form.findChild<QListWidget*>("ReportPanel");
    QCOMPARE(report->count(), 2);
    QCOMPARE(report->item(0)->text(),
             QStringLiteral("The text of program is incorrect - 1 error(s)"));
    emit report->itemDoubleClicked(report->item(1));
    QCOMPARE(editor.CursorLine(), 1);
    // Inside the report F4 goes to the next entry instead of checking the text again.
    w->PutCursorOnLine(3);
    report->setFocus();
    QTest::keyClick(report, Qt::Key_F4);
    QCOMPARE(editor.CursorLine(), 1);
    QVERIFY(w->Dialogs.Messages.isEmpty());
    // Check syntax still shows its box, with the same words as before.
    w->Action("CheckButton").trigger();
    QVERIFY(w->Dialogs.LastText().startsWith("The text of program is incorrect - 1 error(s)"));
  }

  // An animated run steps at its pace and stops at once; full speed is Execute as before.
  void animatedRunStopsAtOnce() {
    auto w = MakeDebugWindow();
    w->Load(kEndlessCounter);
    auto* speed = w->Form.findChild<QSpinBox*>("SpeedSB");
    QCOMPARE(speed->text(), QStringLiteral("Full speed"));
    w->Action("Speed100").trigger();
    QCOMPARE(speed->value(), 100);
    w->Action("RunButton").trigger();
    QTest::qWait(300);
    QVERIFY(w->Form.Running());
    const std::uint32_t steps = w->Machine.History.Count();
    QVERIFY2(steps >= 5 && steps <= 60, qPrintable(QString::number(steps)));
    QVERIFY(w->Status().startsWith("Executing... "));
    QTest::keyClick(&w->Form, Qt::Key_Escape);
    QVERIFY(!w->Form.Running());
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QCOMPARE(w->Cell("MemorySG", 2),
             WordText(w->Machine.Memory[2]));  // the display shows where it stopped
    // At 1000 steps a second the display is shown no more often than the screen draws.
    speed->setValue(1000);
    w->Action("ResetButton").trigger();
    QSignalSpy shown(w->Form.findChild<TRunController*>(), &TRunController::Sliced);
    w->Action("RunButton").trigger();
    QTest::qWait(300);
    w->Action("RunButton").trigger();
    const double frameMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
    QVERIFY2(shown.count() <= 300 / frameMs + 3, qPrintable(QString::number(shown.count())));
    QVERIFY(w->Machine.History.Count() > static_cast<std::uint32_t>(2 * shown.count()));
    w->Action("Speed0").trigger();
    QCOMPARE(speed->value(), 0);
  }
};

const bool kRegistered = RegisterUiTest<TDebuggerTest>("debugger");

}  // namespace
}  // namespace karvel

#include "debugger_test.moc"
