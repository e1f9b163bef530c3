#include "text/trace.h"

#include "text/hex.h"
#include "text/notation.h"

namespace karvel {

std::string PositionText(std::uint16_t cell, std::uint8_t half) {
  if (cell == kMemorySize) return "END_OF_MEMORY";
  if (cell > kMemorySize) return "END_OF_MEMORY (" + AddressText(cell) + ")";
  return AddressText(cell) + (half == 0 ? ":L" : ":R");
}

TTraceRow TraceRow(std::uint32_t step, const TStepRecord& record, const TMachineState& after) {
  TTraceRow row;
  row.Step = std::to_string(step);
  row.Position = PositionText(record.Cell, record.Half);
  row.Instruction = HalfToText(record.Opcode, record.Address);
  row.AC = WordToHex(after.AC, false);
  row.MQ = WordToHex(after.MQ, false);
  if (record.ChangedCell != kNoCell) {
    row.Change = AddressText(record.ChangedCell) + ": " + WordToHex(record.OldValue, false) +
                 " -> " + WordToHex(record.NewValue, false);
  }
  return row;
}

TTraceRow TraceRowOf(const TTimeline& timeline, std::uint32_t step) {
  return TraceRow(step, timeline.Record(step), timeline.StateAfter(step));
}

}  // namespace karvel
