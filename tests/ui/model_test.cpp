// Seeded random command sequences driven through the window as a user drives it. After every
// command the window is held against the test's own availability rules, a replay of the same
// loads, steps, undos and runs on a machine of its own, the display, and the modal state. A
// failing sequence is printed, shrunk and printed again as a line for kRegressions.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "machine/timeline.h"
#include "session/command_table.h"
#include "session/window_texts.h"
#include "support/action_sequence.h"
#include "test_files.h"
#include "text/dump_log.h"
#include "text/hex.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/notation.h"
#include "text/value_format.h"
#include "ui/display/machine_models.h"
#include "ui/editor/program_editor.h"
#include "ui/editor/program_text.h"
#include "ui/look/qt_text.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

// When each command is available, written from the rules and not from the window's table.
// Future: undone steps are kept to be executed again.
enum class TNeed { NoSteps, Steps, CanStep, Future, Always };
struct TRule {
  TCommand Command;
  TNeed Need;
  bool DuringRun;
};
using enum TCommand;
constexpr TRule kRules[] = {
    {New, TNeed::NoSteps, false},
    {Open, TNeed::NoSteps, false},
    {Save, TNeed::NoSteps, false},
    {Print, TNeed::NoSteps, false},
    {Normalize, TNeed::NoSteps, false},
    {Check, TNeed::NoSteps, false},
    {Load, TNeed::NoSteps, false},
    {OpenDump, TNeed::Always, false},
    {SaveDump, TNeed::Always, false},
    {ShowLog, TNeed::Steps, false},
    {SaveLog, TNeed::Steps, false},
    {Run, TNeed::CanStep, true},  // Stop, while it runs
    {Step, TNeed::CanStep, false},
    {Undo, TNeed::Steps, false},
    {Reset, TNeed::Steps, false},
    {ToggleBreakpoint, TNeed::Always, false},
    {ToggleWatch, TNeed::Always, false},
    {Continue, TNeed::CanStep, false},
    {RunToCursor, TNeed::CanStep, false},
    {ShowBreakpoints, TNeed::Always, true},
    {ShowReport, TNeed::Always, true},
    {NextError, TNeed::Always, true},
    {Help, TNeed::Always, true},
    {Info, TNeed::Always, true},
    {ZoomIn, TNeed::Always, true},
    {ZoomOut, TNeed::Always, true},
    {ZoomReset, TNeed::Always, true},
    {RunTests, TNeed::Always, false},
    {StepForward, TNeed::Future, false},
    {RunBackwards, TNeed::Steps, false},
    {ShowTrace, TNeed::Always, true},
    {ShowExplain, TNeed::Always, true},
    {WhoWrote, TNeed::Steps, false},
    {EditUndo, TNeed::NoSteps, false},
    {EditRedo, TNeed::NoSteps, false},
    {Cut, TNeed::NoSteps, false},
    {Copy, TNeed::Always, true},
    {Paste, TNeed::NoSteps, false},
    {SelectAll, TNeed::Always, true},
    {Find, TNeed::Always, true},
    {GoToLine, TNeed::Always, true},
    {ResetLayout, TNeed::Always, true},
    {ExportNotation, TNeed::Always, false},
    {ExportMap, TNeed::Always, false},
};
static_assert(std::size(kRules) == kCommandCount, "every command needs its rule here");

bool Expected(const TRule& rule, const TIAS& machine, bool running) {
  if (running) return rule.DuringRun;
  switch (rule.Need) {
    case TNeed::NoSteps: return machine.History.Count() == 0;
    case TNeed::Steps: return machine.History.Count() > 0;
    case TNeed::CanStep: return !machine.Halted() && !machine.History.Full();
    case TNeed::Future: return machine.History.Reach() > machine.History.Count();
    case TNeed::Always: return true;
  }
  return true;
}

const TRule& RuleOf(TCommand command) {
  for (const TRule& rule : kRules)
    if (rule.Command == command) return rule;
  qFatal("no rule");
}

// One command of a sequence: a row of kRows and three random numbers it draws its choices from.
using TStep = testing::TAction;
using TSequence = testing::TActions;
using testing::EnvNumber;

std::string SequenceText(const TSequence& sequence) {
  return testing::ActionsText(sequence);
}

// Adds cell 3 to cell 2 for ever.
constexpr const char* kEndless =
    "LOAD M($002)\nADD M($003)\nSTOR M($002)\nJUMP M($000,0:19)\n$0000000000\n$0000000001";

std::vector<std::string> Samples() {
  std::vector<std::string> texts;
  const QDir folder(QStringLiteral(KARVEL_SAMPLES_DIR));
  for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
    texts.push_back(ReadAll(folder.filePath(name)).toStdString());
  texts.push_back(kEndless);
  texts.push_back("HALT");
  texts.push_back({});
  return texts;
}

