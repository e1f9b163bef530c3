#include "ui/display/show_state.h"

#include <QLabel>

#include "machine/ias.h"
#include "session/shown_state.h"
#include "ui/display/machine_models.h"

namespace karvel {

void ShowState(const TIAS& machine, TRegistersModel& registers, TMemoryModel& memory,
               QLabel& currentLabel, TCurrentModel& current, bool highlight) {
  registers.SetRegisters(machine.AC, machine.MQ, highlight);
  memory.SetMemory(machine.Memory, highlight);
  memory.SetCurrent({machine.Cell, machine.Half});
  currentLabel.setText(QString::fromLatin1(CurrentLabelText(machine)));
  current.SetCurrent(QString::fromLatin1(CurrentCodeText(machine)),
                     QString::fromLatin1(CurrentCommandText(machine)));
}

}  // namespace karvel
