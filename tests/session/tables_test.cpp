// The session's tables: every text in every language, one control to a name, and when the
// commands are available, judged against fixed cases.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "machine/ias.h"
#include "session/availability.h"
#include "session/command_table.h"
#include "session/control_texts.h"
#include "session/time_texts.h"
#include "session/value_views.h"
#include "text/notation.h"

namespace karvel {
namespace {

// Where a text came from, and the text.
struct TNamedText {
  std::string Where;
  TText Text;
};

std::vector<TNamedText> TableTexts() {
  std::vector<TNamedText> texts;
  for (const TCommandInfo& info : CommandTable()) {
    texts.push_back({std::string(info.MenuItem) + " caption", info.Caption});
    if (info.Button != nullptr) texts.push_back({std::string(info.Button) + " hint", info.Hint});
  }
  for (const TMenuLayout& menu : MainMenuLayout()) texts.push_back({menu.Menu, menu.Caption});
  for (const TChoice choice : {TChoice::Scheme, TChoice::Language}) {
    const TChoiceInfo& info = ChoiceInfo(choice);
    texts.push_back({info.Button, info.Hint});
    for (const TChoiceItem& item : info.Items) texts.push_back({item.Item, item.Caption});
  }
  for (const TControlText& row : ControlTexts()) texts.push_back({row.Object, row.Text});
  for (const TValueViewItem& item : kValueViewItems) texts.push_back({item.Item, item.Caption});
  for (const TText& heading : kTraceHeadings) texts.push_back({"trace heading", heading});
  for (const TText& heading : kWritesHeadings) texts.push_back({"writes heading", heading});
  texts.push_back({kExitItem, kExitCaption});
  return texts;
}

TEST(SessionTables, EveryTextHasEveryLanguage) {
  for (const TNamedText& t : TableTexts()) {
    for (const TLanguageInfo& language : kLanguageInfo)
      EXPECT_FALSE(t.Text(language.Language).empty()) << t.Where << " in " << language.Code;
  }
}

// The window finds each action by its object name, so two rows may not share one.
TEST(SessionTables, ObjectNamesAreUnique) {
  std::set<std::string> names{kExitItem};
  const auto add = [&names](const char* name) {
    if (name != nullptr) {
      EXPECT_TRUE(names.insert(name).second) << name;
    }
  };
  for (const TCommandInfo& info : CommandTable()) {
    add(info.Button);
    add(info.MenuItem);
  }
  for (const TMenuLayout& menu : MainMenuLayout()) add(menu.Menu);
  for (const TChoice choice : {TChoice::Scheme, TChoice::Language}) {
    add(ChoiceInfo(choice).Button);
    add(ChoiceInfo(choice).Menu);
    for (const TChoiceItem& item : ChoiceInfo(choice).Items) {
      add(item.Item);
      add(item.MenuItem);
    }
  }
  for (const TValueViewItem& item : kValueViewItems) add(item.Item);
}

struct TAvailabilityCase {
  const char* Name;
  int Steps;     // made before the check
  bool Running;  // checked during a run
  std::set<TCommand> Available;
};

using enum TCommand;

// Everything without a recorded step, the text commands among them; no undo or log yet.
const std::set<TCommand> kFresh{New,         Open,      Save,        Print,
                                Normalize,   Check,     Load,        OpenDump,
                                SaveDump,    Run,       Step,        ToggleBreakpoint,
                                ToggleWatch, Continue,  RunToCursor, ShowBreakpoints,
                                ShowReport,  NextError, ShowTrace,   ShowExplain,
                                Help,        Info,      ZoomIn,      ZoomOut,
                                ZoomReset,   RunTests,  EditUndo,    EditRedo,
                                Cut,         Copy,      Paste,       SelectAll,
                                Find,        GoToLine,  ResetLayout, ExportNotation,
                                ExportMap};
// After a step: no text commands; undo, reload, the log, run backwards and who wrote.
const std::set<TCommand> kStepped{OpenDump,
                                  SaveDump,
                                  ShowLog,
                                  SaveLog,
                                  Run,
                                  Step,
                                  Undo,
                                  Reset,
                                  ToggleBreakpoint,
                                  ToggleWatch,
                                  Continue,
                                  RunToCursor,
                                  ShowBreakpoints,
                                  ShowReport,
                                  NextError,
                                  RunBackwards,
                                  ShowTrace,
                                  ShowExplain,
                                  WhoWrote,
                                  Help,
                                  Info,
                                  ZoomIn,
                                  ZoomOut,
                                  ZoomReset,
                                  RunTests,
                                  Copy,
                                  SelectAll,
                                  Find,
                                  GoToLine,
                                  ResetLayout,
                                  ExportNotation,
                                  ExportMap};
// During a run: Execute (as Stop) and what leaves the machine and the text alone.
const std::set<TCommand> kDuringRun{
    Run,    ShowBreakpoints, ShowReport, NextError, ShowTrace, ShowExplain, Help,     Info,
    ZoomIn, ZoomOut,         ZoomReset,  Copy,      SelectAll, Find,        GoToLine, ResetLayout};

TEST(SessionAvailability, FixedCases) {
  const TAvailabilityCase cases[] = {
      {"fresh", 0, false, kFresh},
      {"after a step", 1, false, kStepped},
      {"during a run", 1, true, kDuringRun},
  };
  for (const TAvailabilityCase& c : cases) {
    TIAS machine;
    AssembleHalf(machine.Memory[0], "LOAD M($005)", 0);
    for (int k = 0; k < c.Steps; ++k) machine.Step();
    for (const TCommandInfo& info : CommandTable()) {
      EXPECT_EQ(Available(info.Command, machine, c.Running), c.Available.count(info.Command) == 1)
          << c.Name << ": " << info.MenuItem;
    }
    EXPECT_EQ(TextEditable(machine, c.Running), c.Steps == 0 && !c.Running) << c.Name;
  }
}

// A machine past the end of memory cannot step; after an undo there is a step to redo.
TEST(SessionAvailability, HaltedAndUndone) {
  TIAS machine;
  machine.Cell = kMemorySize;
  EXPECT_FALSE(Available(TCommand::Step, machine, false));
  EXPECT_FALSE(Available(TCommand::Run, machine, false));
  EXPECT_FALSE(Available(TCommand::Continue, machine, false));

  TIAS undone;
  AssembleHalf(undone.Memory[0], "LOAD M($005)", 0);
  undone.Step();
  EXPECT_FALSE(Available(StepForward, undone, false));
  undone.Undo();
  EXPECT_TRUE(Available(StepForward, undone, false));
  EXPECT_TRUE(Available(New, undone, false));
}

}  // namespace
}  // namespace karvel