// A sample, or with mutation > 0 a sample with random line edits, deleted and duplicated lines
// and bytes of the Windows-1251 letters.
std::string MakeText(const std::vector<std::string>& samples, unsigned which, unsigned mutation) {
  std::vector<std::string> lines = SplitLines(samples[which % samples.size()]);
  if (mutation == 0) return JoinLines(lines);
  std::mt19937 random(mutation);
  const int edits = 1 + static_cast<int>(random() % 5);
  for (int i = 0; i < edits; ++i) {
    if (lines.empty()) lines.emplace_back();
    const std::size_t at = random() % lines.size();
    switch (random() % 5) {
      case 0: lines.erase(lines.begin() + static_cast<long>(at)); break;
      case 1: lines.insert(lines.begin() + static_cast<long>(at), lines[at]); break;
      case 2:
        if (!lines[at].empty())
          lines[at][random() % lines[at].size()] = "0123456789$()MX:,+-"[random() % 19];
        break;
      case 3:
        lines[at].insert(random() % (lines[at].size() + 1), 1,
                         static_cast<char>(0xC0 + random() % 64));
        break;
      default: lines[at] = "JUMP M($" + std::to_string(random() % 10) + "00,0:19)"; break;
    }
  }
  return JoinLines(lines);
}

// Ends the process with the sequence when a command takes too long.
class TWatchdog {
public:
  TWatchdog()
      : thread_([this] {
          while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto deadline = deadline_.load();
            if (deadline != 0 && Now() > deadline) {
              std::lock_guard lock(mutex_);
              std::fprintf(stderr, "HANG in command %s\nsequence: %s\n", current_.c_str(),
                           sequence_.c_str());
              std::_Exit(3);
            }
          }
        }) {}
  ~TWatchdog() {
    done_ = true;
    thread_.join();
  }
  void Arm(const std::string& sequence, const std::string& command, int seconds) {
    {
      std::lock_guard lock(mutex_);
      sequence_ = sequence;
      current_ = command;
    }
    deadline_ = Now() + seconds * 1000;
  }
  void Disarm() { deadline_ = 0; }

private:
  static long long Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  std::atomic<bool> done_ = false;
  std::atomic<long long> deadline_ = 0;
  std::mutex mutex_;
  std::string sequence_, current_;
  std::thread thread_;
};

class TSession;
struct TRow {
  const char* Name;
  std::optional<TCommand> Command;  // the command whose availability decides whether it acts
  void (*Do)(TSession&, const TStep&);
};

class TSession {
public:
  TSession(const std::vector<std::string>& samples, const QString& folder)
      : samples_(samples), folder_(folder) {
    w_.Form.show();
    if (!QTest::qWaitForWindowActive(&w_.Form)) qWarning("the window is not active");
  }

  // The first failure, or nothing.
  std::optional<std::string> Run(const TSequence& sequence, TWatchdog& watchdog);

  TWindowFixture w_;
  TIAS core_;  // the replay
  const std::vector<std::string>& samples_;
  QString folder_;
  TValueView view_ = TValueView::Hex;
  std::string failure_;
  bool running_ = false;  // a command given while a run goes on

