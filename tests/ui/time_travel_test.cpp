// Time travel through the window: the Trace panel against the log, going to a step, Step
// forward, Run backwards, who wrote a cell or a register, marks of rewritten code, Explain.
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "machine/timeline.h"
#include "text/dump_log.h"
#include "ui/display/machine_models.h"
#include "ui/trace/explain_panel.h"
#include "ui/trace/trace_model.h"
#include "ui/trace/trace_panel.h"
#include "ui/trace/writes_panel.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

// Adds cell 3 to cell 2 for ever: word 0 "LOAD M($002)" "ADD M($003)", word 1
// "STOR M($002)" "JUMP M($000,0:19)", word 2 the sum, word 3 the step.
constexpr const char* kEndlessCounter =
    "LOAD M($002)\nADD M($003)\nSTOR M($002)\nJUMP M($000,0:19)\n$0000000000\n$0000000001";

QString ArraySum() {
  QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../Samples/05_array_sum.txt"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("no array-sum sample");
  return QString::fromLatin1(file.readAll());
}

struct TTimeWindow : TWindowFixture {
  TTimeline Timeline{Machine};

  // The panels dock into the window, and show only with it.
  TTimeWindow() { Form.show(); }

  TTracePanel& Trace() { return *Form.findChild<TTracePanel*>("TracePanel"); }
  TWritesPanel& Writes() { return *Form.findChild<TWritesPanel*>("WritesPanel"); }
  TExplainPanel& Explain() { return *Form.findChild<TExplainPanel*>("ExplainPanel"); }
  TMemoryModel& Memory() {
    return *static_cast<TMemoryModel*>(Form.findChild<QTableView*>("MemorySG")->model());
  }
  QString Status() { return Form.statusBar()->currentMessage(); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Action("StepButton").trigger();
  }
  void Press(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
  }
  // The memory grid's context menu on a cell, answered with the choice.
  void CellMenu(std::uint16_t cell, int choice) {
    auto* grid = Form.findChild<QTableView*>("MemorySG");
    Dialogs.Chosen = {choice};
    emit grid->customContextMenuRequested(grid->visualRect(Memory().CellIndex(cell)).center());
  }
};

