/*
 * Builds the main window around a session and keeps what it shows in step with that session. A
 * triggered command goes to a handler of the window or straight to Forward; the session replies
 * with a list of effects, which Apply turns into calls such as ShowState, ShowAvailability and
 * ShowLook. The window holds its own copies of scheme, language and view, filled in FormCreate and
 * brought up to date in ShowLook. Closing is a request to the session as well, and the window
 * stays open unless the session lets it go.
 */
#include "ui/main/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <utility>

#include "machine/ias.h"
#include "session/window_texts.h"
#include "session/workspace_texts.h"
#include "text/file_io.h"
#include "text/result_messages.h"
#include "ui/debug/breakpoints_panel.h"
#include "ui/debug/error_panel.h"
#include "ui/debug/speed_control.h"
#include "ui/editor/program_editor.h"
#include "ui/editor/program_text.h"
#include "ui/help/about_form.h"
#include "ui/help/help_window.h"
#include "ui/look/appearance.h"
#include "ui/look/fonts.h"
#include "ui/look/qt_text.h"
#include "ui/look/qt_translation.h"
#include "ui/look/zoom.h"
#include "ui/main/panel_docks.h"
#include "ui/main/run_controller.h"
#include "ui/main/start_options.h"
#include "ui/tests_panel/tests_panel.h"
#include "ui/trace/explain_panel.h"
#include "ui/trace/trace_panel.h"
#include "ui/trace/writes_panel.h"