  void Fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
  }
  bool Available(TCommand command) const { return Expected(RuleOf(command), core_, running_); }
  TProgramEditor& Editor() { return static_cast<TProgramEditor&>(w_.Editor()); }
  std::vector<std::string> Lines() { return EditorLines(w_.Editor()).Lines; }
  void Reload() { LoadProgram(core_, Lines()); }

  QString OpenName(unsigned c) const {
    const unsigned files = static_cast<unsigned>(samples_.size()) * 2;
    const unsigned pick = c % (files + 2);
    if (pick == files) return {};
    if (pick == files + 1) return QDir(folder_).filePath(QStringLiteral("missing.txt"));
    return QDir(folder_).filePath(QStringLiteral("f%1.txt").arg(pick));
  }
  std::string OpenBytes(unsigned c) const {
    const unsigned files = static_cast<unsigned>(samples_.size()) * 2;
    const unsigned pick = c % (files + 2);
    return MakeText(samples_, pick / 2, pick % 2 == 0 ? 0 : pick);
  }
  bool GoodOpenName(unsigned c) const {
    const unsigned files = static_cast<unsigned>(samples_.size()) * 2;
    return c % (files + 2) < files;
  }
  // A save name, without ".txt" now and then, or a cancelled dialog.
  QString SaveName(unsigned b) const {
    if (b % 5 == 0) return {};
    return QDir(folder_).filePath(b % 3 == 0 ? QStringLiteral("s%1").arg(b % 7)
                                             : QStringLiteral("s%1.txt").arg(b % 7));
  }
  static QString Saved(const QString& name) {
    return name.contains(QStringLiteral(".txt")) ? name : name + QStringLiteral(".txt");
  }

  // Answers for whatever the command asks.
  void Script(const TStep& step) {
    TScriptedDialogs& d = w_.Dialogs;
    d.Answers = {(step.A & 1) != 0};
    d.SaveAnswers = {static_cast<TSaveAnswer>(step.B % 3)};
    d.OpenNames = {OpenName(step.C)};
    d.SaveNames = {SaveName(step.B), SaveName(step.B + 1)};
    d.Chosen = {static_cast<int>(step.C % 4) - 1};
  }

  // A user clicks the window first when a panel or the help has the focus.
  void ActivateMain() {
    if (w_.Form.isActiveWindow()) return;
    w_.Form.raise();
    QApplication::setActiveWindow(&w_.Form);
    if (!QTest::qWaitForWindowActive(&w_.Form, 500)) qWarning("the window is not active");
  }

  // The way a user reaches a command: its tool button, its menu item, or its key.
  void Trigger(TCommand command, unsigned how) {
    const TCommandInfo& info = CommandInfo(command);
    const QString shortcut = QString::fromLatin1(info.Shortcut).section(QStringLiteral("; "), 0, 0);
    if (how % 3 == 2 && !shortcut.isEmpty()) {
      ActivateMain();
      QWidget* target = QApplication::focusWidget();
      if (target == nullptr || target->window() != &w_.Form) target = &w_.Form;
      QTest::keySequence(target, QKeySequence(shortcut));
      return;
    }
    const char* name = how % 3 == 0 && info.Button != nullptr ? info.Button : info.MenuItem;
    w_.Action(name).trigger();
  }

  void CheckRunning() {
    if (!w_.Form.Running()) return;
    for (const TRule& rule : kRules) {
      if (ActionEnabled(rule.Command) != rule.DuringRun)
        Fail("during a run " + Name(rule.Command) + " is " + (rule.DuringRun ? "off" : "on"));
    }
    if (!w_.Editor().isReadOnly()) Fail("during a run the editor is editable");
    if (w_.Action("RunButton").toolTip() != QText(kStopHint, w_.Form.Language()))
      Fail("during a run Execute does not offer Stop");
  }
  // Both the tool-button action and the menu item; they must agree.
  bool ActionEnabled(TCommand command) {
    const TCommandInfo& info = CommandInfo(command);
    const bool item = w_.Action(info.MenuItem).isEnabled();
    if (info.Button != nullptr && w_.Action(info.Button).isEnabled() != item)
      Fail(Name(command) + ": button and menu item differ");
    return item;
  }
  static std::string Name(TCommand command) { return CommandInfo(command).MenuItem; }

  // Starts, lets run and stops a run started by trigger, and replays it.
  void RunAndReplay(const TStep& step, const std::function<void()>& trigger) {
    const std::uint32_t before = w_.Machine.History.Count();
    const qsizetype messages = w_.Dialogs.Messages.size();
    trigger();
    CheckRunning();
    QElapsedTimer clock;
    clock.start();
    const int wait = static_cast<int>(step.B % 4 == 0 ? 0 : step.B % 25);
    while (w_.Form.Running() && clock.elapsed() < wait / 2) QCoreApplication::processEvents();
    if (w_.Form.Running() && step.C % 3 == 0) DuringRun(step);
    while (w_.Form.Running() && clock.elapsed() < wait) QCoreApplication::processEvents();
    if (w_.Form.Running()) {
      ActivateMain();
      if (step.C % 5 == 1) {
        // Execute turned into Stop.
        w_.Action(step.A % 2 == 0 ? "RunButton" : "Run2").trigger();
      } else {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w_.Form,
                        Qt::Key_Escape);
      }
    }
    clock.restart();
    while (w_.Form.Running() && clock.elapsed() < 5000) QCoreApplication::processEvents();
    if (w_.Form.Running()) {
      Fail("Esc did not stop the run");
      return;
    }
    bool failed = false;
    for (qsizetype i = messages; i < w_.Dialogs.Messages.size(); ++i)
      failed = failed || w_.Dialogs.Messages[i].Kind == TMessageKind::Error;
    if (failed) {
      const TStepResult result = core_.RunFor(std::uint64_t{1} << 25);
      if (result.Outcome != TOutcome::Failed) Fail("the window's run failed, the replay's did not");
      Reload();
      return;
    }
    const std::uint32_t after = w_.Machine.History.Count();
    if (after < before) {
      Fail("a run without a failure lost history");
      return;
    }
    if (after > before) {
      const TStepResult result = core_.RunFor(after - before);
      if (result.Outcome == TOutcome::Failed) Fail("the replay failed where the window did not");
    }
  }

  // One of the commands that leave the machine alone, given while the run goes on.
  void DuringRun(const TStep& step);
  void CheckAll(const std::string& context);
  void CheckMachine();
  void CheckDisplay();
};

// Drives the dialogs of a plain command and checks nothing of its own.
void Plain(TSession& s, const TStep& step, TCommand command) {
  s.Trigger(command, step.A / 2);
}

template <TCommand command>
void PlainRow(TSession& s, const TStep& step) {
  Plain(s, step, command);
}

void DoStep(TSession& s, const TStep& step) {
  const bool available = s.Available(Step);
  s.Trigger(Step, step.A / 2);
  if (!available) return;
  if (s.core_.Step().Outcome == TOutcome::Failed) s.Reload();
}

void DoUndo(TSession& s, const TStep& step) {
  const bool available = s.Available(Undo);
  s.Trigger(Undo, step.A / 2);
  if (available) s.core_.Undo();
}

void DoStepForward(TSession& s, const TStep& step) {
  const bool available = s.Available(StepForward);
  s.Trigger(StepForward, step.A / 2);
  if (available && TTimeline(s.core_).StepForward()) s.Fail("the replay's step forward failed");
}

