#pragma once

class QLabel;

namespace karvel {

class TIAS;
class TCurrentModel;
class TMemoryModel;
class TRegistersModel;

// Writes the machine into the display: registers, all memory, the current-cell label and the
// current cell's code and command. Labels of the grids are left alone.
// highlight marks what differs from the state shown before; the current half is marked too.
void ShowState(const TIAS& machine, TRegistersModel& registers, TMemoryModel& memory,
               QLabel& currentLabel, TCurrentModel& current, bool highlight = false);

}  // namespace karvel
