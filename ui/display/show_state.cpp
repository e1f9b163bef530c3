#include "ui/display/show_state.h"

#include <QLabel>

#include "machine/ias.h"
#include "text/hex.h"
#include "text/notation.h"
#include "ui/display/machine_models.h"

namespace karvel {

void ShowState(const TIAS& machine, TRegistersModel& registers, TMemoryModel& memory,
               QLabel& currentLabel, TCurrentModel& current, bool highlight) {
  registers.SetRegisters(machine.AC, machine.MQ, highlight);
  memory.SetMemory(machine.Memory, highlight);
  memory.SetCurrent({machine.Cell, machine.Half});
  currentLabel.setText(QString::fromLatin1(AddressText(machine.Cell)) +
                       (machine.Half == 0 ? QStringLiteral(":L") : QStringLiteral(":R")));
  // A halted machine has no current cell to read.
  if (machine.Halted()) {
    current.SetCurrent(QStringLiteral("END_OF_MEMORY"), QStringLiteral("END_OF_MEMORY"));
  } else {
    const TWord& word = machine.Memory[machine.Cell];
    current.SetCurrent(WordText(word), QString::fromLatin1(HalfToText(word, machine.Half)));
  }
}

}  // namespace karvel