// Commands that go back to an earlier step by rules the model does not hold (breakpoints, the
// last store): the replay goes to the step the window went to, which must not be later.
template <TCommand command>
void DoGoBack(TSession& s, const TStep& step) {
  const bool available = s.Available(command);
  s.Trigger(command, step.A / 2);
  if (!available) return;
  const std::uint32_t now = s.w_.Machine.History.Count();
  if (now > s.core_.History.Count()) {
    s.Fail("going back went forward");
    return;
  }
  if (TTimeline(s.core_).GoTo(now)) s.Fail("the replay could not go back");
}

template <TCommand command>
void DoReload(TSession& s, const TStep& step) {
  const bool available = s.Available(command);
  s.Trigger(command, step.A / 2);
  if (available) s.Reload();
}

template <TCommand command>
void DoRun(TSession& s, const TStep& step) {
  if (!s.Available(command)) {
    s.Trigger(command, step.A / 2);
    return;
  }
  s.RunAndReplay(step, [&] { s.Trigger(command, step.A / 2); });
}

void DoOpen(TSession& s, const TStep& step, TCommand command) {
  const bool available = s.Available(command);
  const int dialogs = s.w_.Dialogs.OpenDialogs;
  s.Trigger(command, step.A / 2);
  if (!available || s.w_.Dialogs.OpenDialogs == dialogs || !s.GoodOpenName(step.C)) return;
  if (s.Lines() != SplitLines(s.OpenBytes(step.C))) s.Fail("the editor does not hold the file");
  if (command == OpenDump) s.Reload();
}

void DoOpenText(TSession& s, const TStep& step) {
  DoOpen(s, step, Open);
}
void DoOpenDump(TSession& s, const TStep& step) {
  DoOpen(s, step, OpenDump);
}

// A file command that writes what is expected of it under the chosen name.
void DoWrite(TSession& s, const TStep& step, TCommand command, const std::string& expected) {
  const bool available = s.Available(command);
  const int dialogs = s.w_.Dialogs.SaveDialogs;
  const qsizetype messages = s.w_.Dialogs.Messages.size();
  const QString name = s.SaveName(step.B);
  s.Trigger(command, step.A / 2);
  if (!available || s.w_.Dialogs.SaveDialogs != dialogs + 1 || name.isEmpty() ||
      s.w_.Dialogs.Messages.size() != messages)
    return;
  if (ReadAll(TSession::Saved(name)).toStdString() != expected)
    s.Fail("the file written is not what it should hold");
}

std::string CoreLog(const TIAS& m) {
  return LogText(m.History, m.Cell, m.Half, m.AC, m.MQ);
}

constexpr std::uint32_t kLogCompareLimit = 20000;

void DoSave(TSession& s, const TStep& step) {
  DoWrite(s, step, Save, JoinLines(s.Lines()));
}
void DoSaveDump(TSession& s, const TStep& step) {
  DoWrite(s, step, SaveDump, DumpText(s.core_));
}
void DoSaveLog(TSession& s, const TStep& step) {
  if (s.core_.History.Count() > kLogCompareLimit) {
    Plain(s, step, SaveLog);
    return;
  }
  DoWrite(s, step, SaveLog, CoreLog(s.core_));
}
void DoShowLog(TSession& s, const TStep& step) {
  const bool available = s.Available(ShowLog);
  const qsizetype documents = s.w_.Dialogs.Documents.size();
  s.Trigger(ShowLog, step.A / 2);
  if (!available || s.core_.History.Count() > kLogCompareLimit) return;
  if (s.w_.Dialogs.Documents.size() != documents + 1) {
    s.Fail("Show log handed no file to the viewer");
    return;
  }
  if (ReadAll(s.w_.Dialogs.Documents.last()).toStdString() != CoreLog(s.core_))
    s.Fail("the log shown is not the replay's");
}

void DoPrint(TSession& s, const TStep& step) {
  // Never a real print job on a machine that has a printer.
  if (!QPrinterInfo::defaultPrinter().isNull()) s.w_.Dialogs.Answers = {false};
  Plain(s, step, Print);
}

// Typing a text: a paste over the whole text, or a key that a read-only editor ignores.
void DoType(TSession& s, const TStep& step) {
  QPlainTextEdit& editor = s.w_.Editor();
  const QString before = editor.toPlainText();
  editor.setFocus();
  if (editor.isReadOnly()) {
    QTest::keyClick(&editor, Qt::Key_X);
    if (editor.toPlainText() != before) s.Fail("a read-only editor took a key");
    return;
  }
  QString text = FromCp1251(MakeText(s.samples_, step.A, step.B % 3 == 0 ? 0 : step.B));
  // Now and then a character that Windows-1251 cannot hold, which Save and Normalize refuse.
  if (step.C % 7 == 1)
    text.insert(static_cast<qsizetype>(step.C % (text.size() + 1)), QChar(0x4E2D));
  editor.selectAll();
  editor.insertPlainText(text);
}

