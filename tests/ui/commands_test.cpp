// The main window's commands: availability, text and file commands, loading and stepping.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include "test_files.h"
#include "ui/dialogs/printing.h"
#include "ui/editor/program_editor.h"
#include "ui/editor/program_text.h"
#include "ui/editor/symbolic_text.h"
#include "ui/help/about_form.h"
#include "ui/help/help_window.h"
#include "ui/look/fonts.h"
#include "ui/look/palette.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

// Set in the copy of this program that runs without the manual beside it.
constexpr const char* kCopyWithoutManual = "KARVEL_TEST_WITHOUT_MANUAL";

constexpr const char* kTextButtons[] = {"NewButton",   "OpenButton",      "SaveButton",
                                        "PrintButton", "NormalizeButton", "CheckButton",
                                        "LoadButton"};
constexpr const char* kTextItems[] = {"New1",       "Open1",  "Save1", "Print1",
                                      "Normalize1", "Check1", "Load1"};
constexpr const char* kStepButtons[] = {"ShowLogButton", "SaveLogButton", "UndoButton",
                                        "ResetButton"};
constexpr const char* kStepItems[] = {"Show1", "Save3", "Undo1", "Reset1"};
constexpr const char* kRunButtons[] = {"RunButton", "StepButton"};
constexpr const char* kRunItems[] = {"Run2", "Step1"};
constexpr const char* kAlways[] = {
    "OpenDumpButton", "Open2", "SaveDumpButton", "Save2",   "Exit1",   "HelpButton", "Help2",
    "InfoButton",     "Info1", "Classic",        "Simple1", "Russian", "English1"};

