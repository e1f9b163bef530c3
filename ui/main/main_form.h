#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "machine/breakpoints.h"
#include "machine/timeline.h"
#include "session/session.h"
#include "text/file_io.h"
#include "text/language.h"
#include "text/value_format.h"
#include "ui/debug/view_menu.h"
#include "ui/dialogs/dialogs.h"
#include "ui/display/machine_display.h"
#include "ui/look/appearance.h"
#include "ui/main/main_actions.h"
#include "ui/main/window_files.h"

class QDockWidget;
class QShortcut;
class QStyle;

class QTimer;

namespace karvel {

class TAbout_Form;
class TBreakpointsPanel;
class TErrorPanel;
class TExplainPanel;
class TTestRun;
class TTestsPanel;
class THelpWindow;
class TSpeedControl;
class TTracePanel;
struct TProgramLabels;
class TWritesPanel;
struct TWriteTarget;
class TIAS;
class TPanelDocks;
class TRunController;
class TZoomStyle;
struct TStartOptions;
struct TIoStatus;
struct TMessage;
struct TStepResult;
struct TCaseFile;

// The main window: the program editor, the machine display, the tool bar and the main menu.
// It works on the machine it is given and asks the user everything through dialogs.
class TMain_Form : public QMainWindow {
  Q_OBJECT

public:
  TMain_Form(TIAS& machine, TDialogs& dialogs, QWidget* parent = nullptr);
  ~TMain_Form() override;

  // The About box is made after the window; from here on its caption follows the language.
  void SetAboutForm(TAbout_Form* about);
  // The interface language, as the session holds it.
  TLanguage Language() const { return language_; }
  bool Running() const;
  // The breakpoints and watched cells; the panels work on this set.
  TBreakpoints& Breakpoints() { return breakpoints_; }

  // The state the command line asks for: language, scheme, zoom, and a file opened as Open
  // opens it.
  void Start(const TStartOptions& options);
  // Zoom in per cent, one of kSessionZoomSteps, as shown.
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);

  // The client area at the design size.
  static constexpr QSize kClientSize{783, 470};

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void FormCreate();
  void Centre();
  // highlight: after a command that ran the machine, mark what it changed.
  void ShowState(bool highlight = false);
  // Enables each command as the session says, and the editor with them.
  void ShowAvailability();
  void ConnectCommands();
  void BindTexts();
  // The texts of the language chosen, on every control.
  void AssignTexts();

  // The desktop's part of the text and file commands, once the session said so.
  void Print();
  void ShowCheckReport();
  // The file in the desktop's viewer, or in a window of Karvel's own.
  void ShowDocument(const std::string& path);
  void HelpButtonClick();
  void InfoButtonClick();

  // The session's zoom, unless the window would not fit its screen.
  void ShowZoom(int percent);
  // The zoom's fonts, places and styles, whether or not the window fits.
  void ApplyZoom(int percent);

  // The title names the text's file and marks a text the session counts as changed.
  void UpdateTitle();
  // The session's file name, made absolute, and whether the editor shows a symbolic program.
  void FollowFileName();
  // The folder the save dialogs start in.
  QString SaveFolder() const;

  // The session's effects, in order; its questions asked and answered through the dialogs.
  void Apply(const TEffects& effects);
  void Answer(const TQuestion& question);
  // Hands the editor's text to the session unless it has it already.
  void SyncText();
  // The session's text into the editor: edited as one undo step, or replaced from elsewhere.
  void TakeText(bool edited);
  void EditorChanged();
  // A command given to the session.
  void Forward(TCommand command);
  // Where the user's focus is, for the session's commands that work on the chosen cell or line.
  void TellFocus();

  // Execution.
  void RunButtonClick();
  void ShowRunLook(bool running);

  // The debugger (ui/main/main_debug.cpp).
  void CreateDebugger();
  // The panels float as windows of their own, which take no font or style from this one.
  void ZoomPanels(int percent, QStyle* style, const QFont& font);
  void AssignDebugTexts();
  void ApplyLook();
  void ToggleBreakpointButtonClick();
  void ToggleWatchButtonClick();
  void ContinueButtonClick();
  void RunToCursorButtonClick();
  void BreakpointsButtonClick();
  void ReportButtonClick();
  void NextErrorButtonClick();
  // Execute, Continue or Run to cursor, through the session; the slices follow.
  void StartRun(TCommand command);
  void GridMenu(const QPoint& at);
  void GutterClicked(int line);
  // The grid's selected cell, or the cell of the editor line, as the last focus says.
  bool GridChosen() const;
  void BreakpointsChanged();
  void Status(const QString& text);

