#pragma once

#include <span>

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
  Help,
  Info,
};
inline constexpr int kCommandCount = static_cast<int>(TCommand::Info) + 1;

struct TCommandInfo {
  TCommand Command;
  const char* Button;    // object name of the tool button's action
  int Picture;           // index into the toolbar pictures, shared by the menu item
  const char* MenuItem;  // object name of the main-menu item
  const char* Shortcut;  // of the menu item; empty for none
};

// By TCommand.
std::span<const TCommandInfo> CommandTable();
const TCommandInfo& CommandInfo(TCommand command);

// Object names of the tool bar from left to right; an empty name is a separator.
std::span<const char* const> ToolBarLayout();

struct TMenuLayout {
  const char* Menu;
  std::span<const char* const> Items;  // object names; an empty name is a separator
};
std::span<const TMenuLayout> MainMenuLayout();

inline constexpr int kExitPicture = 11;
inline constexpr int kInterfacePicture = 8;
inline constexpr int kLanguagePicture = 13;

}  // namespace karvel
