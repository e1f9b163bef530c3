// The machine display: what ShowState writes, and the labels it leaves alone.
#include <QSignalSpy>

#include "ui/display/machine_models.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

const QString kZeroWord = QStringLiteral("00 00 00 00 00");
const QString kEnd = QStringLiteral("END_OF_MEMORY");

class TDisplayTest : public QObject {
  Q_OBJECT

private slots:
  void startShowsTheResetMachine() {
    auto w = MakeWindow();
    QCOMPARE(w->Cell("RegistersSG", 0), kZeroWord);
    QCOMPARE(w->Cell("RegistersSG", 1), kZeroWord);
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 256; ++row) QCOMPARE(w->Cell("MemorySG", row, column), kZeroWord);
    QCOMPARE(w->Cell("CurrentSG", 0), kZeroWord);
    QCOMPARE(w->Cell("CurrentSG", 1), QStringLiteral("EMPTY"));
    QCOMPARE(w->Label(), QStringLiteral("$000:L"));
  }

  void labelsSpellTheAddress() {
    auto w = MakeWindow();
    QAbstractItemModel& registers = w->Grid("RegistersSG");
    QCOMPARE(registers.headerData(0, Qt::Vertical).toString(), QStringLiteral("AC"));
    QCOMPARE(registers.headerData(1, Qt::Vertical).toString(), QStringLiteral("MQ"));
    QAbstractItemModel& current = w->Grid("CurrentSG");
    QCOMPARE(current.headerData(0, Qt::Vertical).toString(), QStringLiteral("Code"));
    QCOMPARE(current.headerData(1, Qt::Vertical).toString(), QStringLiteral("Command"));

    // Word 20A sits in column "2", row "0A"; word 3FF in column "3", row "FF".
    w->Load(";@C$20A$0102030405@C$3FF$0123456789");
    QAbstractItemModel& memory = w->Grid("MemorySG");
    QCOMPARE(memory.headerData(2, Qt::Horizontal).toString(), QStringLiteral("2"));
    QCOMPARE(memory.headerData(0x0A, Qt::Vertical).toString(), QStringLiteral("0A"));
    QCOMPARE(w->Cell("MemorySG", 0x0A, 2), QStringLiteral("01 02 03 04 05"));
    QCOMPARE(memory.headerData(3, Qt::Horizontal).toString(), QStringLiteral("3"));
    QCOMPARE(memory.headerData(255, Qt::Vertical).toString(), QStringLiteral("FF"));
    QCOMPARE(w->Cell("MemorySG", 255, 3), QStringLiteral("01 23 45 67 89"));
  }

  void currentCell_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("command");

    QTest::newRow("right half shows its own command")
        << "LOAD M($005)\nADD M($3FF)\n;@S$000R" << 0 << "$000:R"
        << "01 00 50 53 FF"
        << "ADD M($3FF)";
    QTest::newRow("halted at the end of memory") << ";@S$400L" << 0 << "$400:L" << kEnd << kEnd;
    QTest::newRow("right half of 1023 executed") << ";@S$3FFR" << 1 << "$400:L" << kEnd << kEnd;
    QTest::newRow("jump beyond memory") << "JUMP M($7FF,0:19)" << 1 << "$7FF:L" << kEnd << kEnd;
  }

  void currentCell() {
    QFETCH(QString, program);
    QFETCH(int, steps);
    auto w = MakeWindow();
    w->Load(program);
    for (int i = 0; i < steps; ++i) w->Action("StepButton").trigger();
    QTEST(w->Label(), "label");
    QTEST(w->Cell("CurrentSG", 0), "code");
    QTEST(w->Cell("CurrentSG", 1), "command");
  }

  void registersShowTheMachine() {
    auto w = MakeWindow();
    w->Load(";@A$8000000005@M$000000000A");
    QCOMPARE(w->Cell("RegistersSG", 0), QStringLiteral("80 00 00 00 05"));
    QCOMPARE(w->Cell("RegistersSG", 1), QStringLiteral("00 00 00 00 0A"));
  }

  // The grids announce a whole refresh once, not cell by cell.
  void showStateAnnouncesOneChangePerGrid() {
    auto w = MakeWindow();
    QSignalSpy memory(&w->Grid("MemorySG"), &QAbstractItemModel::dataChanged);
    QSignalSpy registers(&w->Grid("RegistersSG"), &QAbstractItemModel::dataChanged);
    QSignalSpy current(&w->Grid("CurrentSG"), &QAbstractItemModel::dataChanged);
    w->Load("LOAD M($005)");
    QCOMPARE(memory.count(), 1);
    QCOMPARE(registers.count(), 1);
    QCOMPARE(current.count(), 1);
  }

  // Between commands the display keeps what ShowState wrote, whatever the machine does.
  void displayIsASnapshot() {
    auto w = MakeWindow();
    w->Machine.Memory[0].Data[0] = 0x21;
    QCOMPARE(w->Cell("MemorySG", 0, 0), kZeroWord);
  }
};

const bool kRegistered = RegisterUiTest<TDisplayTest>("display");

}  // namespace
}  // namespace karvel

#include "display_test.moc"
