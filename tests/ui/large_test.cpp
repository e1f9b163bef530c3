// Large texts: a 200,000-line program goes through every text command, and a long syntax
// report reaches its box whole, every entry on its line. The times are the benchmark's.
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>

#include "ui/display/machine_models.h"
#include "ui/editor/program_text.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

constexpr int kLargeLines = 200000;
constexpr int kFaultyEvery = 1000;

// Loosely typed instructions, a data word every tenth line and, every thousandth, a line the
// check rejects but the loader takes (as an empty instruction).
QByteArray LargeText() {
  QByteArray text;
  for (int k = 0; k < kLargeLines; ++k) {
    if (k % kFaultyEvery == 999) {
      text += "load  m(5)";
    } else if (k % 10 == 0) {
      text += "$00 00 00 00 2a";
    } else {
      text += QByteArray("  add  m($") + QByteArray::number(k % 1024, 16).rightJustified(3, '0') +
              ")  ";
    }
    text += "\r\n";
  }
  return text;
}

QString Entry(int line, const QString& text, bool english = true) {
  return (english
              ? QString("An error INVALID_COMMAND_FORMAT has been found on the line %1 - \"%2\"")
              : QString("Ошибка INVALID_COMMAND_FORMAT была обнаружена в строке %1 - \"%2\""))
      .arg(line)
      .arg(text);
}

class TLargeTest : public QObject {
  Q_OBJECT

private slots:
  void largeTextOpensNormalizesChecksAndLoads() {
    QTemporaryDir folder;
    QFile file(folder.filePath("large.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(LargeText());
    file.close();

    auto w = MakeWindow();
    w->Dialogs.OpenNames = {file.fileName()};
    w->Action("OpenButton").trigger();
    QCOMPARE(w->Editor().blockCount(), kLargeLines);
    QCOMPARE(w->Editor().document()->findBlockByNumber(1).text(),
             QStringLiteral("  add  m($001)  "));

    w->Action("NormalizeButton").trigger();
    const QStringList lines = EditorTextLines(w->Editor());
    QCOMPARE(lines.size(), kLargeLines);
    QCOMPARE(lines[0], QStringLiteral("$000000002A"));
    QCOMPARE(lines[1], QStringLiteral("ADD M($001)"));
    QCOMPARE(lines[999], QStringLiteral("LOAD M(5)"));
    QCOMPARE(lines[kLargeLines - 2], QStringLiteral("ADD M($13E)"));

    w->Action("CheckButton").trigger();
    const int errors = kLargeLines / kFaultyEvery;
    QStringList report = {QString("The text of program is incorrect - %1 error(s)").arg(errors),
                          ""};
    for (int k = 0; k < errors; ++k) report << Entry(k * kFaultyEvery + 1000, "LOAD M(5)");
    QCOMPARE(w->Dialogs.LastText(), report.join('\n'));

    // The loader stops at the first half that does not fit.
    w->Dialogs.Messages.clear();
    w->Action("LoadButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Warning);
    QCOMPARE(w->Cell("MemorySG", 0), QStringLiteral("00 00 00 00 2A"));
    QCOMPARE(w->Cell("MemorySG", 255, 3), WordText(w->Machine.Memory[1023]));
    QVERIFY(w->Machine.Memory[1023] != TWord{});
  }

  // Every entry, however many: the box scrolls.
  void longReportIsWhole_data() {
    QTest::addColumn<int>("faulty");
    QTest::addColumn<bool>("english");
    QTest::newRow("twenty") << 20 << true;
    QTest::newRow("twenty-one") << 21 << true;
    QTest::newRow("twenty-one, Russian") << 21 << false;
    QTest::newRow("a thousand") << 1000 << true;
  }

  void longReportIsWhole() {
    QFETCH(int, faulty);
    QFETCH(bool, english);
    auto w = MakeWindow();
    if (!english) w->Action("Russian1").trigger();
    w->Editor().setPlainText(QStringList(faulty, "x").join('\n'));
    w->Action("CheckButton").trigger();
    const QStringList shown = w->Dialogs.LastText().split('\n');
    QCOMPARE(shown.size(), faulty + 2);
    QCOMPARE(shown[2], Entry(1, "x", english));
    QCOMPARE(shown.last(), Entry(faulty, "x", english));
  }

  // One faulty line of a hundred thousand characters is one entry, kept whole.
  void longFaultyLineIsWhole() {
    auto w = MakeWindow();
    w->Editor().setPlainText("HALT\n" + QString(100000, 'x'));
    w->Action("CheckButton").trigger();
    const QStringList shown = w->Dialogs.LastText().split('\n');
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[2], Entry(2, QString(100000, 'x')));
  }
};

const bool kRegistered = RegisterUiTest<TLargeTest>("large");

}  // namespace
}  // namespace karvel

#include "large_test.moc"
