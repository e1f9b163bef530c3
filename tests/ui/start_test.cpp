// The command line of the window program: each option, a file to open, and the mistakes.
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include "test_files.h"
#include "ui/main/start_options.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

class TStartTest : public QObject {
  Q_OBJECT

private slots:
  void options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");   // -1: the window starts
    QTest::addColumn<QString>("shown");  // the options as read, or the start of the message
    QTest::newRow("none") << QStringList{} << -1 << "en classic 100 ";
    QTest::newRow("every option") << QStringList{"--lang", "ru",  "--scheme=hardcore",
                                                 "--zoom", "150", "prog.txt"}
                                  << -1 << "ru hardcore 150 prog.txt";
    QTest::newRow("portuguese") << QStringList{"--lang=pt"} << -1 << "pt classic 100 ";
    QTest::newRow("zoom with a per cent sign")
        << QStringList{"--zoom=200%", "--scheme", "simple"} << -1 << "en simple 200 ";
    QTest::newRow("a file named like an option after --")
        << QStringList{"--", "--lang"} << -1 << "en classic 100 --lang";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: karvel [options] [FILE]";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "karvel 1.0.0.0";
    QTest::newRow("unknown option")
        << QStringList{"--colour"} << 64 << "karvel: Unknown option 'colour'.";
    QTest::newRow("no language") << QStringList{"--lang"} << 64
                                 << "karvel: Missing value after '--lang'.";
    QTest::newRow("unknown language")
        << QStringList{"--lang", "de"} << 64 << "karvel: --lang takes en, ru or pt, not 'de'.";
    QTest::newRow("unknown scheme") << QStringList{"--scheme", "dark"} << 64
                                    << "karvel: --scheme takes classic, simple or hardcore";
    QTest::newRow("zoom between the steps")
        << QStringList{"--zoom", "130"} << 64
        << "karvel: --zoom takes 100, 125, 150, 175, 200, not '130'.";
    QTest::newRow("zoom no number") << QStringList{"--zoom", "big"} << 64 << "karvel: --zoom takes";
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << 64
                               << "karvel: only one FILE can be opened.";
  }

  void options() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, shown);
    const TStartParse parse = ParseStartOptions(QStringList{"karvel"} + arguments);
    QCOMPARE(parse.ExitCode.value_or(-1), exitCode);
    if (exitCode < 0) {
      constexpr const char* kSchemes[] = {"classic", "simple", "hardcore"};
      const TStartOptions& o = parse.Options;
      QCOMPARE(
          QStringLiteral("%1 %2 %3 %4")
              .arg(QString::fromUtf8(Info(o.Language).Code), kSchemes[static_cast<int>(o.Scheme)])
              .arg(o.Zoom)
              .arg(o.File),
          shown);
      return;
    }
    const QString& text = exitCode == 0 ? parse.Output : parse.Error;
    QVERIFY2(text.startsWith(shown), qPrintable(text));
    QVERIFY((exitCode == 0 ? parse.Error : parse.Output).isEmpty());
    if (exitCode != 0) QVERIFY(text.endsWith("Try 'karvel --help' for more information.\n"));
  }

  void windowStartsAsAsked() {
    QTemporaryDir folder;
    const QString path = folder.filePath("sum.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("LOAD M($002)\r\nHALT\r\n");
    file.close();
    auto w = MakeWindow();
    w->Form.Start({TLanguage::Russian, TScheme::Hardcore, 175, path});
    QVERIFY(w->Action("Russian").isChecked() && w->Action("Russian1").isChecked());
    QVERIFY(w->Action("Hardcore").isChecked() && w->Action("Hardcore1").isChecked());
    QCOMPARE(w->Form.Zoom(), 175);
    QCOMPARE(w->Editor().toPlainText(), QStringLiteral("LOAD M($002)\nHALT"));
    QCOMPARE(w->Form.windowTitle(), QStringLiteral("Karvel - Эмулятор компьютера IAS - sum.txt"));
    QVERIFY(w->Dialogs.Messages.isEmpty());
    // Opened, not loaded: the machine waits for Load to memory.
    QCOMPARE(w->Cell("MemorySG", 0), QStringLiteral("00 00 00 00 00"));
    // The text counts as unchanged.
    QVERIFY(w->Form.close());
    QVERIFY(w->Dialogs.SaveQuestions.isEmpty());

    auto portuguese = MakeWindow();
    portuguese->Form.Start({TLanguage::Portuguese, TScheme::Classic, 100, path});
    QVERIFY(portuguese->Action("Portuguese").isChecked());
    QVERIFY(portuguese->Action("Portuguese1").isChecked());
    QCOMPARE(portuguese->Form.windowTitle(),
             QStringLiteral("Karvel - Emulador do computador IAS - sum.txt"));
  }

  // A memory map, from the command line or File > Open: the question of the course's opcode 8,
  // then its words as a new notation text named after it, loaded.
  void aMemoryMapOpensAsItsWords() {
    QTemporaryDir folder;
    const QString path = folder.filePath("sub.map");
    WriteAll(path, "000 01 005 08 006\n001 08 007 FF 000  # two SUB |M(X)|\n005 00 000 00 009\n");
    auto w = MakeWindow();
    w->Dialogs.Answers = {true};
    w->Form.Start({TLanguage::English, TScheme::Classic, 100, path});
    QCOMPARE(w->Dialogs.Questions.size(), 1);
    QVERIFY(w->Dialogs.Questions[0].startsWith(
        "2 half(s) of the memory map hold opcode 8, the course's SUB |M(X)|"));
    QVERIFY(w->Dialogs.Questions[0].contains("\n$000:R SUB |M($006)|\n$001:L SUB |M($007)|\n"));
    QCOMPARE(w->Editor().toPlainText(),
             QStringLiteral("$0100511006\n$11007FF000\n$0000000000\n$0000000000\n"
                            "$0000000000\n$0000000009"));
    QVERIFY2(w->Form.windowTitle().contains("sub.txt"), qPrintable(w->Form.windowTitle()));
    QCOMPARE(w->Cell("MemorySG", 1), QStringLiteral("11 00 7F F0 00"));
    QVERIFY(w->Dialogs.Messages.isEmpty());
    // File > Open of the same map, answered No: the words stay as the map has them. The text
    // was never saved, so Open asks first (Discard, unscripted).
    w->Dialogs.OpenNames = {path};
    w->Action("OpenButton").trigger();
    QCOMPARE(w->Dialogs.SaveQuestions.size(), 1);
    QCOMPARE(w->Dialogs.Questions.size(), 2);
    QCOMPARE(w->Cell("MemorySG", 1), QStringLiteral("08 00 7F F0 00"));
    QVERIFY(w->Editor().toPlainText().startsWith("$0100508006\n$08007FF000\n"));
  }

  // A file that Open would refuse or fail on gives Open's message; the window starts empty.
  void faultyFileGivesOpensMessage_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.txt"
                             << "Cannot open file \"missing.txt\": No such file or directory";
    QTest::newRow("folder") << "."
                            << "Cannot read file \".\": Is a directory";
    QTest::newRow("device") << "/dev/zero"
                            << "Cannot open file \"/dev/zero\": it is not a regular file.";
  }

  void faultyFileGivesOpensMessage() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    auto w = MakeWindow();
    w->Form.Start({TLanguage::English, TScheme::Classic, 100, file});
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Error);
    QCOMPARE(w->Dialogs.LastText(), message);
    QCOMPARE(w->Editor().toPlainText(), QString());
    QCOMPARE(w->Form.windowTitle(), QStringLiteral("Karvel - Emulator of IAS-Computer"));
  }

  // The program itself: what it prints and how it ends, before any window shows.
  void programEndsBeforeTheWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "karvel 1.0.0.0\n"
                             << "";
    QTest::newRow("unknown") << QStringList{"-x"} << 64 << ""
                             << "karvel: Unknown option 'x'.\n"
                                "Try 'karvel --help' for more information.\n";
  }

  void programEndsBeforeTheWindow() {
    QFETCH(QStringList, arguments);
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(KARVEL_WINDOW_PROGRAM, arguments);
    QVERIFY(program.waitForFinished(20000));
    QTEST(program.exitCode(), "exitCode");
    QTEST(QString::fromLocal8Bit(program.readAllStandardOutput()), "output");
    // Qt may add notes of its own about the session before the program's lines.
    QFETCH(QString, error);
    QVERIFY(QString::fromLocal8Bit(program.readAllStandardError()).endsWith(error));
  }
};

const bool kRegistered = RegisterUiTest<TStartTest>("start");

}  // namespace
}  // namespace karvel

#include "start_test.moc"
