#include "text/dump_log.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/hex.h"
#include "text/mnemonics.h"
#include "text/notation.h"

namespace karvel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kDumpSize = 17444;

std::string StateLine(std::uint16_t cell, std::uint8_t half, const TWord& ac, const TWord& mq) {
  std::string line = ";";
  line += StateItemText(cell, half);
  line += "@A$" + WordToHex(ac, false) + "@M$" + WordToHex(mq, false);
  return line;
}

// A log of the full history is about a gigabyte, so its step lines are put together with
// table lookups in a fixed buffer rather than through the general text helpers; the tests
// hold both to the same output.
constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
  std::array<std::array<char, 2>, 256> t{};
  for (std::size_t b = 0; b < t.size(); ++b) t[b] = {kDigits[b / 16], kDigits[b % 16]};
  return t;
}();

void Put(char*& at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  at += text.size();
}

void PutByte(char*& at, std::uint8_t b) {
  std::memcpy(at, kHexPairs[b].data(), 2);
  at += 2;
}

void PutAddress(char*& at, std::uint16_t address) {  // three digits: cells of steps are < 1024
  *at++ = kDigits[(address >> 8) & 0xF];
  PutByte(at, static_cast<std::uint8_t>(address & 0xFF));
}

void PutWord(char*& at, const TWord& word) {
  for (const std::uint8_t b : word.Data) PutByte(at, b);
}

// Instruction lines by opcode, ";" and the text of HalfToText with address 0, padded so that
// copying one is a few fixed moves; Digits is where the address goes, 0 for texts without.
constexpr std::size_t kCommandWidth = 24;
struct TCommandLine {
  std::array<char, kCommandWidth> Text{};
  std::uint8_t Size = 0;
  std::uint8_t Digits = 0;
};

const std::array<TCommandLine, 256>& CommandLines() {
  static const std::array<TCommandLine, 256> table = [] {
    std::array<TCommandLine, 256> t{};
    for (std::size_t op = 0; op < t.size(); ++op) {
      const auto opcode = static_cast<std::uint8_t>(op);
      const std::string text = std::string(";").append(HalfToText(opcode, 0));
      std::copy(text.begin(), text.end(), t[op].Text.begin());
      t[op].Size = static_cast<std::uint8_t>(text.size());
      const std::size_t dollar = MnemonicText(opcode).find('$');
      t[op].Digits = static_cast<std::uint8_t>(dollar == std::string_view::npos ? 0 : dollar + 2);
    }
    return t;
  }();
  return table;
}

void PutCommandLine(char*& at, const TCommandLine& line, std::uint16_t address) {
  std::memcpy(at, line.Text.data(), kCommandWidth);
  if (line.Digits != 0) {
    char* digits = at + line.Digits;
    PutAddress(digits, address);
  }
  at += line.Size;
}

constexpr std::size_t kChangeItemSize = 17;
// Room for one step's two lines at their longest: CR LF, a state line with a change item,
// CR LF, and the padded instruction line.
constexpr std::size_t kLongestStep = 2 + 34 + kChangeItemSize + 2 + kCommandWidth;

// Feeds the log to sink in pieces of at most one buffer. A step's change item goes on the
// state line after it, the line of the state that step produced.
template <class Sink>
void EmitLog(const THistory& history, std::uint16_t cell, std::uint8_t half, const TWord& ac,
             const TWord& mq, Sink&& sink) {
  std::array<char, std::size_t{1} << 16> buffer;
  char* at = buffer.data();
  const auto flush = [&] {
    sink(std::string_view(buffer.data(), static_cast<std::size_t>(at - buffer.data())));
    at = buffer.data();
  };
  const std::array<TCommandLine, 256>& commands = CommandLines();
  std::array<char, kChangeItemSize> change;
  bool changed = false;

  Put(at, ";<LOG>");
  history.ForEachRecord([&](const TStepRecord& r) {
    if (static_cast<std::size_t>(buffer.data() + buffer.size() - at) < kLongestStep) flush();
    Put(at, kLineEnd);
    Put(at, ";@S$");
    PutAddress(at, r.Cell);
    Put(at, r.Half == 0 ? "L@A$" : "R@A$");
    PutWord(at, r.AC);
    Put(at, "@M$");
    PutWord(at, r.MQ);
    if (changed) {
      std::memcpy(at, change.data(), kChangeItemSize);
      at += kChangeItemSize;
    }
    Put(at, kLineEnd);
    PutCommandLine(at, commands[r.Opcode], r.Address);

    changed = r.ChangedCell < kNoCell;
    if (changed) {
      char* c = change.data();
      Put(c, "@C$");
      PutAddress(c, r.ChangedCell);
      *c++ = '$';
      PutWord(c, r.NewValue);
    }
  });
  flush();
  sink(std::string(kLineEnd) + StateLine(cell, half, ac, mq) +
       std::string(change.data(), changed ? kChangeItemSize : 0) + std::string(kLineEnd));
}

}  // namespace

std::string DumpText(const TIAS& machine) {
  std::string text;
  text.reserve(kDumpSize);
  text += StateLine(machine.Cell, machine.Half, machine.AC, machine.MQ);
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

void LogPieces(const THistory& history, std::uint16_t cell, std::uint8_t half, const TWord& ac,
               const TWord& mq, const std::function<void(std::string_view)>& sink) {
  EmitLog(history, cell, half, ac, mq, sink);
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
