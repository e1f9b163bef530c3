// The core for the web page: one machine and the text operations the page needs, through embind.
// Texts cross as JavaScript strings (UTF-8 inside) where the page shows them, and as bytes
// (Windows-1251) where they become files.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "machine/ias.h"
#include "text/cp1251.h"
#include "text/dump_log.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/messages.h"
#include "text/notation.h"
#include "text/syntax_check.h"

namespace karvel {
namespace {

using emscripten::val;

val Bytes(std::string_view bytes) {
  // A copy, since a view into the heap dies when the heap grows.
  val view(emscripten::typed_memory_view(bytes.size(),
                                         reinterpret_cast<const std::uint8_t*>(bytes.data())));
  return val::global("Uint8Array").new_(view);
}

val Shown(std::string_view bytes) {
  return val(Cp1251ToUtf8(bytes));
}

val WordBytes(const TWord& word) {
  return Bytes(std::string_view(reinterpret_cast<const char*>(word.Data.data()), word.Data.size()));
}

// The editor's text as the window reads it: Windows-1251 lines, "?" for what it cannot hold.
struct TText {
  std::vector<std::string> Lines;
  int FirstUnmappableLine = 0;  // 1-based, 0 when every character maps
};

TText EditorLines(const std::string& utf8) {
  std::size_t unmappable = 0;
  TText text;
  text.Lines = SplitLines(Utf8ToCp1251(utf8, &unmappable));
  if (unmappable > 0) {
    const std::vector<std::string> lines = SplitLines(utf8);
    for (std::size_t i = 0; i < lines.size() && text.FirstUnmappableLine == 0; ++i) {
      std::size_t inLine = 0;
      Utf8ToCp1251(lines[i], &inLine);
      if (inLine > 0) text.FirstUnmappableLine = static_cast<int>(i + 1);
    }
  }
  return text;
}

val Result(const char* key, val value) {
  val result = val::object();
  result.set(key, value);
  return result;
}

constexpr const char* kNoMemory = "noMemory";

// A step that runs out of memory half way leaves the machine and its history out of step, so
// room is made first for what a slice can add: a new block in each of the four stacks of the
// history, and at most 19 bytes a step. Freed, it stays in the heap for the history to take.
constexpr std::uint64_t kSliceSteps = std::uint64_t{1} << 20;
constexpr std::size_t kSliceRoom = 4 * (std::size_t{4} << 20) + kSliceSteps * 19;

bool RoomForSlice() {
  void* room = std::malloc(kSliceRoom);
  std::free(room);
  return room != nullptr;
}

class TWebMachine {
public:
  // {tooLarge, error}: error is the loader's conversion message, or kNoMemory.
  val Load(const std::string& utf8) {
    val result = Result("tooLarge", val(false));
    result.set("error", val(""));
    try {
      result.set("tooLarge", val(LoadText(machine_, EditorLines(utf8).Lines) == kLoadTooLarge));
    } catch (const TConversionError& error) {
      result.set("error", Shown(error.what()));
    } catch (const std::bad_alloc&) {
      result.set("error", val(kNoMemory));
    }
    return result;
  }

  // {outcome, errorCode}: outcome is the index of TOutcome, or -1 when memory ran out, in
  // which case the machine stays where the last whole slice left it.
  val Step() {
    try {
      if (!RoomForSlice()) return Outcome(-1, kNoError);
      std::uint8_t errorCode = kNoError;
      const TOutcome outcome = machine_.Step(errorCode);
      return Outcome(static_cast<int>(outcome), errorCode);
    } catch (const std::bad_alloc&) {
      return Outcome(-1, kNoError);
    }
  }

  val Run(double budget) {
    auto left = static_cast<std::uint64_t>(budget);
    try {
      for (;;) {
        if (!RoomForSlice()) return Outcome(-1, kNoError);
        const std::uint64_t slice = std::min(left, kSliceSteps);
        std::uint8_t errorCode = kNoError;
        const TOutcome outcome = machine_.Run(errorCode, slice);
        left -= slice;
        if (outcome != TOutcome::BudgetSpent || left == 0)
          return Outcome(static_cast<int>(outcome), errorCode);
      }
    } catch (const std::bad_alloc&) {
      return Outcome(-1, kNoError);
    }
  }

  void Undo() {
    if (machine_.History.Count() > 0) machine_.Undo();
  }

