#include "text/dump_log.h"

#include "text/hex.h"
#include "text/notation.h"

namespace karvel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kDumpSize = 17444;

void AppendStateLine(std::string& out, std::uint16_t cell, std::uint8_t half, const TWord& ac,
                     const TWord& mq) {
  out += ';';
  out += StateItemText(cell, half);
  out += "@A$";
  out += WordToHex(ac, false);
  out += "@M$";
  out += WordToHex(mq, false);
}

// Feeds the log to sink piece by piece, so the file writer never holds more than its buffer.
// A step's change item goes on the state line after it: the line of the state it produced.
template <class Sink>
void EmitLog(const THistory& history, std::uint16_t cell, std::uint8_t half, const TWord& ac,
             const TWord& mq, Sink&& sink) {
  std::string lines = ";<LOG>";
  std::string change;
  history.ForEachRecord([&](const TStepRecord& r) {
    lines += kLineEnd;
    AppendStateLine(lines, r.Cell, r.Half, r.AC, r.MQ);
    lines += change;
    lines += kLineEnd;
    lines += ';';
    lines += HalfToText(r.Opcode, r.Address);
    change.clear();
    if (r.ChangedCell < kNoCell) {
      change = "@C" + AddressText(r.ChangedCell) + "$" + WordToHex(r.NewValue, false);
    }
    sink(std::string_view(lines));
    lines.clear();
  });
  lines += kLineEnd;
  AppendStateLine(lines, cell, half, ac, mq);
  lines += change;
  lines += kLineEnd;
  sink(std::string_view(lines));
}

}  // namespace

std::string DumpText(const TIAS& machine) {
  std::string text;
  text.reserve(kDumpSize);
  AppendStateLine(text, machine.Cell, machine.Half, machine.AC, machine.MQ);
  text += kLineEnd;
  for (const TWord& word : machine.Memory) {
    text += '$';
    text += WordToHex(word, true);
    text += kLineEnd;
  }
  return text;
}

TIoStatus WriteDump(const TIAS& machine, const std::string& fileName) {
  return WriteFileBytes(fileName, DumpText(machine));
}

std::string LogText(const THistory& history, std::uint16_t cell, std::uint8_t half, const TWord& ac,
                    const TWord& mq) {
  std::string text;
  EmitLog(history, cell, half, ac, mq, [&text](std::string_view piece) { text += piece; });
  return text;
}

TIoStatus WriteLog(const THistory& history, const std::string& fileName, std::uint16_t cell,
                   std::uint8_t half, const TWord& ac, const TWord& mq) {
  TFileWriter writer(fileName);
  // A file that could not be created is not worth formatting a long history for.
  if (writer.Ok()) {
    EmitLog(history, cell, half, ac, mq,
            [&writer](std::string_view piece) { writer.Write(piece); });
  }
  return writer.Close();
}

}  // namespace karvel