void DoCursor(TSession& s, const TStep& step) {
  TProgramEditor& editor = s.Editor();
  editor.setFocus();
  const int lines = editor.document()->blockCount();
  editor.GoToLine(static_cast<std::size_t>(step.A % static_cast<unsigned>(lines)));
}

QTableView& MemoryView(TSession& s) {
  return *s.w_.Form.findChild<QTableView*>("MemorySG");
}

void DoChooseCell(TSession& s, const TStep& step) {
  QTableView& grid = MemoryView(s);
  const QModelIndex at =
      grid.model()->index(static_cast<int>(step.A % 256), static_cast<int>(step.B % 4));
  grid.scrollTo(at);
  const QRect place = grid.visualRect(at);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, place.center());
}

// A right click on a grid cell: its menu of breakpoints and watch.
void DoGridMenu(TSession& s, const TStep& step) {
  QTableView& grid = MemoryView(s);
  const QModelIndex at =
      grid.model()->index(static_cast<int>(step.A % 256), static_cast<int>(step.B % 4));
  grid.scrollTo(at);
  const QPoint place = grid.visualRect(at).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, place, grid.viewport()->mapToGlobal(place));
  QApplication::sendEvent(grid.viewport(), &event);
}

// A click in the gutter beside a line that is on the screen.
void DoGutter(TSession& s, const TStep& step) {
  TProgramEditor& editor = s.Editor();
  QWidget* gutter = nullptr;
  for (QWidget* child : editor.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child != editor.viewport() && child->isVisible() && child->geometry().left() == 0 &&
        QLatin1String(child->metaObject()->className()) == "QWidget")
      gutter = child;
  }
  if (gutter == nullptr) {
    s.Fail("no gutter");
    return;
  }
  const int y = static_cast<int>(step.A % static_cast<unsigned>(std::max(1, gutter->height())));
  QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(gutter->width() / 2, y));
}

void DoSpeed(TSession& s, const TStep& step) {
  constexpr int kPresets[] = {0, 0, 0, 5, 100, 1000};
  s.w_.Action(QStringLiteral("Speed%1").arg(kPresets[step.A % 6]).toLatin1().constData()).trigger();
}

void DoView(TSession& s, const TStep& step) {
  constexpr const char* kItems[] = {"HexView1", "DecimalView1", "InstructionsView1"};
  s.w_.Action(kItems[step.A % 3]).trigger();
  s.view_ = static_cast<TValueView>(step.A % 3);
}

void DoScheme(TSession& s, const TStep& step) {
  constexpr const char* kItems[] = {"Classic1", "Simple1", "Hardcore1"};
  s.w_.Action(kItems[step.A % 3]).trigger();
}

void DoLanguage(TSession& s, const TStep& step) {
  s.w_.Action(step.A % 4 == 0 ? "Russian1" : "English1").trigger();
}

// A click on a drop-down tool button; its menu gets a click on an item or Esc.
void DoDropDown(TSession& s, const TStep& step) {
  const char* name = step.A % 2 == 0 ? "InterfaceButton" : "LanguageButton";
  QToolBar& bar = *s.w_.Form.findChild<QToolBar*>("TopTB");
  auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(&s.w_.Action(name)));
  if (button == nullptr) {
    s.Fail(std::string("no tool button ") + name);
    return;
  }
  const unsigned choice = step.B;
  QAction* clicked = nullptr;
  bool opened = false;
  QTimer::singleShot(0, [choice, &clicked, &opened] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    opened = true;
    const QList<QAction*> items = menu->actions();
    if (choice % 4 == 0 || items.isEmpty()) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    clicked = items[static_cast<qsizetype>(choice % items.size())];
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(clicked).center());
  });
  s.ActivateMain();
  QTest::mouseClick(button, Qt::LeftButton);
  if (!opened) s.Fail("the drop-down opened no menu");
  if (clicked != nullptr && !clicked->isChecked()) s.Fail("the item clicked is not checked");
}

// Exit asks about a changed text; a closed window is shown again, so that the sequence goes on
// with the same machine.
void DoExit(TSession& s, const TStep& step) {
  const qsizetype questions = s.w_.Dialogs.SaveQuestions.size();
  s.w_.Action("Exit1").trigger();
  QCoreApplication::processEvents();
  const bool asked = s.w_.Dialogs.SaveQuestions.size() > questions;
  const auto answer = static_cast<TSaveAnswer>(step.B % 3);
  const bool open = s.w_.Form.isVisible();
  if (!asked || answer == TSaveAnswer::Discard) {
    if (open) s.Fail("Exit left the window open");
  } else if (answer == TSaveAnswer::Cancel && !open) {
    s.Fail("Exit closed the window after Cancel");
  }
  if (!open) {
    s.w_.Form.show();
    s.ActivateMain();
  }
}