class TTimeTravelTest : public QObject {
  Q_OBJECT

private slots:
  // Every row of the panel holds the values of the execution log.
  void traceRowsAreTheLog() {
    TTimeWindow w;
    w.Load(ArraySum());
    QVERIFY(w.Execute());
    w.Action("TraceButton").trigger();
    const TTraceModel& model = w.Trace().Model();
    const QStringList log = QString::fromLatin1(LogText(w.Machine.History, w.Machine.Cell,
                                                        w.Machine.Half, w.Machine.AC, w.Machine.MQ))
                                .split("\r\n", Qt::SkipEmptyParts);
    const int steps = static_cast<int>(w.Machine.History.Count());
    QVERIFY(steps > 20);
    QCOMPARE(model.rowCount(), steps);
    QCOMPARE(log.size(), 2 + 2 * steps);
    const auto text = [&](int row, int column) {
      return model.index(row, column).data().toString();
    };
    for (int k = 1; k <= steps; ++k) {
      const QString& before = log[2 * k - 1];
      const QString& after = log[2 * k + 1];
      QCOMPARE(text(k - 1, TTraceModel::Step), QString::number(k));
      QCOMPARE(text(k - 1, TTraceModel::Position), before.mid(3, 4) + ":" + before.mid(7, 1));
      QCOMPARE(";" + text(k - 1, TTraceModel::Instruction), log[2 * k]);
      QCOMPARE(text(k - 1, TTraceModel::AC), after.mid(11, 10));
      QCOMPARE(text(k - 1, TTraceModel::MQ), after.mid(24, 10));
      const QString change = text(k - 1, TTraceModel::Change);
      if (after.size() > 34) {
        QCOMPARE(change.left(6), after.mid(36, 4) + ": ");
        QCOMPARE(change.right(14), " -> " + after.mid(41, 10));
      } else {
        QCOMPARE(change, QString());
      }
    }
    // The last step is the current one, highlighted and in view.
    QCOMPARE(model.CurrentRow(), steps - 1);
    QVERIFY(model.index(steps - 1, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model.index(0, 0).data(Qt::BackgroundRole).isValid());
  }

  // A double click or Enter goes to a step; Step forward executes the undone steps again
  // until a step of its own drops them.
  void goToAStepAndForwardAgain() {
    TTimeWindow w;
    w.Load(kEndlessCounter);
    w.Steps(12);
    QVERIFY(!w.Action("StepForwardButton").isEnabled());
    w.Action("TraceButton").trigger();
    QTableView& view = w.Trace().View();
    emit view.doubleClicked(w.Trace().Model().index(4, 0));
    QCOMPARE(w.Machine.History.Count(), 5u);
    QCOMPARE(w.Machine.History.Reach(), 12u);
    QCOMPARE(w.Trace().Model().CurrentRow(), 4);
    QCOMPARE(w.Cell("RegistersSG", 0), QStringLiteral("00 00 00 00 01"));
    QCOMPARE(w.Label(), QStringLiteral("$000:R"));
    QVERIFY(w.Action("StepForwardButton").isEnabled());
    QVERIFY(w.Action("UndoButton").isEnabled());
    w.Action("StepForward1").trigger();
    QCOMPARE(w.Machine.History.Count(), 6u);
    view.setCurrentIndex(w.Trace().Model().index(10, 0));
    w.Press(view, Qt::Key_Return);
    QCOMPARE(w.Machine.History.Count(), 11u);
    // Undo keeps the future; a step of the user's own drops it.
    w.Action("UndoButton").trigger();
    QVERIFY(w.Action("StepForwardButton").isEnabled());
    w.Action("StepButton").trigger();
    QCOMPARE(w.Machine.History.Reach(), 11u);
    QVERIFY(!w.Action("StepForwardButton").isEnabled());
    // A new load forgets the run and its future.
    w.Action("ResetButton").trigger();
    QCOMPARE(w.Machine.History.Reach(), 0u);
    QCOMPARE(w.Trace().Model().rowCount(), 0);
    QCOMPARE(w.Action("StepForward1").shortcut(), QKeySequence("Shift+F7"));
    QCOMPARE(w.Action("RunBack1").shortcut(), QKeySequence("Shift+F9"));
  }

  // Run backwards stops at a breakpoint, at the undone last write of a watched cell, or at
  // the start; only enabled breakpoints count.
  void runBackwardsStopsWhereItShould() {
    TTimeWindow w;
    w.Load(kEndlessCounter);
    w.Steps(9);  // 2 rounds of 4 and the LOAD of the third
    w.Action("RunBackButton").trigger();
    QCOMPARE(w.Machine.History.Count(), 0u);
    QVERIFY(w.Status().contains("start"));
    QVERIFY(!w.Action("RunBackButton").isEnabled());
    w.Action("StepForwardButton").trigger();
    emit w.Trace().StepChosen(9);
    QCOMPARE(w.Machine.History.Count(), 9u);
    TBreakpoints& marks = w.Form.Breakpoints();
    marks.Toggle({1, 0});
    w.Action("RunBackButton").trigger();
    // The STOR at $001:L was step 7: the machine stands before it again.
    QCOMPARE(w.Machine.History.Count(), 6u);
    QCOMPARE(w.Label(), QStringLiteral("$001:L"));
    QVERIFY(w.Status().contains("breakpoint"));
    marks.SetEnabled({1, 0}, false);
    // On a right half: the JUMP at $001:R was step 8.
    marks.Toggle({1, 1});
    emit w.Trace().StepChosen(9);
    w.Action("RunBackButton").trigger();
    QCOMPARE(w.Machine.History.Count(), 7u);
    QCOMPARE(w.Label(), QStringLiteral("$001:R"));
    marks.SetEnabled({1, 1}, false);
    marks.AddWatch(2);
    emit w.Trace().StepChosen(9);
    w.Action("RunBackButton").trigger();
    QCOMPARE(w.Machine.History.Count(), 6u);
    QVERIFY(w.Status().contains("watched"));
    QCOMPARE(w.Cell("MemorySG", 2), QStringLiteral("00 00 00 00 01"));
  }

  // "Who wrote this cell?" goes to the last store and lists every one; the same for AC and MQ.
  void whoWroteACellAndARegister() {
    TTimeWindow w;
    w.Load(kEndlessCounter);
    w.Steps(10);
    w.CellMenu(2, 3);
    QCOMPARE(w.Dialogs.Choices.last().size(), 4);
    QCOMPARE(w.Dialogs.Choices.last().last(), QStringLiteral("Who wrote $002?"));
    QCOMPARE(w.Machine.History.Count(), 7u);
    QVERIFY(w.Writes().isVisible());
    const TWritesModel& writes = w.Writes().Model();
    QCOMPARE(writes.Steps(), std::vector<std::uint32_t>({3, 7}));
    QCOMPARE(writes.index(1, TWritesModel::Instruction).data().toString(),
             QStringLiteral("STOR M($002)"));
    QCOMPARE(writes.index(1, TWritesModel::Change).data().toString(),
             QStringLiteral("0000000001 -> 0000000002"));
    emit w.Writes().StepChosen(3);
    QCOMPARE(w.Machine.History.Count(), 3u);
    // A cell nobody wrote says so and stays.
    w.CellMenu(5, 3);
    QCOMPARE(w.Machine.History.Count(), 3u);
    QVERIFY(w.Status().contains("$005"));
    emit w.Trace().StepChosen(10);
    auto* registers = w.Form.findChild<QTableView*>("RegistersSG");
    w.Dialogs.Chosen = {0};
    emit registers->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(w.Dialogs.Choices.last(), QStringList({"Who wrote AC?", "Who wrote MQ?"}));
    QCOMPARE(w.Machine.History.Count(), 10u);    // step 10 is ADD
    QCOMPARE(w.Writes().Model().rowCount(), 6);  // the LOADs and ADDs
    QCOMPARE(w.Writes().Model().index(5, TWritesModel::Change).data().toString(),
             QStringLiteral("0000000002 -> 0000000003"));
    w.Dialogs.Chosen = {1};
    emit registers->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(w.Status().contains("MQ"));
    // Before a step there is nothing to ask.
    w.Action("ResetButton").trigger();
    const auto asked = w.Dialogs.Choices.size();
    emit registers->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(w.Dialogs.Choices.size(), asked);
    w.CellMenu(2, -1);
    QCOMPARE(w.Dialogs.Choices.last().size(), 3);
  }

  // The array-sum sample rewrites the address of its LOAD at $001:L: the cell is marked, and
  // its tooltip names the store and its step.
  void rewrittenCodeIsMarked() {
    TTimeWindow w;
    w.Load(ArraySum());
    QCOMPARE(w.Memory().CellIndex(1).data(kMarksRole).toInt() & kMarkCodeChanged, 0);
    w.Action("StepButton").trigger();
    w.Action("StepButton").trigger();
    QVERIFY(w.Memory().CellIndex(1).data(kMarksRole).toInt() & kMarkCodeChanged);
    QVERIFY(w.Memory()
                .CellIndex(1)
                .data(Qt::ToolTipRole)
                .toString()
                .endsWith("Address field changed by STOR M($001,8:19) at step 2"));
    QCOMPARE(w.Memory().CellIndex(0).data(kMarksRole).toInt() & kMarkCodeChanged, 0);
    w.Action("Russian").trigger();
    QVERIFY(w.Memory()
                .CellIndex(1)
                .data(Qt::ToolTipRole)
                .toString()
                .endsWith("Адресное поле изменено командой STOR M($001,8:19) на шаге 2"));
    w.Action("UndoButton").trigger();
    QCOMPARE(w.Memory().CellIndex(1).data(kMarksRole).toInt() & kMarkCodeChanged, 0);
  }

  // The step just executed in words, in the interface language, or as its cycle.
  void explainFollowsTheStepAndTheLanguage() {
    TTimeWindow w;
    w.Load(kEndlessCounter);
    w.Action("ExplainButton").trigger();
    QCOMPARE(w.Explain().Text(), QStringLiteral("No step has been executed yet."));
    w.Steps(2);
    QVERIFY2(w.Explain().Text().startsWith("ADD M($003): AC = 0 + 1 = 1"),
             qPrintable(w.Explain().Text()));
    w.Action("Russian").trigger();
    QVERIFY(w.Explain().Text().contains("AC = 0 + 1 = 1"));
    w.Explain().findChild<QCheckBox*>("ExplainCycleCB")->setChecked(true);
    QVERIFY(w.Explain().Text().contains("IBR"));
    QVERIFY(w.Explain().Text().startsWith("Выборка"));
    w.Action("ResetButton").trigger();
    QCOMPARE(w.Explain().Text(), QStringLiteral("Ещё не выполнено ни одного шага."));
  }

  // A symbolic program's labels name its words in the trace, the explanation, who wrote, and
  // the grid's tips; loading a notation program again shows the addresses alone.
  void labelsOfASymbolicProgramInThePanels() {
    TTimeWindow w;
    const QString samples = QCoreApplication::applicationDirPath() + "/Samples/";
    w.Dialogs.OpenNames = {samples + "05_array_sum.ias"};
    w.Action("OpenButton").trigger();
    w.Action("LoadButton").trigger();
    w.Action("TraceButton").trigger();
    w.Action("ExplainButton").trigger();
    w.Steps(5);
    const TTraceModel& trace = w.Trace().Model();
    const auto text = [&trace](int row, int column) {
      return trace.index(row, column).data().toString();
    };
    QCOMPARE(text(0, TTraceModel::Position), QStringLiteral("loop ($000:L)"));
    QCOMPARE(text(0, TTraceModel::Instruction), QStringLiteral("LOAD M(ptr)"));
    QCOMPARE(text(1, TTraceModel::Instruction), QStringLiteral("STOR M(element,8:19)"));
    QCOMPARE(text(1, TTraceModel::Change),
             QStringLiteral("element ($001): 010000500A -> 0100B0500A"));
    QCOMPARE(text(2, TTraceModel::Position), QStringLiteral("element ($001:L)"));
    QCOMPARE(text(2, TTraceModel::Instruction), QStringLiteral("LOAD M(array)"));
    QCOMPARE(text(4, TTraceModel::Position), QStringLiteral("$002:L"));
    QCOMPARE(text(4, TTraceModel::Change), QStringLiteral("sum ($00A): 0000000000 -> 0000000003"));
    // The column is wide enough for the longest label's position.
    const QFontMetrics metrics(w.Trace().View().font());
    QVERIFY(w.Trace().View().columnWidth(TTraceModel::Position) >=
            metrics.horizontalAdvance(QStringLiteral("element ($000:L)")));
    QCOMPARE(w.Explain().Text(), QStringLiteral("STOR M(sum): M(sum) = AC = 3\n"
                                                "AC = $0000000003; M(sum): $0000000000 -> "
                                                "$0000000003\n"));
    QVERIFY(w.Memory().CellIndex(10).data(Qt::ToolTipRole).toString().startsWith("sum ($00A)\n"));
    QVERIFY(w.Memory()
                .CellIndex(1)
                .data(Qt::ToolTipRole)
                .toString()
                .endsWith("Address field changed by STOR M(element,8:19) at step 2"));

    w.CellMenu(10, 3);
    QCOMPARE(w.Dialogs.Choices.last().last(), QStringLiteral("Who wrote sum ($00A)?"));
    QCOMPARE(w.Writes().windowTitle(), QStringLiteral("Writes of sum ($00A)"));
    QCOMPARE(w.Writes().Model().index(0, TWritesModel::Position).data().toString(),
             QStringLiteral("$002:L"));
    QCOMPARE(w.Writes().Model().index(0, TWritesModel::Instruction).data().toString(),
             QStringLiteral("STOR M(sum)"));
    w.CellMenu(12, 3);
    QCOMPARE(w.Status(), QStringLiteral("No executed step wrote $00C."));
    w.CellMenu(9, 3);
    QCOMPARE(w.Status(), QStringLiteral("No executed step wrote count ($009)."));

    // The same program in the notation: no labels anywhere.
    w.Action("ResetButton").trigger();
    w.Dialogs.OpenNames = {samples + "05_array_sum.txt"};
    w.Action("OpenButton").trigger();
    w.Action("LoadButton").trigger();
    w.Steps(5);
    QCOMPARE(text(0, TTraceModel::Position), QStringLiteral("$000:L"));
    QCOMPARE(text(4, TTraceModel::Instruction), QStringLiteral("STOR M($00A)"));
    QCOMPARE(text(4, TTraceModel::Change), QStringLiteral("$00A: 0000000000 -> 0000000003"));
    QVERIFY(w.Explain().Text().startsWith("STOR M($00A): M($00A) = AC = 3"));
    QCOMPARE(w.Writes().windowTitle(), QStringLiteral("Writes of $00A"));
    QCOMPARE(w.Writes().Model().index(0, TWritesModel::Instruction).data().toString(),
             QStringLiteral("STOR M($00A)"));
  }

  // The panels open from their keys wherever the focus is, and Ctrl+T closes the trace again.
  void panelKeys() {
    TTimeWindow w;
    w.Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.Form));
    w.Form.findChild<QTableView*>("MemorySG")->setFocus();
    QTest::keyClick(&w.Form, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(w.Trace().isVisible());
    QTest::keyClick(&w.Form, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(w.Explain().isVisible());
    w.Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.Form));
    QTest::keyClick(&w.Form, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!w.Trace().isVisible());
  }

  // Unused, the panels stay closed and the commands are where they were.
  void unusedItChangesNothing() {
    TTimeWindow w;
    for (const char* panel : {"TracePanel", "ExplainPanel", "WritesPanel"})
      QVERIFY(!w.Form.findChild<QWidget*>(panel)->isVisible());
    w.Load(kEndlessCounter);
    w.Steps(3);
    w.Action("UndoButton").trigger();
    QCOMPARE(w.Machine.History.Count(), 2u);
    QCOMPARE(w.Status(), QString());
  }
};

const bool kRegistered = RegisterUiTest<TTimeTravelTest>("time");

}  // namespace
}  // namespace karvel

#include "time_travel_test.moc"
