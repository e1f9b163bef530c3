// Execute in slices: success, run-time errors with the reload after them, Stop, full history.
#include <QStatusBar>
#include <QTimer>

#include "text/messages.h"
#include "ui/display/machine_models.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

// Adds cell 3 to cell 2 for ever: word 0 "LOAD M($002)" "ADD M($003)", word 1
// "STOR M($002)" "JUMP M($000,0:19)", word 2 the sum, word 3 the step.
constexpr const char* kEndlessCounter =
    "LOAD M($002)\nADD M($003)\nSTOR M($002)\nJUMP M($000,0:19)\n$0000000000\n$0000000001";

class TRunTest : public QObject {
  Q_OBJECT

private slots:
  void executeToSuccess() {
    auto w = MakeWindow();
    w->Load("LOAD M($002)\nADD M($003)\nSTOR M($004)\nHALT\n$0000000002\n$0000000003");
    QVERIFY(w->Execute());
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Information);
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("Program was successfully executed"));
    QCOMPARE(w->Cell("MemorySG", 4), QStringLiteral("00 00 00 00 05"));
    QCOMPARE(w->Label(), QStringLiteral("$400:L"));
    QCOMPARE(w->Machine.History.Count(), 4u);
    QVERIFY(!w->Action("RunButton").isEnabled());
    QVERIFY(w->Action("UndoButton").isEnabled());
  }

  // All memory is empty instructions: 2048 halves, then the end of memory.
  void executeAFreshMachineAndUndoEveryStep() {
    auto w = MakeWindow();
    QVERIFY(w->Execute());
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("Program was successfully executed"));
    QCOMPARE(w->Machine.History.Count(), 2048u);
    for (int i = 0; i < 2048; ++i) w->Action("Undo1").trigger();
    QCOMPARE(w->Label(), QStringLiteral("$000:L"));
    QVERIFY(!w->Action("UndoButton").isEnabled());
    QVERIFY(w->Action("RunButton").isEnabled());
  }

  void runtimeError_data() {
    QTest::addColumn<bool>("execute");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reloadedLabel");

    const QString unknown =
        "Runtime error UNKNOWN_COMMAND has been found in the cell $001:L. The execution will be "
        "terminated!";
    const QString access =
        "Runtime error ACCESS_VIOLATION has been found in the cell $000:R. The execution will "
        "be terminated!";
    const QString division =
        "Runtime error DIVISION_BY_ZERO has been found in the cell $00A:R. The execution will "
        "be terminated!";
    for (const bool execute : {false, true}) {
      const char* how = execute ? "execute" : "step";
      // Opcode 8 has no instruction.
      QTest::addRow("%s: unknown command", how)
          << execute << "LSH\nLSH\n$0800000000" << unknown << "$000:L";
      QTest::addRow("%s: memory beyond 1023", how)
          << execute << "LSH\nLOAD M($400)" << access << "$000:L";
      // Word 00A: empty left half, "DIV M($100)" right; the program starts there.
      QTest::addRow("%s: division by zero", how)
          << execute << ";@C$00A$000000C100@S$00AR" << division << "$00A:R";
    }
  }

  void runtimeError() {
    QFETCH(bool, execute);
    QFETCH(QString, program);
    auto w = MakeWindow();
    w->Load(program);
    std::uint32_t stepsWhenShown = 0;
    w->Dialogs.OnMessage = [&] { stepsWhenShown = w->Machine.History.Count(); };
    if (execute) {
      QVERIFY(w->Execute());
    } else {
      while (w->Dialogs.Messages.isEmpty() && w->Action("StepButton").isEnabled())
        w->Action("StepButton").trigger();
    }
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Error);
    QTEST(w->Dialogs.LastText(), "message");
    // The message comes before the reload, which then discards the run.
    QVERIFY(stepsWhenShown > 0);
    QCOMPARE(w->Machine.History.Count(), 0u);
    QTEST(w->Label(), "reloadedLabel");
    for (const char* name : {"ShowLogButton", "SaveLogButton", "UndoButton", "ResetButton"})
      QVERIFY2(!w->Action(name).isEnabled(), name);
    QVERIFY(w->Action("StepButton").isEnabled());
    QVERIFY(!w->Editor().isReadOnly());
  }

  void stopAnEndlessProgram() {
    auto w = MakeWindow();
    w->Form.show();
    w->Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w->Form));
    w->Load(kEndlessCounter);
    QTest::keyClick(&w->Form, Qt::Key_F9);
    QVERIFY(w->Form.Running());

    // The window goes on answering while the machine runs.
    QTRY_VERIFY(w->Machine.History.Count() > 100000);
    QVERIFY(w->Form.statusBar()->currentMessage().startsWith("Executing... "));
    QCOMPARE(w->Action("RunButton").toolTip(), QStringLiteral("Stop execution (Esc)"));
    QCOMPARE(w->Action("Run2").text(), QStringLiteral("Stop"));
    QVERIFY(w->Action("RunButton").isEnabled());
    for (const char* name : {"StepButton", "UndoButton", "ResetButton", "LoadButton",
                             "OpenDumpButton", "SaveDumpButton", "ShowLogButton", "Step1"})
      QVERIFY2(!w->Action(name).isEnabled(), name);
    QVERIFY(w->Editor().isReadOnly());
    QCOMPARE(w->Cell("MemorySG", 2), QStringLiteral("00 00 00 00 00"));  // not refreshed yet

    QTest::keyClick(&w->Form, Qt::Key_Escape);
    QVERIFY(!w->Form.Running());
    QVERIFY(w->Dialogs.Messages.isEmpty());
    const std::uint32_t steps = w->Machine.History.Count();
    QVERIFY(steps > 100000);
    QCOMPARE(w->Cell("MemorySG", 2), WordText(w->Machine.Memory[2]));
    QCOMPARE(w->Cell("RegistersSG", 0), WordText(w->Machine.AC));
    QCOMPARE(w->Action("RunButton").toolTip(), QStringLiteral("Execute program till the end (F9)"));
    QCOMPARE(w->Action("Run2").text(), QStringLiteral("Execute"));
    // The status line says how far the run came and where it stopped.
    QCOMPARE(
        w->Form.statusBar()->currentMessage(),
        QString("Execution stopped. Steps done: %1, current cell %2").arg(steps).arg(w->Label()));

    // The stopped machine can be stepped, undone, run on and reloaded.
    w->Action("StepButton").trigger();
    QCOMPARE(w->Machine.History.Count(), steps + 1);
    w->Action("UndoButton").trigger();
    QCOMPARE(w->Machine.History.Count(), steps);
    w->Action("RunButton").trigger();
    QTRY_VERIFY(w->Machine.History.Count() > steps + 1000);
    w->Action("Run2").trigger();
    QVERIFY(!w->Form.Running());
    w->Action("ResetButton").trigger();
    QCOMPARE(w->Machine.History.Count(), 0u);
    QCOMPARE(w->Cell("MemorySG", 2), QStringLiteral("00 00 00 00 00"));
  }

  void languageSwitchDuringARun() {
    auto w = MakeWindow();
    w->Load(kEndlessCounter);
    w->Action("RunButton").trigger();
    w->Action("Russian1").trigger();
    QCOMPARE(w->Action("Run2").text(), QStringLiteral("Остановить"));
    QCOMPARE(w->Action("RunButton").toolTip(), QStringLiteral("Остановить выполнение (Esc)"));
    QTRY_VERIFY(w->Form.statusBar()->currentMessage().startsWith("Выполнение... "));
    w->Action("RunButton").trigger();
    QCOMPARE(w->Action("Run2").text(), QStringLiteral("Выполнить до конца"));
  }

  // The history holds 2^24 steps; an endless program ends there with a warning, having kept
  // the window answering, and every step of it can still be undone.
  void fullHistoryEndsTheRun() {
    auto w = MakeWindow();
    w->Load(kEndlessCounter);
    w->Action("RunButton").trigger();
    // A timer started after the run's own comes after its first slice, so it can only fire
    // if the run lets the events through.
    std::uint32_t stepsWhenFired = 0;
    QTimer probe;
    probe.setSingleShot(true);
    connect(&probe, &QTimer::timeout, [&] {
      if (w->Form.Running()) stepsWhenFired = w->Machine.History.Count();
    });
    probe.start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Form.Running(), 120000);
    QVERIFY(stepsWhenFired > 0 && stepsWhenFired < kHistoryLimit);
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Warning);
    QCOMPARE(
        w->Dialogs.LastText(),
        QStringLiteral("Execution stopped after 16777216 steps: the program has not finished"));
    QCOMPARE(w->Machine.History.Count(), kHistoryLimit);
    // Four steps a round: the sum was stored 2^22 times.
    QCOMPARE(w->Cell("MemorySG", 2), WordText(IntToWord(std::int64_t{1} << 22)));
    QVERIFY(w->Action("UndoButton").isEnabled());
    // Nothing more can be executed, and the status line says what to do.
    for (const char* name : {"RunButton", "Run2", "StepButton", "Step1"})
      QVERIFY2(!w->Action(name).isEnabled(), name);
    QCOMPARE(w->Form.statusBar()->currentMessage(),
             QStringLiteral("The step history is full: undo steps or reload the program to "
                            "execute more"));

    // One round back: the last store is taken back, and the display follows.
    for (int i = 0; i < 4; ++i) w->Action("UndoButton").trigger();
    QCOMPARE(w->Machine.History.Count(), kHistoryLimit - 4);
    QCOMPARE(w->Cell("MemorySG", 2), WordText(IntToWord((std::int64_t{1} << 22) - 1)));
    QCOMPARE(w->Label(), QStringLiteral("$000:L"));
    QVERIFY(w->Action("RunButton").isEnabled());
    QVERIFY(w->Action("StepButton").isEnabled());
    QVERIFY(w->Form.statusBar()->currentMessage().isEmpty());

    // Running on fills the history again, and the warning counts that run's steps.
    QVERIFY(w->Execute());
    QCOMPARE(w->Dialogs.Messages.size(), 2);
    QCOMPARE(w->Dialogs.LastText(),
             QStringLiteral("Execution stopped after 4 steps: the program has not finished"));
    QCOMPARE(w->Machine.History.Count(), kHistoryLimit);
    QCOMPARE(w->Cell("MemorySG", 2), WordText(IntToWord(std::int64_t{1} << 22)));
  }
};

const bool kRegistered = RegisterUiTest<TRunTest>("run");

}  // namespace
}  // namespace karvel

#include "run_test.moc"