// Every command of the window, and what a user does besides; a new command is one row here.
constexpr TRow kRows[] = {
    {"New", New, PlainRow<New>},
    {"Open", Open, DoOpenText},
    {"Save", Save, DoSave},
    {"Print", Print, DoPrint},
    {"Normalize", Normalize, PlainRow<Normalize>},
    {"Check", Check, PlainRow<Check>},
    {"Load", Load, DoReload<Load>},
    {"OpenDump", OpenDump, DoOpenDump},
    {"SaveDump", SaveDump, DoSaveDump},
    {"ShowLog", ShowLog, DoShowLog},
    {"SaveLog", SaveLog, DoSaveLog},
    {"Run", Run, DoRun<Run>},
    {"Step", Step, DoStep},
    {"Undo", Undo, DoUndo},
    {"Reset", Reset, DoReload<Reset>},
    {"ToggleBreakpoint", ToggleBreakpoint, PlainRow<ToggleBreakpoint>},
    {"ToggleWatch", ToggleWatch, PlainRow<ToggleWatch>},
    {"Continue", Continue, DoRun<Continue>},
    {"RunToCursor", RunToCursor, DoRun<RunToCursor>},
    {"ShowBreakpoints", ShowBreakpoints, PlainRow<ShowBreakpoints>},
    {"ShowReport", ShowReport, PlainRow<ShowReport>},
    {"NextError", NextError, PlainRow<NextError>},
    {"Help", Help, PlainRow<Help>},
    {"Info", Info, PlainRow<Info>},
    {"ZoomIn", ZoomIn, PlainRow<ZoomIn>},
    {"ZoomOut", ZoomOut, PlainRow<ZoomOut>},
    {"ZoomReset", ZoomReset, PlainRow<ZoomReset>},
    // The case-file dialog is cancelled: grading leaves the machine alone, which its own tests
    // hold.
    {"RunTests", RunTests, PlainRow<RunTests>},
    {"StepForward", StepForward, DoStepForward},
    {"RunBackwards", RunBackwards, DoGoBack<RunBackwards>},
    {"ShowTrace", ShowTrace, PlainRow<ShowTrace>},
    {"ShowExplain", ShowExplain, PlainRow<ShowExplain>},
    {"WhoWrote", WhoWrote, DoGoBack<WhoWrote>},
    // The edits change the text only, as typing does; Find and Go to line are cancelled.
    {"EditUndo", EditUndo, PlainRow<EditUndo>},
    {"EditRedo", EditRedo, PlainRow<EditRedo>},
    {"Cut", Cut, PlainRow<Cut>},
    {"Copy", Copy, PlainRow<Copy>},
    {"Paste", Paste, PlainRow<Paste>},
    {"SelectAll", SelectAll, PlainRow<SelectAll>},
    {"Find", Find, PlainRow<Find>},
    {"GoToLine", GoToLine, PlainRow<GoToLine>},
    {"ResetLayout", ResetLayout, PlainRow<ResetLayout>},
    // The save name is cancelled; the exports' files are the session's tests'.
    {"ExportNotation", ExportNotation, PlainRow<ExportNotation>},
    {"ExportMap", ExportMap, PlainRow<ExportMap>},
    {"Type", std::nullopt, DoType},
    {"Cursor", std::nullopt, DoCursor},
    {"ChooseCell", std::nullopt, DoChooseCell},
    {"GridMenu", std::nullopt, DoGridMenu},
    {"Gutter", std::nullopt, DoGutter},
    {"Speed", std::nullopt, DoSpeed},
    {"View", std::nullopt, DoView},
    {"Scheme", std::nullopt, DoScheme},
    {"Language", std::nullopt, DoLanguage},
    {"Exit", std::nullopt, DoExit},
    {"DropDown", std::nullopt, DoDropDown},
};

const TRow* FindRow(const std::string& name) {
  for (const TRow& row : kRows)
    if (name == row.Name) return &row;
  return nullptr;
}

void TSession::DuringRun(const TStep& step) {
  constexpr const char* kNames[] = {"Help",
                                    "Info",
                                    "ZoomIn",
                                    "ZoomOut",
                                    "ZoomReset",
                                    "ShowBreakpoints",
                                    "ShowReport",
                                    "NextError",
                                    "View",
                                    "Scheme",
                                    "Language",
                                    "Speed",
                                    "Cursor",
                                    "ChooseCell",
                                    "GridMenu",
                                    "Gutter",
                                    "ToggleBreakpoint",
                                    "ToggleWatch",
                                    "Check",
                                    "Normalize",
                                    "Print",
                                    "Type",
                                    "Exit",
                                    "DropDown"};
  const TStep inner{kNames[(step.C / 3) % std::size(kNames)], step.A / 7, step.B / 7, step.C / 7};
  Script(inner);
  running_ = true;
  FindRow(inner.Name)->Do(*this, inner);
  running_ = false;
  CheckRunning();
  if (!failure_.empty()) failure_ += " (during the run, " + inner.Name + ")";
}

// Sequences that once failed, shrunk; each is run as it stands.
constexpr const char* kRegressions[] = {
    // Not a fault: the full history, which random sequences reach only now and then.
    "Type 10 0 0; Load 0 0 0; Continue 0 23 2 x30; Step 0 0 0; Run 0 23 2; Undo 4 0 0; "
    "Step 4 0 0; SaveDump 0 1 0; Language 0 0 0; Undo 2 0 0; Reset 0 0 0",
    // The help window took the focus, and the key of the next command went nowhere.
    "Help 1653680247 1687102123 3117002061; Speed 2361965181 2709414034 762960335; "
    "Run 3778720704 609621320 2423431754",
    "Help 1529958914 682722609 2325948376; Step 915251993 575292267 762211540",
    "Type 35 2 0; Load 0 0 0; Help 3110968197 4252980861 3926439322; "
    "Type 2894097893 3086523454 634988112; Load 1533712511 3162842434 2647746879",
};

