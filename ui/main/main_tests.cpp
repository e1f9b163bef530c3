// The main window's Run tests: a case file's cases against the editor's text in a machine of
// their own, and one case put into the window's machine for debugging.
#include <QFile>
#include <QFileInfo>
#include <QShortcut>

#include "grading/case_file.h"
#include "grading/grade.h"
#include "machine/ias.h"
#include "session/availability.h"
#include "session/tests_texts.h"
#include "session/workspace_texts.h"
#include "text/hex.h"
#include "text/loader.h"
#include "text/placement.h"
#include "text/result_messages.h"
#include "text/symbolic/translate.h"
#include "text/value_format.h"
#include "ui/dialogs/file_checks.h"
#include "ui/editor/program_text.h"
#include "ui/editor/symbolic_text.h"
#include "ui/look/qt_text.h"
#include "ui/main/main_form.h"
#include "ui/main/panel_docks.h"
#include "ui/tests_panel/test_run.h"
#include "ui/tests_panel/tests_panel.h"

namespace karvel {
namespace {

constexpr QSize kPanelSize(560, 300);

// file:line:column: reason, with the file's name as the system spells it and the reason in
// the language's bytes.
QString CaseFileMessage(const TCaseFileError& error, const QString& fileName, TLanguage language) {
  TCaseFileError rest = error;
  rest.File.clear();
  return fileName + FromMessage(CaseFileErrorText(rest), language);
}

// As the case file writes a value: a signed number, or "$" and ten hexadecimal digits.
QString CaseValue(const TWord& word, TValueForm form) {
  return QString::fromLatin1(form == TValueForm::Hex ? "$" + WordToHex(word, false)
                                                     : DecimalText(word));
}

// "M($00A) = 47, AC = 5, start at $004:L", in the forms the case file wrote them.
QString CaseSetText(const TCaseSet& set, TLanguage language) {
  QStringList items;
  for (const TCellValue& cell : set.Cells) {
    items << QStringLiteral("M(%1) = %2")
                 .arg(QString::fromLatin1(AddressText(cell.Cell)),
                      CaseValue(cell.Value, cell.Form));
  }
  if (set.AC) items << "AC = " + CaseValue(set.AC->Value, set.AC->Form);
  if (set.MQ) items << "MQ = " + CaseValue(set.MQ->Value, set.MQ->Form);
  if (set.Cell) {
    items << QText(kCaseStartsAt, language)
                 .arg(QString::fromLatin1(PositionText({*set.Cell, set.Half})));
  }
  return items.isEmpty() ? QText(kCaseSetsNothing, language) : items.join(", ");
}

}  // namespace

void TMain_Form::RunTestsClick() {
  if (Running() || (testRun_ != nullptr && testRun_->Running())) return;
  const QString name = dialogs_.OpenCaseFileName(lastCaseFile_);
  if (name.isEmpty()) return;
  lastCaseFile_ = name;
  const std::string path = QFile::encodeName(name).toStdString();
  if (Refuse(ReadRefusal(path, Language()))) return;
  TCaseFileParse parse = ReadCaseFile(path, Language());
  if (!parse.Cases) {
    if (parse.Unreadable) {
      ShowIoError({parse.Error.Reason});
    } else {
      dialogs_.Message(
          TMessageKind::Error,
          QText(kFaultyCaseFile, Language())
              .arg(CaseFileMessage(parse.Error, QFileInfo(name).fileName(), Language())));
    }
    return;
  }
  if (testsPanel_ == nullptr) {
    testsPanel_ = new TTestsPanel(this);
    testsPanel_->SetLanguage(Language());
    testsPanel_->resize(kPanelSize);
    testsPanel_->setFont(font());  // zoomed, also when it floats
    docks_->Add(*testsPanel_, Qt::RightDockWidgetArea);
    testRun_ = new TTestRun(this);
    stopTestsShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopTestsShortcut_->setEnabled(false);
    connect(testsPanel_, &TTestsPanel::CaseChosen, this, &TMain_Form::LoadCase);
    connect(testsPanel_, &TTestsPanel::StopAsked, testRun_, &TTestRun::Stop);
    connect(stopTestsShortcut_, &QShortcut::activated, testRun_, &TTestRun::Stop);
    connect(testRun_, &TTestRun::Finished, this, &TMain_Form::TestsFinished);
  }
  cases_ = std::make_shared<const TCaseFile>(std::move(*parse.Cases));
  testsPanel_->ShowRunning(cases_, QFileInfo(name).fileName());
  ShowTestsPanel();
  // As during Execute, and Execute itself waits too: the text and the machine stay as they are.
  ShowAvailability(true);
  actions_.SetAvailable(TCommand::Run, false);
  stopTestsShortcut_->setEnabled(true);
  const bool symbolic = session_.Text().Symbolic();
  testRun_->Start(cases_, EditorLines(display_.Editor(), symbolic).Lines, symbolic);
}

void TMain_Form::ShowTestsPanel() {
  if (!testsPanel_->isVisible()) docks_->Show(*testsPanel_);
}

void TMain_Form::TestsFinished(bool stopped) {
  stopTestsShortcut_->setEnabled(false);
  testsPanel_->ShowResult(stopped ? nullptr : testRun_->Result());
  UpdateCommands();
}

void TMain_Form::LoadCase(int index) {
  if (Running() || testRun_->Running() || cases_ == nullptr) return;
  const TCase* chosenCase = &cases_->Cases[static_cast<std::size_t>(index)];
  std::vector<std::string> lines = EditorLines(display_.Editor(), session_.Text().Symbolic()).Lines;
  // A symbolic program loads its notation, and the case's labels name its cells; a label it
  // lacks puts nothing in (the panel shows that the case fails for it).
  TCase resolved;
  if (session_.Text().Symbolic()) {
    TSymbolicProgram program = TranslateSymbolic(lines);
    if (!program.Correct()) {
      dialogs_.Message(TMessageKind::Warning, ShownSymbolicReport(program, Language()).Text());
      return;
    }
    if (!ResolveCase(*chosenCase, &program, resolved)) chosenCase = &resolved;
    lines = std::move(program.Notation);
  }
  const TCase& chosen = *chosenCase;
  const TLoadOutcome load = karvel::LoadCase(machine_, lines, chosen);
  Tell(LoadMessage(load, Language()));
  ShowState();
  UpdateCommands();
  Status(QText(kCaseLoaded, Language())
             .arg(QString::fromStdString(chosen.Name), CaseSetText(chosen.Set, Language())));
}

}  // namespace karvel