  // Time travel (ui/main/main_time.cpp).
  void CreateTimeTravel();
  void AssignTimeTexts();
  // The panels and the marks of changed code, after the machine moved.
  void ShowTime();
  // After a load: the labels of the program, or none, for the grid and the panels.
  void ShowLabels();
  void GoToStep(std::uint32_t steps);
  void TraceButtonClick();
  void ExplainButtonClick();
  void WhoWroteButtonClick();
  // The writes panel of a cell, or of kMemorySize + a register.
  void ShowWrites(std::uint32_t target);
  void RegistersMenu(const QPoint& at);
  // Grading the editor's text against a case file (main_tests.cpp).
  void RunTestsClick();
  void TestsFinished(bool stopped);
  // The program loaded as Load does, with case index's set applied.
  void LoadCase(int index);
  void ShowTestsPanel();

  // The Edit menu and Reset layout (ui/main/main_edit.cpp).
  void ConnectEditing();
  // The About box names the manual's menu path in the interface language.
  void ShowManualPath();
  void FindClick();
  void GoToLineClick();

  // Colour schemes, language and value view: chosen in the session, shown here.
  void ChooseScheme(int scheme);
  void ChooseLanguage(int language);
  void ShowLook();

  void Message(TMessageKind kind, const std::string& text);
  // Shows a result's message, if it has one.
  void Tell(const std::optional<TMessage>& message);
  void ShowIoError(const TIoStatus& status);
  // Shows why a file is not touched; false when there is no reason.
  bool Refuse(const QString& reason);

  TIAS& machine_;
  TWindowFiles files_;
  // Runs the commands that the window forwards to it; the panels share its timeline and
  // breakpoints.
  TSession session_;
  TTimeline& timeline_;
  TDialogs& dialogs_;
  TBreakpoints& breakpoints_;
  bool textSynced_ = false;  // the session holds the editor's text
  bool takingText_ = false;  // the editor takes the session's
  // Handing a long text to the session takes a while; a burst of typing hands it over once, and
  // a command or the title never works on a text the session has not got.
  QTimer* titleSoon_ = nullptr;
  bool closing_ = false;  // the session let the window close
  QWidget* client_;
  TMainActions actions_;
  TMachineDisplay display_;
  TControlTexts texts_;
  TRunController* runner_;
  QShortcut* stopShortcut_;
  TPanelDocks* docks_;
  TAbout_Form* about_ = nullptr;
  int zoom_ = 100;
  std::unique_ptr<TZoomStyle> zoomStyle_;
  std::string shownFileName_;  // the session's, as fileName_ follows it
  QString fileName_;           // of the text, absolute; empty for a new one
  QPointer<THelpWindow> help_;
  TBreakpointsPanel* breakpointsPanel_ = nullptr;
  TErrorPanel* reportPanel_ = nullptr;
  QDockWidget* breakpointsDock_ = nullptr;
  QDockWidget* reportDock_ = nullptr;
  TValueView view_ = TValueView::Hex;
  int scheme_ = 0;
  TLanguage language_ = TLanguage::English;
  bool gridFocused_ = false;
  // The labels the grid and the panels show, the session's since its last load.
  std::shared_ptr<const TProgramLabels> shownLabels_;
  TTracePanel* tracePanel_ = nullptr;
  TExplainPanel* explainPanel_ = nullptr;
  TWritesPanel* writesPanel_ = nullptr;
  // Made by the first Run tests.
  TTestsPanel* testsPanel_ = nullptr;
  TTestRun* testRun_ = nullptr;
  QShortcut* stopTestsShortcut_ = nullptr;
  std::shared_ptr<const TCaseFile> cases_;  // of the panel's results
  QString lastCaseFile_;                    // offered again while the window is open
  QString lastFind_;                        // offered again by the next Find
};

}  // namespace karvel