void TSession::CheckMachine() {
  const TIAS& m = w_.Machine;
  if (m.History.Count() != core_.History.Count()) {
    Fail("history " + std::to_string(m.History.Count()) + ", replay " +
         std::to_string(core_.History.Count()));
    return;
  }
  if (m.Cell != core_.Cell || m.Half != core_.Half || m.AC != core_.AC || m.MQ != core_.MQ ||
      m.Memory != core_.Memory) {
    Fail("machine differs from the replay at " + StateItemText(m.Cell, m.Half) + " vs " +
         StateItemText(core_.Cell, core_.Half));
    return;
  }
  if (m.History.Count() <= 2000 && CoreLog(m) != CoreLog(core_))
    Fail("log differs from the replay's");
}

void TSession::CheckDisplay() {
  const TIAS& m = w_.Machine;
  auto text = [this](const TWord& word) {
    return view_ == TValueView::Hex ? WordText(word) : QString::fromLatin1(ValueText(word, view_));
  };
  if (w_.Cell("RegistersSG", 0) != text(m.AC) || w_.Cell("RegistersSG", 1) != text(m.MQ))
    Fail("registers shown differ");
  const QString label = QString::fromLatin1(AddressText(m.Cell)) + (m.Half == 0 ? ":L" : ":R");
  if (w_.Label() != label)
    Fail("label " + w_.Label().toStdString() + ", machine " + label.toStdString());
  const QString code = m.Halted() ? QStringLiteral("END_OF_MEMORY") : WordText(m.Memory[m.Cell]);
  const QString command = m.Halted() ? QStringLiteral("END_OF_MEMORY")
                                     : QString::fromLatin1(HalfToText(m.Memory[m.Cell], m.Half));
  if (w_.Cell("CurrentSG", 0) != code || w_.Cell("CurrentSG", 1) != command)
    Fail("current cell shown differs");
  QAbstractItemModel& memory = w_.Grid("MemorySG");
  if (!m.Halted()) {
    const int marks = memory.index(m.Cell % 256, m.Cell / 256).data(kMarksRole).toInt();
    if ((marks & (m.Half == 0 ? kMarkCurrentLeft : kMarkCurrentRight)) == 0)
      Fail("the current instruction is not marked in memory");
  }
  for (int cell = 0; cell < kMemorySize; ++cell) {
    if (memory.index(cell % 256, cell / 256).data().toString() != text(m.Memory[cell])) {
      Fail("memory cell " + std::to_string(cell) + " shown differs");
      return;
    }
  }
}

void TSession::CheckAll(const std::string& context) {
  if (w_.Form.Running()) Fail("a run outlived its command");
  if (w_.Action("RunButton").toolTip() == QText(kStopHint, w_.Form.Language()))
    Fail("Execute still offers Stop after the run");
  for (const TRule& rule : kRules) {
    const bool expected = Expected(rule, core_, false);
    if (ActionEnabled(rule.Command) != expected)
      Fail(Name(rule.Command) + " should be " + (expected ? "available" : "unavailable"));
  }
  if (w_.Editor().isReadOnly() != (core_.History.Count() > 0)) Fail("the editor's read-only state");
  CheckMachine();
  CheckDisplay();
  if (QApplication::activeModalWidget() != nullptr) Fail("a modal window is left open");
  if (QApplication::activePopupWidget() != nullptr) Fail("a menu is left open");
  if (!failure_.empty()) failure_ += " (after " + context + ")";
}

std::optional<std::string> TSession::Run(const TSequence& sequence, TWatchdog& watchdog) {
  const std::string text = SequenceText(sequence);
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const TStep& step = sequence[i];
    const TRow* row = FindRow(step.Name);
    if (row == nullptr) return "no row " + step.Name;
    watchdog.Arm(text, step.Name, 20);
    Script(step);
    row->Do(*this, step);
    QCoreApplication::processEvents();
    w_.Dialogs.Answers.clear();
    w_.Dialogs.SaveAnswers.clear();
    w_.Dialogs.OpenNames.clear();
    w_.Dialogs.SaveNames.clear();
    w_.Dialogs.Chosen.clear();
    CheckAll("command " + std::to_string(i + 1) + " " + step.Name);
    watchdog.Disarm();
    if (!failure_.empty()) return failure_;
  }
  return std::nullopt;
}

