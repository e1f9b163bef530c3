#include "ui/main/availability.h"

#include <QPlainTextEdit>
#include <array>

#include "machine/ias.h"
#include "ui/main/main_actions.h"

namespace karvel {
namespace {

// CanStep: the current cell is in memory and the history has room for the step.
enum class TNeeds { NoSteps, Steps, CanStep, Nothing };

struct TRule {
  TCommand Command;
  TNeeds Needs;
  bool DuringRun;  // available while Execute runs
};

using enum TCommand;
constexpr std::array kRules{
    TRule{New, TNeeds::NoSteps, false},         TRule{Open, TNeeds::NoSteps, false},
    TRule{Save, TNeeds::NoSteps, false},        TRule{Print, TNeeds::NoSteps, false},
    TRule{Normalize, TNeeds::NoSteps, false},   TRule{Check, TNeeds::NoSteps, false},
    TRule{Load, TNeeds::NoSteps, false},        TRule{ShowLog, TNeeds::Steps, false},
    TRule{SaveLog, TNeeds::Steps, false},       TRule{Undo, TNeeds::Steps, false},
    TRule{Reset, TNeeds::Steps, false},         TRule{Run, TNeeds::CanStep, true},
    TRule{Step, TNeeds::CanStep, false},        TRule{OpenDump, TNeeds::Nothing, false},
    TRule{SaveDump, TNeeds::Nothing, false},    TRule{Help, TNeeds::Nothing, true},
    TRule{Info, TNeeds::Nothing, true},         TRule{ToggleBreakpoint, TNeeds::Nothing, false},
    TRule{ToggleWatch, TNeeds::Nothing, false}, TRule{Continue, TNeeds::CanStep, false},
    TRule{RunToCursor, TNeeds::CanStep, false}, TRule{ShowBreakpoints, TNeeds::Nothing, true},
    TRule{ShowReport, TNeeds::Nothing, true},   TRule{NextError, TNeeds::Nothing, true},
    TRule{ZoomIn, TNeeds::Nothing, true},       TRule{ZoomOut, TNeeds::Nothing, true},
    TRule{ZoomReset, TNeeds::Nothing, true},    TRule{RunTests, TNeeds::Nothing, false},
};
static_assert(kRules.size() == kCommandCount);

bool Met(TNeeds needs, const TIAS& machine) {
  switch (needs) {
    case TNeeds::NoSteps: return machine.History.Count() == 0;
    case TNeeds::Steps: return machine.History.Count() > 0;
    case TNeeds::CanStep: return !machine.Halted() && !machine.History.Full();
    case TNeeds::Nothing: return true;
  }
  return true;
}

}  // namespace

void UpdateCommands(const TMainActions& actions, QPlainTextEdit& editor, const TIAS& machine) {
  for (const TRule& rule : kRules) actions.SetAvailable(rule.Command, Met(rule.Needs, machine));
  editor.setReadOnly(machine.History.Count() > 0);
}

void DisableForRun(const TMainActions& actions, QPlainTextEdit& editor) {
  for (const TRule& rule : kRules) actions.SetAvailable(rule.Command, rule.DuringRun);
  editor.setReadOnly(true);
}

}  // namespace karvel
