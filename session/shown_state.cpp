#include "session/shown_state.h"

#include "text/hex.h"
#include "text/notation.h"

namespace karvel {

std::string CurrentLabelText(const TIAS& machine) {
  return AddressText(machine.Cell) + (machine.Half == 0 ? ":L" : ":R");
}

std::string CurrentCodeText(const TIAS& machine) {
  return machine.Halted() ? "END_OF_MEMORY" : WordToHex(machine.Memory[machine.Cell], true);
}

std::string CurrentCommandText(const TIAS& machine) {
  return machine.Halted() ? "END_OF_MEMORY"
                          : HalfToText(machine.Memory[machine.Cell], machine.Half);
}

void TShownState::Show(const TIAS& machine, bool highlight) {
  registersChanged_ = {highlight && registers_[0] != machine.AC,
                       highlight && registers_[1] != machine.MQ};
  registers_ = {machine.AC, machine.MQ};
  changed_.reset();
  for (std::size_t cell = 0; cell < kMemorySize; ++cell) {
    if (highlight && memory_[cell] != machine.Memory[cell]) changed_.set(cell);
  }
  memory_ = machine.Memory;
}

}  // namespace karvel