TSequence Generate(unsigned seed) {
  std::mt19937 random(seed);
  const int length = 20 + static_cast<int>(random() % 81);
  TSequence sequence;
  // Most sequences start with a loaded program, as a user's do.
  if (random() % 4 != 0) {
    sequence.push_back(
        {"Type", static_cast<unsigned>(random() % 64), static_cast<unsigned>(random() % 9), 0});
    sequence.push_back({"Load", 0, 0, 0});
  }
  while (static_cast<int>(sequence.size()) < length) {
    // The machine commands come oftener than the rest.
    constexpr const char* kOften[] = {"Step", "Step", "Run",    "Undo",
                                      "Type", "Load", "Cursor", "Continue"};
    const unsigned pick = random() % (std::size(kRows) + std::size(kOften));
    const char* name = pick < std::size(kRows) ? kRows[pick].Name : kOften[pick - std::size(kRows)];
    sequence.push_back({name, static_cast<unsigned>(random()), static_cast<unsigned>(random()),
                        static_cast<unsigned>(random())});
  }
  return sequence;
}

class TModelTest : public QObject {
  Q_OBJECT

private:
  std::vector<std::string> samples_;
  QTemporaryDir folder_;
  TWatchdog watchdog_;

  std::optional<std::string> RunOnce(const TSequence& sequence) {
    TSession session(samples_, folder_.path());
    return session.Run(sequence, watchdog_);
  }

  // Drops pieces of the sequence while it still fails: halves, quarters, ... single commands.
  TSequence Shrink(TSequence sequence) {
    for (std::size_t chunk = sequence.size() / 2; chunk >= 1; chunk /= 2) {
      bool dropped = true;
      while (dropped) {
        dropped = false;
        for (std::size_t at = 0; at + chunk <= sequence.size(); at += chunk) {
          TSequence shorter = sequence;
          shorter.erase(shorter.begin() + static_cast<long>(at),
                        shorter.begin() + static_cast<long>(at + chunk));
          if (!shorter.empty() && RunOnce(shorter)) {
            sequence = std::move(shorter);
            dropped = true;
            break;
          }
        }
      }
      if (chunk == 1) break;
    }
    return sequence;
  }

  void Report(const std::string& what, const TSequence& sequence, const std::string& failure) {
    std::fprintf(stderr, "FAILED %s: %s\nsequence: %s\n", what.c_str(), failure.c_str(),
                 SequenceText(sequence).c_str());
    const TSequence shrunk = Shrink(sequence);
    const auto again = RunOnce(shrunk);
    std::fprintf(stderr, "shrunk (%s):\n    \"%s\",\n", again ? again->c_str() : "passes alone",
                 SequenceText(shrunk).c_str());
  }

private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // A command the sequences never give would go untested.
    for (const TCommandInfo& info : CommandTable()) {
      const bool drawn = std::any_of(std::begin(kRows), std::end(kRows),
                                     [&](const TRow& row) { return row.Command == info.Command; });
      QVERIFY2(drawn, info.MenuItem);
    }
    samples_ = Samples();
    QVERIFY(samples_.size() > 3);
    // The log of Show log goes to the current folder.
    QDir::setCurrent(folder_.path());
    const unsigned files = static_cast<unsigned>(samples_.size()) * 2;
    for (unsigned pick = 0; pick < files; ++pick) {
      WriteAll(QDir(folder_.path()).filePath(QStringLiteral("f%1.txt").arg(pick)),
               QByteArray::fromStdString(MakeText(samples_, pick / 2, pick % 2 == 0 ? 0 : pick)));
    }
  }

  // KARVEL_MODEL_SEQUENCE, when set, is run instead of the table.
  void regressions() {
    std::vector<std::string> texts(std::begin(kRegressions), std::end(kRegressions));
    if (const char* given = std::getenv("KARVEL_MODEL_SEQUENCE")) texts = {given};
    for (const std::string& text : texts) {
      const TSequence sequence = testing::ParseActions(text);
      QVERIFY2(!sequence.empty(), text.c_str());
      TSession session(samples_, folder_.path());
      const auto failure = session.Run(sequence, watchdog_);
      if (texts.size() == 1 && std::getenv("KARVEL_MODEL_SEQUENCE") != nullptr)
        std::fprintf(stderr, "steps recorded at the end: %u\n", session.w_.Machine.History.Count());
      QVERIFY2(!failure, (text + ": " + failure.value_or("")).c_str());
    }
  }

  // KARVEL_MODEL_SEEDS sequences from seed KARVEL_MODEL_FIRST_SEED; failing seeds are printed
  // as "FAILED seed N". The session's own sequences (tests/session/) hold its logic; these few
  // hold the view that forwards to it and shows its effects.
  void randomSequences() {
    const unsigned first = EnvNumber("KARVEL_MODEL_FIRST_SEED", 1);
    const unsigned count = EnvNumber("KARVEL_MODEL_SEEDS", 60);
    int failures = 0;
    for (unsigned seed = first; seed < first + count; ++seed) {
      const TSequence sequence = Generate(seed);
      if (const auto failure = RunOnce(sequence)) {
        ++failures;
        Report("seed " + std::to_string(seed), sequence, *failure);
      }
    }
    std::fprintf(stderr, "RAN %u sequences from seed %u, %d failed\n", count, first, failures);
    QCOMPARE(failures, 0);
  }
};

const bool kRegistered = RegisterUiTest<TModelTest>("model");

}  // namespace
}  // namespace karvel

#include "model_test.moc"