  // Everything the display shows: registers, position, the current instruction, 1024 words.
  val State() const {
    val state = val::object();
    state.set("ac", WordBytes(machine_.AC));
    state.set("mq", WordBytes(machine_.MQ));
    state.set("cell", val(machine_.Cell));
    state.set("half", val(machine_.Half));
    state.set("steps", val(machine_.History.Count()));
    state.set("command", machine_.Halted()
                             ? val(std::string("END_OF_MEMORY"))
                             : Shown(HalfToText(machine_.Memory[machine_.Cell], machine_.Half)));
    state.set("memory",
              Bytes(std::string_view(reinterpret_cast<const char*>(machine_.Memory.data()),
                                     sizeof(machine_.Memory))));
    return state;
  }

  val Dump() const { return Bytes(DumpText(machine_)); }

  // Calls sink(bytes) once per piece, so that a log of the full history never is one string.
  // False when memory ran out on the way.
  bool Log(val sink) const {
    try {
      LogPieces(machine_.History, machine_.Cell, machine_.Half, machine_.AC, machine_.MQ,
                [&sink](std::string_view piece) { sink(Bytes(piece)); });
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

private:
  static val Outcome(int outcome, std::uint8_t errorCode) {
    val result = Result("outcome", val(outcome));
    result.set("errorCode", val(errorCode));
    return result;
  }

  TIAS machine_;
};

static_assert(sizeof(TWord) == 5 && sizeof(std::array<TWord, kMemorySize>) == 5 * kMemorySize,
              "the page reads memory as 5 bytes a word");

// {bytes, unmappableLine}: the text as the window saves it, every line followed by CR LF.
val EncodeText(const std::string& utf8) {
  const TText text = EditorLines(utf8);
  val result = Result("bytes", Bytes(JoinLines(text.Lines)));
  result.set("unmappableLine", val(text.FirstUnmappableLine));
  return result;
}

// A file's bytes as the editor's text: lines joined by LF, a final line break only where the
// last line is empty, as the window's editor keeps it.
val DecodeText(const std::string& bytes) {
  const std::vector<std::string> lines = SplitLines(bytes);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  if (!lines.empty() && lines.back().empty()) text += '\n';
  return Shown(text);
}

// {lines, unmappableLine}: the normalized lines, or none when a character does not map.
val NormalizeText(const std::string& utf8) {
  const TText text = EditorLines(utf8);
  val lines = val::array();
  if (text.FirstUnmappableLine == 0) {
    for (const std::string& line : text.Lines) lines.call<void>("push", Shown(NormalizeLine(line)));
  }
  val result = Result("lines", lines);
  result.set("unmappableLine", val(text.FirstUnmappableLine));
  return result;
}

val CheckReport(const std::string& utf8, bool english) {
  return Shown(CheckText(EditorLines(utf8).Lines, english));
}

val TooLarge(bool english) {
  return Shown(TooLargeMessage(english));
}
val Success(bool english) {
  return Shown(SuccessMessage(english));
}
val RuntimeError(int errorCode, int cell, int half, bool english) {
  return Shown(RuntimeErrorMessage(static_cast<std::uint8_t>(errorCode),
                                   static_cast<std::uint16_t>(cell),
                                   static_cast<std::uint8_t>(half), english));
}
val HistoryFull(bool english) {
  return Shown(HistoryFullMessage(english));
}

}  // namespace
}  // namespace karvel

EMSCRIPTEN_BINDINGS(karvel) {
  using namespace karvel;
  emscripten::class_<TWebMachine>("Machine")
      .constructor<>()
      .function("load", &TWebMachine::Load)
      .function("step", &TWebMachine::Step)
      .function("run", &TWebMachine::Run)
      .function("undo", &TWebMachine::Undo)
      .function("state", &TWebMachine::State)
      .function("dump", &TWebMachine::Dump)
      .function("log", &TWebMachine::Log);
  emscripten::function("encodeText", &EncodeText);
  emscripten::function("decodeText", &DecodeText);
  emscripten::function("normalizeText", &NormalizeText);
  emscripten::function("checkText", &CheckReport);
  emscripten::function("applyTxtRule", &ApplyTxtRule);
  emscripten::function("tooLargeMessage", &TooLarge);
  emscripten::function("successMessage", &Success);
  emscripten::function("runtimeErrorMessage", &RuntimeError);
  emscripten::function("historyFullMessage", &HistoryFull);
}