namespace karvel {
namespace {

// The places of the panels are all the window remembers between runs.
constexpr const char* kSettingsOrganization = "Karvel";
// Start reads and closeEvent writes the settings under this same pair of names; changing either
// name would leave the places saved earlier unread.
constexpr const char* kSettingsName = "karvel";

// Runs in the constructor's initializer list, before actions_ and display_ are built on the
// client, so the font substitutes are in place before those make their controls.
QWidget* NewClient(QMainWindow& window) {
  SubstituteFonts();
  auto* client = new QWidget(&window);
  client->setObjectName("Client");
  client->setFixedSize(TMain_Form::kClientSize);
  return client;
}

// Checks item `chosen` of a menu and clears the others.
void CheckOnly(std::span<QAction* const> items, int chosen) {
  // An index outside the list clears every item; with three items and chosen 1, only the second
  // stays checked.
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i]->setChecked(static_cast<int>(i) == chosen);
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// The session needs files_ before it, and timeline_ and breakpoints_ are references obtained from
// the session, so moving these declarations would use objects not yet built.
TMain_Form::TMain_Form(TIAS& machine, TDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      machine_(machine),
      session_(machine, files_),
      timeline_(session_.EditTimeline()),
      dialogs_(dialogs),
      breakpoints_(session_.EditBreakpoints()),
      client_(NewClient(*this)),
      actions_(*this, *client_),
      display_(*client_),
      runner_(new TRunController(session_, this)),
      stopShortcut_(new QShortcut(QKeySequence(Qt::Key_Escape), this)),
      docks_(new TPanelDocks(*this)) {
  setObjectName("Main_Form");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(BaseFont());
  setCentralWidget(client_);
  statusBar()->setSizeGripEnabled(false);
  // The layout holds the window at its size hint, so the user cannot resize it, and it follows
  // when the contents change size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // ShowRunLook turns Escape on when a run starts and off again when it ends.
  stopShortcut_->setEnabled(false);

  // The order matters: BindTexts uses the panel pointers without a null check, so the panels must
  // be made first, and FormCreate then assigns texts to the controls bound there.
  CreateDebugger();
  CreateTimeTravel();
  ConnectCommands();
  ConnectEditing();
  BindTexts();
  FormCreate();

  Centre();
}

// The size is settled first, since the position is worked out from it. On an available area 1920
// wide starting at 0, a window 801 wide gets x = 959 - 400 = 559. Without a screen the window
// stays where it is.
void TMain_Form::Centre() {
  adjustSize();
  if (const QScreen* desktop = screen())
    move(desktop->availableGeometry().center() - rect().center());
}

void TMain_Form::Start(const TStartOptions& options) {
  QSettings settings(kSettingsOrganization, kSettingsName);
  docks_->Restore(settings);
  ChooseLanguage(static_cast<int>(options.Language));
  ChooseScheme(static_cast<int>(options.Scheme));
  // The constructor centred the window at the initial zoom; another zoom changes its size, so it
  // is centred once more.
  if (options.Zoom != zoom_) {
    SetZoom(options.Zoom);
    Centre();
  }
  if (!options.File.isEmpty()) {
    // The session must hold the editor's present text before it is asked to replace it with a
    // file.
    SyncText();
    Apply(session_.Perform(TInput::OpenFile, {0, QFile::encodeName(options.File).toStdString()}));
  }
}

// Defined here because the header only declares TZoomStyle, and the unique_ptr that holds one
// needs the complete type to delete it.
TMain_Form::~TMain_Form() = default;

void TMain_Form::closeEvent(QCloseEvent* event) {
  // The session asks whether to save a changed text first, and lets go once it is safe.
  SyncText();
  // Apply sets this flag when it meets a Close effect. Questions are answered inside Apply, which
  // calls itself with each reply, so when the call below returns the whole exchange is over and
  // the flag holds its result.
  closing_ = false;
  Apply(session_.Perform(TInput::Close));
  if (std::exchange(closing_, false)) {
    QSettings settings(kSettingsOrganization, kSettingsName);
    // Saved only when the window really closes; a close that is turned down leaves the stored
    // places as they were.
    docks_->Save(settings);
    event->accept();
  } else {
    event->ignore();
  }
}

void TMain_Form::FormCreate() {
  machine_.InitMachine();
  // The session's look as it starts.
  scheme_ = session_.Scheme();
  // ShowLook compares against these copies later, so they must match what is checked, coloured and
  // written on the controls below.
  language_ = session_.Language();
  view_ = session_.View();
  CheckOnly(actions_.Items(TChoice::Scheme), scheme_);
  CheckOnly(actions_.MenuItems(TChoice::Scheme), scheme_);
  CheckOnly(actions_.Items(TChoice::Language), static_cast<int>(language_));
  CheckOnly(actions_.MenuItems(TChoice::Language), static_cast<int>(language_));
  ApplyColours(display_.SchemeTargets(), static_cast<TScheme>(scheme_));
  AssignTexts();
  actions_.ShowZoom(zoom_);
  AssignDebugTexts();
  AssignTimeTexts();
  ShowState();
  ShowAvailability();
}

void TMain_Form::ConnectCommands() {
  // The window's own part of a command: a focus to tell first, a run to drive, a panel or a
  // desktop service. Every other command is the session's alone and goes to it as it stands.
  struct TOwn {
    TCommand Command;
    void (TMain_Form::*Handler)();
    bool Clears;  // ends the highlights and the status line of the command before
  };
  static constexpr TOwn kOwn[] = {
      {TCommand::Run, &TMain_Form::RunButtonClick, true},
      {TCommand::ToggleBreakpoint, &TMain_Form::ToggleBreakpointButtonClick, true},
      {TCommand::ToggleWatch, &TMain_Form::ToggleWatchButtonClick, true},
      {TCommand::Continue, &TMain_Form::ContinueButtonClick, true},
      {TCommand::RunToCursor, &TMain_Form::RunToCursorButtonClick, true},
      {TCommand::ShowBreakpoints, &TMain_Form::BreakpointsButtonClick, true},
      {TCommand::ShowReport, &TMain_Form::ReportButtonClick, true},
      {TCommand::NextError, &TMain_Form::NextErrorButtonClick, true},
      {TCommand::WhoWrote, &TMain_Form::WhoWroteButtonClick, true},
      // Showing a panel changes no state: the highlights and the status line stay.
      {TCommand::ShowTrace, &TMain_Form::TraceButtonClick, false},
      {TCommand::ShowExplain, &TMain_Form::ExplainButtonClick, false},
      {TCommand::Help, &TMain_Form::HelpButtonClick, true},
      {TCommand::Info, &TMain_Form::InfoButtonClick, true},
      {TCommand::RunTests, &TMain_Form::RunTestsClick, true},
  };
  // The editor's and the docks' (ConnectEditing).
  static constexpr TCommand kEditing[] = {
      TCommand::EditUndo, TCommand::EditRedo, TCommand::Cut,
      TCommand::Copy,     TCommand::Paste,    TCommand::SelectAll,
      TCommand::Find,     TCommand::GoToLine, TCommand::ResetLayout};
  std::array<bool, kCommandCount> own{};
  for (const TOwn& row : kOwn) {
    QAction& button = actions_.Button(row.Command);
    if (row.Clears) {
      // Connected before the row's handler: Qt calls slots in the order of connection, so the old
      // highlights go before the handler can bring new ones.
      connect(&button, &QAction::triggered, this, [this] {
        display_.ClearHighlights();
        if (!Running()) statusBar()->clearMessage();  // the reason of the last stop
      });
    }
    connect(&button, &QAction::triggered, this, row.Handler);
    own[static_cast<std::size_t>(row.Command)] = true;
  }
  // Marked as taken so that the loop below does not forward them to the session as well.
  for (const TCommand command : kEditing) own[static_cast<std::size_t>(command)] = true;
  for (const TCommandInfo& info : CommandTable()) {
    if (own[static_cast<std::size_t>(info.Command)]) continue;
    // The command is copied into the lambda, because the loop's reference does not outlive this
    // method.
    connect(&actions_.Button(info.Command), &QAction::triggered, this,
            [this, command = info.Command] { Forward(command); });
  }
  actions_.OnZoom([this](int percent) { SetZoom(percent); });
  connect(&display_.Editor(), &QPlainTextEdit::textChanged, this, &TMain_Form::EditorChanged);
  connect(&display_.ProgramEditor(), &TProgramEditor::TypedWhileReadOnly, this,
          [this] { Apply(session_.Perform(TInput::TypedReadOnly)); });
  actions_.OnChoice(TChoice::Scheme, [this](int scheme) { ChooseScheme(scheme); });
  actions_.OnChoice(TChoice::Language, [this](int language) { ChooseLanguage(language); });
  // Escape works through the Run action, so it takes the same path as a click: RunButtonClick sees
  // a run under way and stops it.
  connect(stopShortcut_, &QShortcut::activated, &actions_.Button(TCommand::Run), &QAction::trigger);
  connect(runner_, &TRunController::Sliced, this, &TMain_Form::Apply);
}

// Gathers the complete list on each call, since SetAboutForm calls it again once the About box
// exists. Binding comes before texts_.Assign, which is what puts the words of the language on the
// controls.
void TMain_Form::BindTexts() {
  std::vector<QObject*> controls{this, menuBar(), &actions_.ToolBar(), &actions_.Speed(),
                                 reportPanel_};
  if (about_ != nullptr) controls.push_back(about_);  // attached after start-up
  for (const std::vector<QObject*>& owned :
       {display_.NamedControls(), breakpointsPanel_->NamedControls(), tracePanel_->NamedControls(),
        explainPanel_->NamedControls(), writesPanel_->NamedControls()})
    controls.insert(controls.end(), owned.begin(), owned.end());
  texts_.Bind(controls);
}

void TMain_Form::AssignTexts() {
  actions_.SetLanguage(language_);
  texts_.Assign(language_);
  ShowManualPath();
  if (about_ != nullptr) about_->SetLanguage(language_);
}

void TMain_Form::ShowManualPath() {
  if (about_ == nullptr) return;
  about_->SetManualPath(QString::fromStdString(session_.ManualPath()));
}

// The box arrives after the window has its language and zoom, so both are applied to it here. Null
// detaches the box, and the other methods then skip it.
void TMain_Form::SetAboutForm(TAbout_Form* about) {
  about_ = about;
  if (about_ == nullptr) return;
  about_->setObjectName("About_Form");
  BindTexts();
  texts_.Assign(language_);
  about_->SetZoom(zoom_);
  ShowManualPath();
  about_->SetLanguage(language_);
  UpdateTitle();
}

bool TMain_Form::Running() const {
  return runner_->Running();
}

void TMain_Form::ShowState(bool highlight) {
  display_.Show(machine_, highlight);
  ShowTime();
}

void TMain_Form::ShowAvailability() {
  for (const TCommandInfo& info : CommandTable())
    actions_.SetAvailable(info.Command, session_.Available(info.Command));
  display_.Editor().setReadOnly(session_.ReadOnly());
}

// Nothing is changed here directly: the session takes the choice, and a Look effect in its reply
// leads through Apply to ShowLook.
void TMain_Form::ChooseScheme(int scheme) {
  Apply(session_.Perform(TInput::Scheme, {scheme}));
}

void TMain_Form::ChooseLanguage(int language) {
  Apply(session_.Perform(TInput::Language, {language}));
}

void TMain_Form::ShowLook() {
  // Colours and texts are redone only when the session's value differs from the one shown, so a
  // Look effect for another reason skips that work.
  if (session_.Scheme() != scheme_) {
    scheme_ = session_.Scheme();
    CheckOnly(actions_.MenuItems(TChoice::Scheme), scheme_);
    CheckOnly(actions_.Items(TChoice::Scheme), scheme_);
    ApplyColours(display_.SchemeTargets(), static_cast<TScheme>(scheme_));
  }
  if (session_.Language() != language_) {
    language_ = session_.Language();
    ApplyQtTranslation(language_);
    const int language = static_cast<int>(language_);
    CheckOnly(actions_.Items(TChoice::Language), language);
    CheckOnly(actions_.MenuItems(TChoice::Language), language);
    files_.SetLanguage(language_);
    dialogs_.SetLanguage(language_);
    AssignTexts();
    AssignDebugTexts();
    AssignTimeTexts();
    // The QPointer turns null once the help window is deleted. A hidden one is left alone here.
    if (help_ != nullptr && help_->isVisible()) help_->FollowLanguage(language_);
    if (testsPanel_ != nullptr) testsPanel_->SetLanguage(language_);
  }
  // Taken over without a comparison, so ApplyLook runs on every call, whatever changed.
  view_ = session_.View();
  ApplyLook();
}

void TMain_Form::Message(TMessageKind kind, const std::string& text) {
  dialogs_.Message(kind, FromMessage(text, Language()));
}

void TMain_Form::Tell(const std::optional<TMessage>& message) {
  if (!message) return;
  // Indexed by the severity's numeric value, so the order must match that enumeration: 0 gives
  // Information, 1 Warning and 2 Error. A new severity needs an entry here.
  static constexpr TMessageKind kKinds[] = {TMessageKind::Information, TMessageKind::Warning,
                                            TMessageKind::Error};
  Message(kKinds[static_cast<int>(message->Severity)], message->Text);
}

void TMain_Form::ShowIoError(const TIoStatus& status) {
  // The system's message names the path as the file system holds it.
  dialogs_.Message(TMessageKind::Error, QString::fromLocal8Bit(status.Error));
}

bool TMain_Form::Refuse(const QString& reason) {
  if (reason.isEmpty()) return false;
  dialogs_.Message(TMessageKind::Error, reason);
  return true;
}

}  // namespace karvel