class TCommandsTest : public QObject {
  Q_OBJECT

private slots:
  // Each test works in a fresh current folder of its own.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir::setCurrent(folder_->path()));
  }

  void availability_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("text");     // New, Open, Save, Print, Normalize, Check, Load
    QTest::addColumn<bool>("stepped");  // Show log, Save log, Undo, Reload; editor read-only
    QTest::addColumn<bool>("running");  // Execute, Make next step
    QTest::newRow("no steps, cell in memory") << "" << 0 << true << false << true;
    QTest::newRow("no steps, cell 1024") << ";@S$400L" << 0 << true << false << false;
    QTest::newRow("steps, cell in memory") << "LSH\nLSH" << 1 << false << true << true;
    QTest::newRow("steps, cell 1024") << "HALT" << 1 << false << true << false;
  }

  void availability() {
    QFETCH(QString, program);
    QFETCH(int, steps);
    QFETCH(bool, text);
    QFETCH(bool, stepped);
    QFETCH(bool, running);
    auto w = MakeWindow();
    if (!program.isEmpty()) w->Load(program);
    for (int i = 0; i < steps; ++i) w->Action("StepButton").trigger();
    const auto check = [&](const auto& names, bool available) {
      for (const char* name : names) QVERIFY2(w->Action(name).isEnabled() == available, name);
    };
    check(kTextButtons, text);
    check(kTextItems, text);
    check(kStepButtons, stepped);
    check(kStepItems, stepped);
    check(kRunButtons, running);
    check(kRunItems, running);
    check(kAlways, true);
    QCOMPARE(w->Editor().isReadOnly(), stepped);
  }

  // A key typed into the text while steps are recorded leaves it; the status line says why.
  void typingIntoTheFrozenTextSaysWhy() {
    auto w = MakeWindow();
    w->Load("NOP\nHALT");
    w->Action("StepButton").trigger();
    QTest::keyClick(&w->Editor(), Qt::Key_X);
    QCOMPARE(w->Editor().toPlainText(), "NOP\nHALT");
    QVERIFY2(w->Form.statusBar()->currentMessage().startsWith(
                 "The text of program cannot be changed while steps are recorded"),
             qPrintable(w->Form.statusBar()->currentMessage()));
  }

  // Shortcuts belong to the menu items and die with them.
  void shortcutsFollowAvailability() {
    auto w = MakeWindow();
    w->Form.show();
    w->Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w->Form));
    w->Editor().setPlainText("LSH\nLSH\nLSH");
    QTest::keyClick(&w->Form, Qt::Key_F5);  // load
    QTest::keyClick(&w->Form, Qt::Key_F7);  // step
    QCOMPARE(w->Machine.History.Count(), 1u);
    QTest::keyClick(&w->Form, Qt::Key_F5);  // unavailable now: no reload
    QTest::keyClick(&w->Form, Qt::Key_F7);
    QCOMPARE(w->Machine.History.Count(), 2u);
    QTest::keyClick(&w->Form, Qt::Key_F8);  // undo
    QCOMPARE(w->Machine.History.Count(), 1u);
    QTest::keyClick(&w->Form, Qt::Key_F6);  // reload
    QCOMPARE(w->Machine.History.Count(), 0u);
    QVERIFY(!w->Editor().isReadOnly());
  }

  void stepToSuccess() {
    auto w = MakeWindow();
    w->Load("HALT");
    w->Action("StepButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Information);
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("Program was successfully executed"));
    QVERIFY(!w->Action("StepButton").isEnabled());
    QVERIFY(!w->Action("RunButton").isEnabled());
  }

  // A jump beyond the end of memory ends the program without the message.
  void stepBeyondMemoryIsNoSuccess() {
    auto w = MakeWindow();
    w->Load("JUMP M($7FF,0:19)");
    w->Action("StepButton").trigger();
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QVERIFY(!w->Action("StepButton").isEnabled());
  }

  void undoBackToTheLoadedState() {
    auto w = MakeWindow();
    w->Load("LOAD M($002)\nADD M($002)\nSTOR M($004)\n$0000000007");
    const auto loadedMemory = w->Machine.Memory;
    for (int i = 0; i < 3; ++i) w->Action("StepButton").trigger();
    QCOMPARE(w->Cell("MemorySG", 4), QStringLiteral("00 00 00 00 0E"));
    for (int i = 0; i < 3; ++i) w->Action("UndoButton").trigger();
    QVERIFY(w->Machine.Memory == loadedMemory);
    QCOMPARE(w->Machine.AC, TWord{});
    QCOMPARE(w->Machine.Cell, 0);
    QCOMPARE(w->Machine.Half, 0);
    QCOMPARE(w->Cell("MemorySG", 4), QStringLiteral("00 00 00 00 00"));
    QCOMPARE(w->Label(), QStringLiteral("$000:L"));
    QVERIFY(!w->Action("UndoButton").isEnabled());
    QVERIFY(w->Action("LoadButton").isEnabled());
    QVERIFY(!w->Editor().isReadOnly());
  }

  void loadConfigurationWhileReadOnly() {
    auto w = MakeWindow();
    w->Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w->Form));
    w->Load("LSH\nLSH");
    w->Action("StepButton").trigger();
    w->Editor().setFocus();
    QTest::keyClicks(&w->Editor(), "typed");
    QCOMPARE(w->Editor().toPlainText(), QStringLiteral("LSH\nLSH"));

    WriteAll("dump.txt", ";@S$005R@A$0000000005@M$000000000A\r\n$FF00000000\r\n");
    w->Dialogs.OpenNames = {folder_->filePath("dump.txt")};
    w->Action("OpenDumpButton").trigger();
    QCOMPARE(w->Editor().toPlainText(),
             QStringLiteral(";@S$005R@A$0000000005@M$000000000A\n$FF00000000"));
    QCOMPARE(w->Machine.History.Count(), 0u);
    QVERIFY(!w->Editor().isReadOnly());
    QCOMPARE(w->Label(), QStringLiteral("$005:R"));
    QCOMPARE(w->Cell("RegistersSG", 0), QStringLiteral("00 00 00 00 05"));
    QCOMPARE(w->Cell("MemorySG", 0), QStringLiteral("FF 00 00 00 00"));
  }

  // A file that cannot be read leaves the editor and the machine alone.
  void unreadableFiles() {
    auto w = MakeWindow();
    w->Load("LSH");
    w->Action("StepButton").trigger();
    w->Dialogs.OpenNames = {folder_->filePath("missing.txt")};
    w->Action("OpenDumpButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Error);
    QVERIFY2(w->Dialogs.LastText().contains("missing.txt"), qPrintable(w->Dialogs.LastText()));
    QCOMPARE(w->Editor().toPlainText(), QStringLiteral("LSH"));
    QCOMPARE(w->Machine.History.Count(), 1u);
  }

  void saveAndOpenRoundTrip_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("shown");
    // "; комментарий" and a no-break space, in Windows-1251.
    const QByteArray cyrillic =
        "LOAD M($005)\r\n; \xEA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9\xA0!\r\n$0000000005\r\n";
    QTest::newRow("Cyrillic comment")
        << cyrillic << cyrillic
        << QStringLiteral("LOAD M($005)\n; комментарий\u00A0!\n$0000000005");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString();
    QTest::newRow("no final break")
        << QByteArray("HALT") << QByteArray("HALT\r\n") << QStringLiteral("HALT");
    QTest::newRow("LF and empty lines")
        << QByteArray("A\n\nB\n") << QByteArray("A\r\n\r\nB\r\n") << QStringLiteral("A\n\nB");
    QTest::newRow("empty last line")
        << QByteArray("HALT\r\n\r\n") << QByteArray("HALT\r\n\r\n") << QStringLiteral("HALT\n");
    QTest::newRow("one empty line") << QByteArray("\r\n") << QByteArray("\r\n") << QString();
  }

  void saveAndOpenRoundTrip() {
    QFETCH(QByteArray, file);
    auto w = MakeWindow();
    WriteAll("in.txt", file);
    w->Dialogs.OpenNames = {folder_->filePath("in.txt")};
    w->Action("OpenButton").trigger();
    // toPlainText would show the no-break space as a blank.
    QTEST(EditorTextLines(w->Editor()).join('\n'), "shown");
    w->Dialogs.SaveNames = {folder_->filePath("out.txt")};
    w->Action("SaveButton").trigger();
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QTEST(ReadAll("out.txt"), "saved");
  }

  void fileNameRule_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "prog"
                                  << "prog.txt";
    QTest::newRow("ends in .txt") << "prog.txt"
                                  << "prog.txt";
    QTest::newRow(".txt inside") << "prog.txt.bak"
                                 << "prog.txt.bak";
    QTest::newRow("upper case") << "prog.TXT"
                                << "prog.TXT.txt";
    QTest::newRow("folder holds .txt") << "d.txt/prog"
                                       << "d.txt/prog";
  }

  // Every save command applies the rule; Save shows it here, the dump and the log below.
  void fileNameRule() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QDir(folder_->path()).mkdir("d.txt");
    auto w = MakeWindow();
    w->Editor().setPlainText("HALT");
    w->Dialogs.SaveNames = {folder_->filePath(chosen)};
    w->Action("SaveButton").trigger();
    QCOMPARE(ReadAll(folder_->filePath(written)), QByteArray("HALT\r\n"));
  }

  void dumpAndLogFiles() {
    auto w = MakeWindow();
    w->Load("LOAD M($002)\nSTOR M($003)\nHALT\n$0000000005");
    w->Dialogs.SaveNames = {folder_->filePath("dump")};
    w->Action("SaveDumpButton").trigger();
    QCOMPARE(ReadAll(folder_->filePath("dump.txt")).size(), 17444);

    for (int i = 0; i < 2; ++i) w->Action("StepButton").trigger();
    w->Action("ShowLogButton").trigger();
    const QByteArray log =
        ";<LOG>\r\n;@S$000L@A$0000000000@M$0000000000\r\n;LOAD M($002)\r\n"
        ";@S$000R@A$0000000005@M$0000000000\r\n;STOR M($003)\r\n"
        ";@S$001L@A$0000000005@M$0000000000@C$003$0000000005\r\n";
    QCOMPARE(ReadAll(folder_->filePath("_log.txt")), log);
    QCOMPARE(w->Dialogs.Documents, QStringList{folder_->filePath("_log.txt")});

    w->Dialogs.SaveNames = {folder_->filePath("log")};
    w->Action("SaveLogButton").trigger();
    QCOMPARE(ReadAll(folder_->filePath("log.txt")), log);
    QVERIFY(w->Dialogs.Messages.isEmpty());
  }

  // A save replaces the file whole: its permissions stay, and a link keeps pointing at the
  // file it names, which gets the text.
  void saveKeepsPermissionsAndLinks() {
    WriteAll("target.txt", "old\r\n");
    QCOMPARE(::chmod("target.txt", 0640), 0);
    QVERIFY(QFile::link("target.txt", "link.txt"));
    auto w = MakeWindow();
    w->Editor().setPlainText("HALT");
    w->Dialogs.SaveNames = {folder_->filePath("link.txt")};
    w->Action("SaveButton").trigger();
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QCOMPARE(ReadAll("target.txt"), QByteArray("HALT\r\n"));
    QCOMPARE(QFileInfo("link.txt").symLinkTarget(), folder_->filePath("target.txt"));
    struct stat info {};
    QCOMPARE(::stat("target.txt", &info), 0);
    QCOMPARE(info.st_mode & 0777, 0640u);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  void cancelledDialogsChangeNothing() {
    auto w = MakeWindow();
    w->Load("HALT");
    w->Action("OpenButton").trigger();
    w->Action("SaveButton").trigger();
    w->Action("OpenDumpButton").trigger();
    w->Action("SaveDumpButton").trigger();
    QCOMPARE(w->Dialogs.OpenDialogs, 2);
    QCOMPARE(w->Dialogs.SaveDialogs, 2);
    QCOMPARE(w->Editor().toPlainText(), QStringLiteral("HALT"));
    QVERIFY(w->Dialogs.Messages.isEmpty());
    QVERIFY(QDir(folder_->path()).isEmpty());
  }

  void failedWriteIsReported() {
    auto w = MakeWindow();
    w->Editor().setPlainText("HALT");
    w->Dialogs.SaveNames = {folder_->filePath("no/such/folder/prog.txt")};
    w->Action("SaveButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Error);
    QVERIFY2(w->Dialogs.LastText().contains("prog.txt"), qPrintable(w->Dialogs.LastText()));
  }

  // Windows-1251 cannot hold every character the editor can; nothing is lost silently.
  void unmappableCharactersAreKept() {
    auto w = MakeWindow();
    const QString text = QStringLiteral("LSH\n; \u4E2D\u6587 comment");
    w->Editor().setPlainText(text);
    w->Dialogs.SaveNames = {folder_->filePath("prog.txt")};
    w->Action("SaveButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Warning);
    QVERIFY(w->Dialogs.LastText().startsWith("Line 2 holds characters"));
    QVERIFY(w->Dialogs.LastText().contains("has not been saved"));
    QCOMPARE(w->Dialogs.SaveDialogs, 1);
    QVERIFY(!QFile::exists(folder_->filePath("prog.txt")));

    w->Action("NormalizeButton").trigger();
    QVERIFY(w->Dialogs.LastText().contains("has not been normalized"));
    QCOMPARE(w->Editor().toPlainText(), text);

    // A symbolic program's file is UTF-8, which holds them.
    w->Dialogs.SaveNames = {folder_->filePath("prog.ias")};
    w->Action("SaveButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 2);
    QCOMPARE(ReadAll("prog.ias"), QByteArray("LSH\r\n; \xE4\xB8\xAD\xE6\x96\x87 comment\r\n"));
    QVERIFY(!w->Form.windowTitle().contains("modified"));
    QCOMPARE(w->Editor().toPlainText(), text);
  }

  // A symbolic program is a UTF-8 file: "ação" goes through Open and Save byte for byte, and
  // the live marks, Check, the gutter, Load and Export take its characters as they are.
  void symbolicProgramIsUtf8() {
    auto w = MakeWindow();
    const QByteArray file =
        "soma: ; a\xC3\xA7\xC3\xA3o\r\n"
        "LOAD M(a) # \xC3\xA9 \xD0\x96\r\n"
        "HALT\r\n"
        "a: .word 5 ; \xC3\xB4\r\n";
    WriteAll("soma.ias", file);
    w->Dialogs.OpenNames = {folder_->filePath("soma.ias")};
    w->Action("OpenButton").trigger();
    QCOMPARE(EditorTextLines(w->Editor()),
             QStringList({"soma: ; ação", "LOAD M(a) # é Ж", "HALT", "a: .word 5 ; ô"}));
    const auto& editor = static_cast<const TProgramEditor&>(w->Editor());
    QVERIFY(editor.NextFaulty(0) == std::nullopt);
    QCOMPARE(editor.Live().Placement().GutterText(3), std::string("$001"));
    w->Action("CheckButton").trigger();
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("The symbolic program is correct"));
    w->Action("LoadButton").trigger();
    QCOMPARE(w->Machine.Memory[0], BitsToWord(0x01001FF000));
    w->Action("ResetButton").trigger();
    w->Dialogs.SaveNames = {folder_->filePath("again.ias")};
    w->Action("SaveButton").trigger();
    QCOMPARE(ReadAll("again.ias"), file);
    // Exported, the comments are Windows-1251, and what it cannot hold is "?" and named.
    const int messages = static_cast<int>(w->Dialogs.Messages.size());
    w->Dialogs.SaveNames = {folder_->filePath("soma")};
    w->Action("ExportNotation1").trigger();
    QCOMPARE(ReadAll("soma.txt"),
             QByteArray("; a??o\r\n; ? \xC6\r\n; soma:\r\nLOAD M($001)\r\nHALT\r\n; ?\r\n"
                        "; a:\r\n$0000000005\r\n"));
    QCOMPARE(w->Dialogs.Messages.size(), messages + 1);
    QCOMPARE(w->Dialogs.Messages.last().Kind, TMessageKind::Warning);
    QCOMPARE(w->Dialogs.LastText(),
             QStringLiteral("Lines whose comments hold characters that cannot be written in the "
                            "Windows-1251 code page: 1, 2, 4; each such character was written "
                            "as \"?\"."));

    // What an error quotes and where it stands are the editor's characters.
    QTextCursor end(w->Editor().document()->findBlockByNumber(2));
    end.movePosition(QTextCursor::EndOfBlock);
    end.insertText(QStringLiteral(" M(ç)"));
    QVERIFY(editor.Faulty(2));
    QCOMPARE(ShownSymbolicError(*editor.Live().SymbolicError(2), TLanguage::English),
             QStringLiteral("line 3, column 1: not an instruction: 'HALT M(ç)'"));
    w->Action("CheckButton").trigger();
    QVERIFY2(w->Dialogs.LastText().endsWith("line 3, column 1: not an instruction: 'HALT M(ç)'"),
             qPrintable(w->Dialogs.LastText()));
    QVERIFY(w->Form.windowTitle().contains("modified"));

    // The byte order mark of editors on Windows stays, and columns count from after it.
    WriteAll("bom.ias", "\xEF\xBB\xBFLOAD M(nowhere)\r\n");
    w->Dialogs.Answers = {false};
    w->Dialogs.SaveAnswers = {TSaveAnswer::Discard};
    w->Dialogs.OpenNames = {folder_->filePath("bom.ias")};
    w->Action("OpenButton").trigger();
    QCOMPARE(ShownSymbolicError(*editor.Live().SymbolicError(0), TLanguage::English),
             QStringLiteral("line 1, column 8: unknown label 'nowhere'"));
    w->Dialogs.SaveNames = {folder_->filePath("bom2.ias")};
    w->Action("SaveButton").trigger();
    QCOMPARE(ReadAll("bom2.ias"), QByteArray("\xEF\xBB\xBFLOAD M(nowhere)\r\n"));
  }

  // Save of soma.ias starts on it with the symbolic filter, and "soma" stays soma.ias; saved as
  // the other kind, a text that would load otherwise is asked about first.
  void saveKeepsTheKindOfTheText() {
    auto w = MakeWindow();
    w->Editor().setPlainText("HALT");
    w->Dialogs.SaveNames = {folder_->filePath("plain")};
    w->Action("SaveButton").trigger();
    QCOMPARE(w->Dialogs.SaveFilters.last(),
             QStringList({"Text File (*.txt)", "Symbolic program (*.ias)"}));
    QCOMPARE(w->Dialogs.SaveStarts.last(), QString());
    QCOMPARE(ReadAll("plain.txt"), QByteArray("HALT\r\n"));

    WriteAll("soma.ias", "x: .word 5\r\n");
    w->Dialogs.OpenNames = {folder_->filePath("soma.ias")};
    w->Action("OpenButton").trigger();
    w->Editor().appendPlainText("y: .word 6");
    w->Dialogs.SaveNames = {folder_->filePath("soma")};
    w->Action("SaveButton").trigger();
    QCOMPARE(w->Dialogs.SaveFilters.last(),
             QStringList({"Symbolic program (*.ias)", "Text File (*.txt)"}));
    QCOMPARE(w->Dialogs.SaveStarts.last(), folder_->filePath("soma.ias"));
    QCOMPARE(ReadAll("soma.ias"), QByteArray("x: .word 5\r\ny: .word 6\r\n"));
    QVERIFY(!QFile::exists(folder_->filePath("soma.txt")));
    QVERIFY(w->Dialogs.Questions.isEmpty());

    WriteAll("st.txt", ";@S$000R\r\nHALT\r\nLOAD M($002)\r\nHALT\r\n$0000000009\r\n");
    w->Dialogs.OpenNames = {folder_->filePath("st.txt")};
    w->Action("OpenButton").trigger();
    for (const bool anyway : {false, true}) {
      w->Dialogs.Answers = {anyway};
      w->Dialogs.SaveNames = {folder_->filePath("st.ias")};
      w->Action("SaveButton").trigger();
      QCOMPARE(w->Dialogs.Questions.last(),
               QStringLiteral("Saved as a symbolic program (.ias), this text would not load as it "
                              "does now: line 1 is a state line of the notation; in a symbolic "
                              "program it is a comment. Save it anyway?"));
      QCOMPARE(QFile::exists(folder_->filePath("st.ias")), anyway);
    }
    QCOMPARE(w->Dialogs.Questions.size(), 2);
    QVERIFY(w->Form.windowTitle().contains("st.ias"));
  }

  void newAsksFirst() {
    auto w = MakeWindow();
    w->Load("HALT");
    w->Dialogs.Answers = {false, true};
    w->Action("NewButton").trigger();
    QCOMPARE(w->Editor().toPlainText(), QStringLiteral("HALT"));
    w->Action("NewButton").trigger();
    QCOMPARE(w->Editor().toPlainText(), QString());
    QCOMPARE(w->Dialogs.Questions,
             QStringList(2, "Do you really want to create new text of program?"));
    QCOMPARE(w->Cell("MemorySG", 0), QStringLiteral("FF 00 00 00 00"));
  }

  void normalizeRewritesEveryLine() {
    auto w = MakeWindow();
    const QString typed = "   load  m($00a)   \n  ;  a  Comment  \nHALT\n$00 00 00 00 05\n";
    w->Editor().setPlainText(typed);
    w->Action("NormalizeButton").trigger();
    // Only the lines are rewritten: the final break stays.
    QCOMPARE(w->Editor().toPlainText(),
             QStringLiteral("LOAD M($00A)\n;  a  Comment\nHALT\n$0000000005\n"));
    // The lines are rewritten one by one, but the editor's undo takes them back in one step.
    w->Editor().undo();
    QCOMPARE(w->Editor().toPlainText(), typed);
  }

  // Shift+Enter breaks a line inside a paragraph of the editor; it is a line all the same.
  void normalizeLinesBrokenInsideAParagraph() {
    auto w = MakeWindow();
    w->Editor().setPlainText(QStringLiteral("load m($001)\u2028 lsh \nhalt"));
    w->Action("NormalizeButton").trigger();
    QCOMPARE(EditorTextLines(w->Editor()), QStringList({"LOAD M($001)", "LSH", "HALT"}));
  }

  void normalizeKeepsEmptyLastLines() {
    auto w = MakeWindow();
    w->Editor().setPlainText("halt\n\n\n");
    w->Action("NormalizeButton").trigger();
    w->Action("NormalizeButton").trigger();
    QCOMPARE(EditorTextLines(w->Editor()), QStringList({"HALT", "", ""}));
  }

  void checkSyntaxReport() {
    auto w = MakeWindow();
    w->Editor().setPlainText("LOAD M($005)\nload m($5)\n$12");
    w->Action("CheckButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Information);
    QCOMPARE(w->Dialogs.LastText(),
             QStringLiteral("The text of program is incorrect - 2 error(s)\n\n"
                            "An error INVALID_COMMAND_FORMAT has been found on the line 2 - "
                            "\"load m($5)\"\n"
                            "An error INVALID_HEX_FORMAT has been found on the line 3 - \"$12\""));
    w->Editor().clear();
    w->Action("CheckButton").trigger();
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("The text of program is correct"));
  }

  // A text opened from a ".ias" file is checked and loaded as a symbolic program.
  void symbolicProgramChecksAndLoads() {
    auto w = MakeWindow();
    WriteAll("sum.ias",
             "LOAD M(a)\nADD M(b)\nSTOR M(sum)\nHALT\na: .word 7\nb: .word 5\nsum: .word 0\n");
    w->Dialogs.OpenNames = {folder_->filePath("sum.ias")};
    w->Action("OpenButton").trigger();
    // The live marks and the gutter follow the translation.
    const auto& editor = static_cast<const TProgramEditor&>(w->Editor());
    QVERIFY(!editor.Faulty(0));
    QCOMPARE(editor.Live().Placement().GutterText(4), std::string("$002"));
    // Labels take the addresses' colour where they are defined and where they are used.
    const auto colourAt = [&](int line, int position) {
      for (const auto& range : editor.document()->findBlockByNumber(line).layout()->formats()) {
        if (position >= range.start && position < range.start + range.length)
          return range.format.foreground().color();
      }
      return QColor();
    };
    QVERIFY(colourAt(0, 7).isValid());          // "a" of LOAD M(a)
    QCOMPARE(colourAt(4, 0), colourAt(0, 7));   // "a:"
    QVERIFY(colourAt(0, 0) != colourAt(0, 7));  // LOAD
    QCOMPARE(colourAt(4, 3), colourAt(0, 0));   // .word, as a mnemonic
    // F12 on a label goes to its definition; elsewhere it does nothing.
    auto& edit = static_cast<TProgramEditor&>(w->Editor());
    QTextCursor cursor(edit.document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);  // STOR M(s|um)
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_F12);
    QCOMPARE(edit.CursorLine(), 6);
    QTest::keyClick(&edit, Qt::Key_F12);  // on "sum:" itself
    QCOMPARE(edit.CursorLine(), 6);
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(3)));  // HALT
    QTest::keyClick(&edit, Qt::Key_F12);
    QCOMPARE(edit.CursorLine(), 3);
    w->Action("CheckButton").trigger();
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("The symbolic program is correct"));
    w->Action("LoadButton").trigger();
    QCOMPARE(w->Machine.Memory[0], BitsToWord(0x0100205003));
    QCOMPARE(w->Machine.Memory[2], IntToWord(7));
    // The memory grid's tooltip names the word's label; a word without one is told as before.
    const auto tip = [&](int cell) {
      return w->Grid("MemorySG").index(cell, 0).data(Qt::ToolTipRole).toString();
    };
    QVERIFY2(tip(4).startsWith("sum ($004)\n"), qPrintable(tip(4)));
    QVERIFY(!tip(1).contains("($001)"));
    QVERIFY(w->Execute());
    QCOMPARE(w->Machine.Memory[4], IntToWord(12));
    // Hovering over a label tells its word and the value it holds now.
    {
      QTextCursor sum(w->Editor().document()->findBlockByNumber(2));
      sum.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 8);
      QCOMPARE(editor.HoveredName(sum), QStringLiteral("sum ($004) = 12"));
      QCOMPARE(editor.HoveredName(QTextCursor(w->Editor().document()->findBlockByNumber(3))),
               std::nullopt);
    }

    // With errors nothing is loaded, and the report says where they are.
    w->Action("ResetButton").trigger();
    w->Dialogs.Messages.clear();
    w->Editor().setPlainText("LOAD M(nowhere)\nHALT");
    QVERIFY(editor.Faulty(0));
    QVERIFY(!editor.Faulty(1));
    w->Action("ReportButton").trigger();
    const auto* panel = w->Form.findChild<QListWidget*>("ReportPanel");
    QCOMPARE(panel->count(), 2);
    QCOMPARE(panel->item(1)->text(), QStringLiteral("line 1, column 8: unknown label 'nowhere'"));
    w->Action("CheckButton").trigger();
    const QString report = QStringLiteral(
        "The symbolic program is incorrect - 1 error(s)\n\n"
        "line 1, column 8: unknown label 'nowhere'");
    QCOMPARE(w->Dialogs.LastText(), report);
    w->Action("LoadButton").trigger();
    QCOMPARE(w->Dialogs.Messages.last().Kind, TMessageKind::Warning);
    QCOMPARE(w->Dialogs.LastText(), report);
    QCOMPARE(w->Machine.Memory[0], BitsToWord(0x0100205003));
  }

  // With the cursor on a label, its definition and every use are marked; elsewhere, and in a
  // notation text, nothing is.
  void theUsesOfTheLabelAtTheCursorAreMarked() {
    auto w = MakeWindow();
    WriteAll("count.ias",
             "loop: LOAD M(count)  # count\nSUB M(one)\nSTOR M(Count)\nJUMP+ M(loop)\nHALT\n"
             "count: .word 2\none: .word 1\n");
    w->Dialogs.OpenNames = {folder_->filePath("count.ias")};
    w->Action("OpenButton").trigger();
    auto& edit = static_cast<TProgramEditor&>(w->Editor());
    const auto marked = [&edit]() {
      QStringList spans;
      for (const QTextEdit::ExtraSelection& s : edit.extraSelections()) {
        spans << QString("%1:%2 %3")
                     .arg(s.cursor.block().blockNumber())
                     .arg(s.cursor.selectionStart() - s.cursor.block().position())
                     .arg(s.cursor.selectedText());
      }
      return spans;
    };
    const auto place = [&edit](int line, int column) {
      QTextCursor cursor(edit.document()->findBlockByNumber(line));
      cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
      edit.setTextCursor(cursor);
    };
    const QStringList count{"5:0 count", "0:13 count", "2:7 Count"};
    place(2, 9);  // STOR M(Co|unt)
    QCOMPARE(marked(), count);
    const QColor use = edit.extraSelections().first().format.background().color();
    QCOMPARE(use, Colour(DebugColours(TScheme::Classic).NameUse));
    place(5, 2);  // on the definition
    QCOMPARE(marked(), count);
    place(0, 2);
    QCOMPARE(marked(), QStringList({"0:0 loop", "3:8 loop"}));
    place(1, 1);  // SUB
    QCOMPARE(marked(), QStringList());
    // Typing keeps the marks with the text: a use added is marked too.
    place(4, 4);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "ADD M(one");  // the cursor just behind the name typed
    QCOMPARE(marked(), QStringList({"7:0 one", "1:6 one", "5:6 one"}));
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Backspace);  // "on": no such label
    QCOMPARE(marked(), QStringList());
    // A scheme's colour.
    place(0, 2);
    w->Action("Simple1").trigger();
    QCOMPARE(marked().size(), 2);
    QCOMPARE(edit.extraSelections().first().format.background().color(),
             Colour(DebugColours(TScheme::Simple).NameUse));
    // The same text as a notation text: no labels, no marks.
    edit.SetSymbolic(false);
    QCOMPARE(marked(), QStringList());

    // In a long text the marks wait until the cursor rests, and go at once when it moves.
    QByteArray comments;
    for (int k = 0; k < 5000; ++k) comments += "# a comment\n";
    WriteAll("long.ias", comments + "LOAD M(x)\nx: .word 1\n");
    w->Dialogs.OpenNames = {folder_->filePath("long.ias")};
    w->Action("OpenButton").trigger();
    place(5000, 7);
    QCOMPARE(marked(), QStringList());
    QTRY_COMPARE(marked(), QStringList({"5001:0 x", "5000:7 x"}));
    place(4000, 3);
    QCOMPARE(marked(), QStringList());
  }

  // The load ends at the faulty line; the window then shows the partly loaded machine and
  // offers the commands that fit it.
  void conversionFailureRefreshesTheWindow() {
    auto w = MakeWindow();
    w->Load("HALT");
    w->Action("StepButton").trigger();  // halted, one step recorded
    w->Dialogs.Messages.clear();
    WriteAll("bad.txt", "LOAD M($005)\nLOAD M($5)\nHALT\n");
    w->Dialogs.OpenNames = {folder_->filePath("bad.txt")};
    w->Action("OpenDumpButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Error);
    QCOMPARE(w->Dialogs.LastText(), QStringLiteral("'$5)' is not a valid integer value"));
    QCOMPARE(w->Cell("MemorySG", 0), QStringLiteral("01 00 50 00 00"));
    QCOMPARE(w->Label(), QStringLiteral("$000:L"));
    QVERIFY(w->Action("StepButton").isEnabled());
    QVERIFY(!w->Action("ShowLogButton").isEnabled());
    QVERIFY(!w->Editor().isReadOnly());
  }

  void tooLargeWarns() {
    auto w = MakeWindow();
    QStringList lines(2049, "LSH");
    w->Load(lines.join('\n'));
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Warning);
    QCOMPARE(w->Dialogs.LastText(),
             QStringLiteral("The text of program is too large. Some commands have not been "
                            "loaded to memory!"));
    QCOMPARE(w->Cell("MemorySG", 255, 3), QStringLiteral("14 00 01 40 00"));
  }

  void printAsksAndNeedsAPrinter() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is installed here");
    auto w = MakeWindow();
    w->Editor().setPlainText("HALT");
    w->Action("PrintButton").trigger();  // answered No
    QCOMPARE(w->Dialogs.Questions, QStringList{"Do you really want to print the text of program?"});
    QVERIFY(w->Dialogs.Messages.isEmpty());
    w->Dialogs.Answers = {true};
    w->Action("PrintButton").trigger();
    QCOMPARE(w->Dialogs.Messages.size(), 1);
    QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Error);
    QCOMPARE(w->Dialogs.LastText(),
             QStringLiteral("The text of program cannot be printed: no printer is installed."));
  }

  // A long text goes on over several pages; an empty one still makes a job.
  void printingLines() {
    for (const int count : {0, 300}) {
      QPrinter printer;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(folder_->filePath(QString("print%1.pdf").arg(count)));
      QVERIFY(PrintLines(printer, QStringList(count, "LOAD M($005) ; Печать"), MonoFont(13)));
      QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
    }
  }

  // F1's menu item opens the manual of the language; the build puts it beside the tests.
  void helpOpensTheManual() {
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/Help/en/index.html"));
    auto w = MakeWindow();
    w->Action("Help2").trigger();
    QVERIFY(w->Dialogs.Messages.isEmpty());
    auto* help = w->Form.findChild<QWidget*>("HelpWindow");
    QVERIFY(help != nullptr && help->isVisible());
  }

  // Without the manual, Help names the file it looked for and the window carries on. A copy of
  // this program in a folder of its own has no manual beside it, so the copy runs this case.
  void helpNamesTheMissingManual() {
    if (!qEnvironmentVariableIsSet(kCopyWithoutManual)) {
      const QString bin = folder_->filePath("bin");
      const QString copy =
          bin + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
      QVERIFY(QDir().mkpath(bin));
      QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
      QProcess child;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(kCopyWithoutManual, "1");
      child.setProcessEnvironment(environment);
      child.setProcessChannelMode(QProcess::MergedChannels);
      child.start(copy, {"commands", "helpNamesTheMissingManual"});
      QVERIFY(child.waitForFinished(120000));
      const QByteArray output = child.readAll();
      QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
               output.constData());
      QVERIFY2(output.contains("PASS   : karvel::TCommandsTest::helpNamesTheMissingManual()"),
               output.constData());
      return;
    }
    const QString bin = QCoreApplication::applicationDirPath();
    for (const bool english : {true, false}) {
      const QString page = bin + (english ? "/Help/en/index.html" : "/Help/ru/index.html");
      QVERIFY(!QFile::exists(page));
      auto w = MakeWindow();
      if (!english) w->Action("Russian").trigger();
      w->Editor().setPlainText("HALT");
      w->Action("Help2").trigger();
      QCOMPARE(w->Dialogs.Messages.size(), 1);
      QCOMPARE(w->Dialogs.Messages[0].Kind, TMessageKind::Error);
      const QString expected =
          english ? "The help file \"%1\" was not found." : "Файл справки \"%1\" не найден.";
      QCOMPARE(w->Dialogs.LastText(), expected.arg(QDir::toNativeSeparators(page)));
      QVERIFY(w->Form.findChild<QWidget*>("HelpWindow") == nullptr);
      QCOMPARE(w->Editor().toPlainText(), QStringLiteral("HALT"));
    }
  }

  void aboutIsModal() {
    auto w = MakeWindow();
    TAbout_Form about;
    w->Form.SetAboutForm(&about);
    w->Action("Info1").trigger();
    QCOMPARE(w->Dialogs.Modal, QList<QDialog*>{&about});
    // No invented address: the licence and the manual.
    QStringList labels;
    for (const QLabel* label : about.findChildren<QLabel*>()) labels << label->text();
    QVERIFY(labels.contains("MIT License"));
    QVERIFY(!labels.join(' ').contains("example"));
  }

private:
  std::unique_ptr<QTemporaryDir> folder_;
};

const bool kRegistered = RegisterUiTest<TCommandsTest>("commands");

}  // namespace
}  // namespace karvel

#include "commands_test.moc"
