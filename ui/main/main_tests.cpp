// The main window's Run tests: a case file's cases against the session's text in a machine of
// their own, and one case put into the window's machine by the session for debugging.
#include <QFile>
#include <QFileInfo>
#include <QShortcut>

#include "grading/case_file.h"
#include "session/tests_view.h"
#include "ui/dialogs/file_checks.h"
#include "ui/main/main_form.h"
#include "ui/main/panel_docks.h"
#include "ui/tests_panel/test_run.h"
#include "ui/tests_panel/tests_panel.h"

namespace karvel {
namespace {

constexpr QSize kPanelSize(560, 300);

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
      dialogs_.Message(TMessageKind::Error,
                       QString::fromStdString(FaultyCaseFileText(
                           parse.Error, QFileInfo(name).fileName().toStdString(), Language())));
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
  stopTestsShortcut_->setEnabled(true);
  // The session says what is graded, and later loads a chosen case the same way.
  SyncText();
  session_.SetCases(cases_);
  Apply(session_.Perform(TInput::Testing, {1}));
  testRun_->Start(cases_, session_.Tested());
}

void TMain_Form::ShowTestsPanel() {
  if (!testsPanel_->isVisible()) docks_->Show(*testsPanel_);
}

void TMain_Form::TestsFinished(bool stopped) {
  stopTestsShortcut_->setEnabled(false);
  testsPanel_->ShowResult(stopped ? nullptr : testRun_->Result());
  Apply(session_.Perform(TInput::Testing, {0}));
}

void TMain_Form::LoadCase(int index) {
  if (Running() || testRun_->Running()) return;
  SyncText();
  Apply(session_.Perform(TInput::LoadCase, {index}));
}

}  // namespace karvel
