#include "ui/main/command_table.h"

#include <array>

namespace karvel {
namespace {

using enum TCommand;

constexpr std::array kCommands{
    TCommandInfo{New, "NewButton", 0, "New1", "Ctrl+N"},
    TCommandInfo{Open, "OpenButton", 1, "Open1", "Ctrl+O"},
    TCommandInfo{Save, "SaveButton", 2, "Save1", "Ctrl+S"},
    TCommandInfo{Print, "PrintButton", 19, "Print1", ""},
    TCommandInfo{Normalize, "NormalizeButton", 14, "Normalize1", "F3"},
    TCommandInfo{Check, "CheckButton", 10, "Check1", "F4"},
    TCommandInfo{Load, "LoadButton", 3, "Load1", "F5"},
    TCommandInfo{OpenDump, "OpenDumpButton", 15, "Open2", ""},
    TCommandInfo{SaveDump, "SaveDumpButton", 16, "Save2", ""},
    TCommandInfo{ShowLog, "ShowLogButton", 17, "Show1", ""},
    TCommandInfo{SaveLog, "SaveLogButton", 18, "Save3", ""},
    TCommandInfo{Run, "RunButton", 4, "Run2", "F9"},
    TCommandInfo{Step, "StepButton", 5, "Step1", "F7"},
    TCommandInfo{Undo, "UndoButton", 6, "Undo1", "F8"},
    TCommandInfo{Reset, "ResetButton", 7, "Reset1", "F6"},
    TCommandInfo{Help, "HelpButton", 12, "Help2", "F1"},
    TCommandInfo{Info, "InfoButton", 9, "Info1", ""},
};
static_assert(kCommands.size() == kCommandCount);

constexpr std::array<const char*, 25> kToolBar{
    "NewButton",
    "OpenButton",
    "SaveButton",
    "PrintButton",
    "",
    "NormalizeButton",
    "CheckButton",
    "LoadButton",
    "",
    "OpenDumpButton",
    "SaveDumpButton",
    "",
    "ShowLogButton",
    "SaveLogButton",
    "",
    "RunButton",
    "StepButton",
    "UndoButton",
    "ResetButton",
    "",
    "InterfaceButton",
    "LanguageButton",
    "",
    "HelpButton",
    "InfoButton",
};

constexpr std::array<const char*, 7> kFileMenu{"New1", "Open1", "Save1", "", "Print1", "", "Exit1"};
constexpr std::array<const char*, 3> kProjectMenu{"Normalize1", "Check1", "Load1"};
constexpr std::array<const char*, 2> kConfigurationMenu{"Open2", "Save2"};
constexpr std::array<const char*, 2> kLogMenu{"Show1", "Save3"};
constexpr std::array<const char*, 4> kRunMenu{"Run2", "Step1", "Undo1", "Reset1"};
constexpr std::array<const char*, 3> kInterfaceMenu{"Classic1", "Simple1", "Hardcore1"};
constexpr std::array<const char*, 2> kLanguageMenu{"English1", "Russian1"};
constexpr std::array<const char*, 2> kHelpMenu{"Help2", "Info1"};

constexpr std::array kMainMenu{
    TMenuLayout{"File1", kFileMenu},
    TMenuLayout{"Project1", kProjectMenu},
    TMenuLayout{"Configuration1", kConfigurationMenu},
    TMenuLayout{"Log1", kLogMenu},
    TMenuLayout{"Run1", kRunMenu},
    TMenuLayout{"Interface1", kInterfaceMenu},
    TMenuLayout{"Language1", kLanguageMenu},
    TMenuLayout{"Help1", kHelpMenu},
};

}  // namespace

std::span<const TCommandInfo> CommandTable() {
  return kCommands;
}

const TCommandInfo& CommandInfo(TCommand command) {
  return kCommands[static_cast<int>(command)];
}

std::span<const char* const> ToolBarLayout() {
  return kToolBar;
}

std::span<const TMenuLayout> MainMenuLayout() {
  return kMainMenu;
}

}  // namespace karvel
