#include "text/trace.h"

#include "text/hex.h"
#include "text/notation.h"
#include "text/symbolic/labelled_text.h"

namespace karvel {

std::string PositionText(std::uint16_t cell, std::uint8_t half) {
  if (cell == kMemorySize) return "END_OF_MEMORY";
  if (cell > kMemorySize) return "END_OF_MEMORY (" + AddressText(cell) + ")";
  return AddressText(cell) + (half == 0 ? ":L" : ":R");
}

TTraceRow TraceRow(std::uint32_t step, const TStepRecord& record, const TMachineState& after,
                   const TProgramLabels* labels) {
  TTraceRow row;
  row.Step = std::to_string(step);
  row.Position = LabelledPosition(labels, record.Cell, record.Half);
  row.Instruction = LabelledHalf(labels, record.Opcode, record.Address);
  row.AC = WordToHex(after.AC, false);
  row.MQ = WordToHex(after.MQ, false);
  if (record.ChangedCell != kNoCell) {
    row.Change = LabelledAddress(labels, record.ChangedCell) + ": " +
                 WordToHex(record.OldValue, false) + " -> " + WordToHex(record.NewValue, false);
  }
  return row;
}

TTraceRow TraceRowOf(const TTimeline& timeline, std::uint32_t step, const TProgramLabels* labels) {
  return TraceRow(step, timeline.Record(step), timeline.StateAfter(step), labels);
}

TWriteRow WriteRowOf(const TTimeline& timeline, std::uint32_t step,
                     std::optional<std::uint16_t> cell, TRegister which,
                     const TProgramLabels* labels) {
  const TStepRecord record = timeline.Record(step);
  TWord before = record.OldValue;
  TWord after = record.NewValue;
  if (!cell) {
    const TMachineState was = timeline.StateAfter(step - 1);
    const TMachineState is = timeline.StateAfter(step);
    before = which == TRegister::AC ? was.AC : was.MQ;
    after = which == TRegister::AC ? is.AC : is.MQ;
  }
  return {std::to_string(step), LabelledPosition(labels, record.Cell, record.Half),
          LabelledHalf(labels, record.Opcode, record.Address),
          WordToHex(before, false) + " -> " + WordToHex(after, false)};
}

}  // namespace karvel
