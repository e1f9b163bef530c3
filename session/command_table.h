#pragma once

#include <span>
#include <string_view>

#include "text/language.h"

namespace karvel {

// The window's commands that have a tool button and a main-menu item.
enum class TCommand {
  New,
  Open,
  Save,
  Print,
  Normalize,
  Check,
  Load,
  OpenDump,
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
  StepForward,
  RunBackwards,
  ShowTrace,
  ShowExplain,
  WhoWrote,
  Help,
  Info,
  // The View menu's; they have no tool button.
  ZoomIn,
  ZoomOut,
  ZoomReset,
  // The Run menu's grading; no tool button either.
  RunTests,
  // The Edit menu's, on the program text; no tool buttons.
  EditUndo,
  EditRedo,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Find,
  GoToLine,
  // The View menu's: every panel back in its first place.
  ResetLayout,
  // The File menu's exports of the text; no tool buttons.
  ExportNotation,
  ExportMap,
};
inline constexpr int kCommandCount = static_cast<int>(TCommand::ExportMap) + 1;

struct TCommandInfo {
  TCommand Command;
  const char* Button;     // object name of the tool button's action; null for a menu item alone
  const char* Picture;    // name of its picture ("tool04"), shared by the menu item; null for none
  const char* MenuItem;   // object name of the main-menu item
  const char* Shortcut;   // of the menu item, as text, several apart by "; "; empty for none
  TText Caption;          // of the menu item
  TText Hint;             // of the tool button; empty for a menu item alone
  bool MenuOnly = false;  // its tool-button action is not on the tool bar
};

// By TCommand.
std::span<const TCommandInfo> CommandTable();
const TCommandInfo& CommandInfo(TCommand command);
// The title of the dialog a command opens: its menu caption without the "...".
std::string_view DialogTitle(TCommand command, TLanguage language);

// The two choices offered by a drop-down tool button and mirrored in a main-menu submenu.
enum class TChoice { Scheme, Language };

// An item of the drop-down and its mirror in the main menu.
struct TChoiceItem {
  const char* Item;      // object name of the drop-down's item
  const char* MenuItem;  // and of its mirror
  TText Caption;
};

struct TChoiceInfo {
  TChoice Choice;
  const char* Button;   // object name of the drop-down tool button
  const char* Menu;     // and of its drop-down menu
  const char* Picture;  // of the tool button
  TText Hint;
  std::span<const TChoiceItem> Items;  // Scheme: in TScheme's order; Language: in TLanguage's
};

// By TChoice.
const TChoiceInfo& ChoiceInfo(TChoice choice);

// A place in the tool bar or in a menu.
enum class TSlotKind {
  Separator,
  Command,     // the command's tool button, or its menu item in a menu
  ChoiceMenu,  // in the tool bar: the drop-down button of a choice
  ChoiceItem,  // in a menu: item Index of a choice
  Exit,
  ZoomStep,   // in a menu: the radio item of zoom step Index
  Speed,      // in the tool bar: the speed of Execute; in a menu: its submenu
  ValueView,  // in a menu: the radio item of value view Index
};
struct TSlot {
  TSlotKind Kind = TSlotKind::Separator;
  TCommand Command = TCommand::New;
  TChoice Choice = TChoice::Scheme;
  int Index = 0;
};

// The tool bar from left to right.
std::span<const TSlot> ToolBarLayout();

struct TMenuLayout {
  const char* Menu;  // object name of the top-level menu
  TText Caption;
  std::span<const TSlot> Items;
};
std::span<const TMenuLayout> MainMenuLayout();

// The File menu's last item, which closes the window.
inline constexpr const char* kExitItem = "Exit1";
inline constexpr const char* kExitPicture = "tool11";
inline constexpr TText kExitCaption{"Exit", "Выход", "Sair"};
// A zoom step's item; %1 is the percentage.
inline constexpr TText kZoomStepCaption{"%1 %", "%1 %", "%1 %"};

}  // namespace karvel
