#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/timeline.h"
#include "text/value_format.h"  // DecimalText

namespace karvel {

struct TProgramLabels;

// Position text shared by the trace, the explanations and the cycle view.
// "$004:R", or "END_OF_MEMORY" for a halted position (with the cell when above 1024).
std::string PositionText(std::uint16_t cell, std::uint8_t half);

// One row of the trace: the step and what it left, with the values of the execution log
// (words as ten hexadecimal digits).
struct TTraceRow {
  std::string Step;         // "1" for the first step
  std::string Position;     // of the executed instruction, "$000:L"
  std::string Instruction;  // as the log's instruction line
  std::string AC;           // after the step
  std::string MQ;           // after the step
  std::string Change;       // "$003: 0000000000 -> 0000000005", empty when no cell changed
};

// Step 1..Reach() of the timeline; with the labels of a symbolic program, the position, the
// instruction and the changed cell name them ("STOR M(sum)", "sum ($00A): ...").
TTraceRow TraceRowOf(const TTimeline& timeline, std::uint32_t step,
                     const TProgramLabels* labels = nullptr);
TTraceRow TraceRow(std::uint32_t step, const TStepRecord& record, const TMachineState& after,
                   const TProgramLabels* labels = nullptr);

// One row of the writes of a cell, or with no cell of a register: the step, its position and
// instruction, and the value before and after ("0000000000 -> 0000000005").
struct TWriteRow {
  std::string Step;
  std::string Position;
  std::string Instruction;
  std::string Change;
};
TWriteRow WriteRowOf(const TTimeline& timeline, std::uint32_t step,
                     std::optional<std::uint16_t> cell, TRegister which,
                     const TProgramLabels* labels = nullptr);

}  // namespace karvel
