// The core for the web page: one machine and the text operations the page needs, through embind.
// Texts cross as JavaScript strings (UTF-8 inside) where the page shows them, and as bytes
// (Windows-1251) where they become files.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "grading/case_file.h"
#include "grading/case_view.h"
#include "grading/grade.h"
#include "machine/breakpoints.h"
#include "machine/debug_run.h"
#include "machine/ias.h"
#include "machine/timeline.h"
#include "session/availability.h"
#include "session/breakpoint_rows.h"
#include "session/command_table.h"
#include "session/control_texts.h"
#include "session/debug_colours.h"
#include "session/dialog_texts.h"
#include "session/scheme_table.h"
#include "session/text_state.h"
#include "session/time_texts.h"
#include "session/value_views.h"
#include "session/view_steps.h"
#include "text/cp1251.h"
#include "text/dump_log.h"
#include "text/file_io.h"
#include "text/fill_text.h"
#include "text/hex.h"
#include "text/highlight.h"
#include "text/language.h"
#include "text/lines.h"
#include "text/live_check.h"
#include "text/loader.h"
#include "text/notation.h"
#include "text/placement.h"
#include "text/result_messages.h"
#include "text/step_text.h"
#include "text/stop_messages.h"
#include "text/symbolic/labelled_text.h"
#include "text/symbolic/symbolic_highlight.h"
#include "text/symbolic/translate.h"
#include "text/symbolic/word_labels.h"
#include "text/syntax_check.h"
#include "text/trace.h"
#include "text/value_format.h"
#include "web/binding/page_texts.h"
#include "web/binding/web_session.h"

namespace karvel {
namespace {

using emscripten::val;

// The page names a language by its index in TLanguage; anything else reads English.
TLanguage LanguageOf(int language) {
  return language >= 0 && static_cast<std::size_t>(language) < kLanguageCount
             ? static_cast<TLanguage>(language)
             : TLanguage::English;
}

val Bytes(std::string_view bytes) {
  // A copy, since a view into the heap dies when the heap grows.
  val view(emscripten::typed_memory_view(bytes.size(),
                                         reinterpret_cast<const std::uint8_t*>(bytes.data())));
  return val::global("Uint8Array").new_(view);
}

val Shown(std::string_view bytes) {
  return val(Cp1251ToUtf8(bytes));
}

// A message of the core in the language's bytes (Windows-1251, or UTF-8 for Portuguese).
val ShownIn(std::string_view bytes, TLanguage language) {
  return val(MessageToUtf8(bytes, language));
}

val WordBytes(const TWord& word) {
  return Bytes(std::string_view(reinterpret_cast<const char*>(word.Data.data()), word.Data.size()));
}

// The editor's text as the window reads it: Windows-1251 lines, "?" for what it cannot hold.
struct TEditorText {
  std::vector<std::string> Lines;
  int FirstUnmappableLine = 0;  // 1-based, 0 when every character maps
};

TEditorText EditorLines(const std::string& utf8) {
  std::size_t unmappable = 0;
  TEditorText text;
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

// The text with %1, %2, ... replaced by the values in order.
std::string Fill(std::string_view text, std::initializer_list<std::string> values) {
  std::string result(text);
  int n = 1;
  for (const std::string& value : values) {
    const std::string mark = "%" + std::to_string(n++);
    if (const std::size_t at = result.find(mark); at != std::string::npos)
      result.replace(at, mark.size(), value);
  }
  return result;
}

TWord WordAt(const std::string& bytes, std::size_t at) {
  TWord word;
  for (std::size_t i = 0; i < word.Data.size() && at + i < bytes.size(); ++i)
    word.Data[i] = static_cast<std::uint8_t>(bytes[at + i]);
  return word;
}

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

val CheckEntries(const std::string& utf8, int language);

// {rows: [{passed, points, difference}], total}: the cases of the file against what Run tests
// grades (Tested), in a machine of the grader's own. The page grades in a worker of its own,
// as the window grades in a thread, so that Stop can end it at once.
val GradeTested(const std::string& caseBytes, const std::string& caseName, const std::string& lines,
                bool symbolic, int languageIndex) {
  const TLanguage language = LanguageOf(languageIndex);
  val reply = Result("rows", val::array());
  TCaseFileParse parse = ParseCaseFile(caseBytes, caseName, language);
  if (!parse.Cases) return reply;
  const TCaseFile& cases = *parse.Cases;
  TGrader grader(cases);
  grader.SetLanguage(language);
  // The lines hold no line break of their own.
  const std::vector<std::string> tested = SplitLines(lines);
  const TProgramResult result = symbolic ? grader.GradeSymbolic(tested) : grader.GradeText(tested);
  for (std::size_t i = 0; i < result.Cases.size(); ++i) {
    const TCaseResult& done = result.Cases[i];
    val row = Result("passed", val(done.Passed()));
    row.set("points", ShownIn(PointsText(done.Points, cases.Cases[i].Points, language), language));
    // As the window's panel shows it: a hidden case only passes or fails; a failed one shows
    // its first difference, the hint of a known mistake and the teacher's feedback.
    row.set("difference", val(ShownDifference(ViewCase(cases.Cases[i], done, false, language))));
    reply["rows"].call<void>("push", row);
  }
  std::string total = Fill(PageText("TestsTotal", language),
                           {Cp1251ToUtf8(PointsText(result.Points, cases.MaxPoints(), language)),
                            std::to_string(result.PassedCount()),
                            std::to_string(result.Cases.size() - result.PassedCount())});
  if (result.TooLarge) total += PageText("TooLargeNote", language);
  if (!result.Failure.empty()) total += "\n" + Cp1251ToUtf8(result.Failure);
  reply.set("total", val(total));
  return reply;
}

// A symbolic program's report as the syntax report's: {headline, entries, lines}. Its lines
// are UTF-8, and so are the errors that quote them.
val SymbolicEntries(const TSymbolicProgram& program, TLanguage language) {
  const std::string report = SymbolicReport(program, language);
  std::string entries;
  std::vector<std::int32_t> lines;
  for (const TSymbolicError& error : program.Errors) {
    if (!entries.empty()) entries += '\n';
    entries += SymbolicErrorText(error, language);
    lines.push_back(static_cast<std::int32_t>(error.Line) - 1);
  }
  val result = Result("headline", val(report.substr(0, report.find('\n'))));
  result.set("entries", val(entries));
  result.set("lines", val::global("Int32Array")
                          .new_(val(emscripten::typed_memory_view(lines.size(), lines.data()))));
  return result;
}

class TWebMachine {
public:
  // One slice of Execute; first begins the run. {outcome, stopped}: stopped when a breakpoint,
  // a watched cell or the target of a run to cursor ended it (outcome Executed then).
  val Run(double budget, bool first) {
    if (first) Begin(std::nullopt);
    return Slice(budget);
  }
  // Rows of steps first .. first + count - 1 (from 1, at most Reach()), each as the six texts
  // of the trace: step, position, instruction, AC, MQ, changed cell.
  val TraceRows(double first, int count) const {
    val rows = val::array();
    const auto from = static_cast<std::uint32_t>(std::max(1.0, first));
    for (std::uint32_t step = from;
         step < from + static_cast<std::uint32_t>(count) && step <= timeline_.Reach(); ++step) {
      const TTraceRow row = session_.Session().TraceRow(step);
      val texts = val::array();
      for (const std::string* text :
           {&row.Step, &row.Position, &row.Instruction, &row.AC, &row.MQ, &row.Change})
        texts.call<void>("push", Shown(*text));
      rows.call<void>("push", texts);
    }
    return rows;
  }

  // The tooltip of a word whose address field the store of step rewrote, as the window says it.
  val CodeChangedTip(double step, int language) const {
    const auto at = static_cast<std::uint32_t>(step);
    if (at == 0 || at > timeline_.Reach()) return val(std::string());
    const TStepRecord record = timeline_.Record(at);
    return val(
        FillText(kCodeChangedTip(LanguageOf(language)),
                 {LabelledHalf(session_.Session().Labels().get(), record.Opcode, record.Address),
                  std::to_string(at)}));
  }

  // The step just executed in plain words, or as its instruction cycle; empty before a step.
  val Explanation(bool cycle, int language) const {
    if (timeline_.Now() == kNoStep) return val(std::string());
    return ShownIn(StepText(timeline_.Detail(timeline_.Now()), LanguageOf(language), cycle,
                            session_.Session().Labels().get()),
                   LanguageOf(language));
  }

  // The executed steps that wrote the target, oldest first: a cell 0..1023, or -1 for AC and
  // -2 for MQ. Each row: step, position, instruction, old -> new.
  val Writes(int target) const {
    std::vector<std::uint32_t> steps;
    if (target >= 0) {
      steps = timeline_.StoresInto(static_cast<std::uint16_t>(target));
    } else {
      const TRegister reg = target == -1 ? TRegister::AC : TRegister::MQ;
      for (std::uint32_t step = timeline_.LastWriteOf(reg); step != kNoStep;
           step = timeline_.LastWriteOf(reg, step))
        steps.push_back(step);
      std::reverse(steps.begin(), steps.end());
    }
    val rows = val::array();
    const std::optional<std::uint16_t> cell =
        target >= 0 ? std::optional(static_cast<std::uint16_t>(target)) : std::nullopt;
    const TRegister which = target == -2 ? TRegister::MQ : TRegister::AC;
    for (const std::uint32_t step : steps) {
      const TWriteRow write = session_.Session().WriteRow(step, cell, which);
      val row = val::array();
      row.call<void>("push", val(step));
      for (const std::string* text : {&write.Position, &write.Instruction, &write.Change})
        row.call<void>("push", Shown(*text));
      rows.call<void>("push", row);
    }
    return rows;
  }

  // What the writes panel names: a cell as "$00A", or "sum ($00A)" where a label of the
  // program loaded names it; -1 "AC", -2 "MQ".
  val WriteTargetName(int target) const {
    const std::optional<std::uint16_t> cell =
        target >= 0 && target < kMemorySize ? std::optional(static_cast<std::uint16_t>(target))
                                            : std::nullopt;
    return Shown(
        session_.Session().WriteTargetName(cell, target == -2 ? TRegister::MQ : TRegister::AC));
  }

  // ---- tests ----

  // {error, title, cases: [{name, points}]}: the case file read; error is its message, else
  // empty, and the cases then stay as they were.
  val SetCases(const std::string& bytes, const std::string& fileName, int language) {
    TCaseFileParse parse = ParseCaseFile(bytes, fileName, LanguageOf(language));
    val reply = Result("error", val(std::string()));
    if (!parse.Cases) {
      // The file's name as the page has it, the rest in the core's Windows-1251.
      TCaseFileError rest = parse.Error;
      rest.File.clear();
      reply.set("error", val(Fill(PageText("FaultyCaseFile", LanguageOf(language)),
                                  {fileName + Cp1251ToUtf8(CaseFileErrorText(rest))})));
      return reply;
    }
    cases_ = std::make_shared<const TCaseFile>(std::move(*parse.Cases));
    reply.set("title", val(cases_->Title));
    val list = val::array();
    for (const TCase& c : cases_->Cases) {
      // The student sees a hidden case's name nowhere.
      val item = Result("name", val(c.Hidden ? HiddenCaseName(LanguageOf(language)) : c.Name));
      item.set("points", val(c.Points));
      list.call<void>("push", item);
    }
    reply.set("cases", list);
    return reply;
  }

  // What Run tests grades, as the session holds it after the editor's text (told first):
  // {lines: its lines as bytes apart by LF, symbolic}. The session then loads a chosen case
  // (TInput::LoadCase) of the case file last set.
  val Tested(const std::string& utf8) {
    session_.Run(static_cast<int>(TInput::SetText), 0, utf8);
    if (cases_) session_.Session().SetCases(cases_);
    const TTested tested = session_.Session().Tested();
    std::string lines;
    for (std::size_t i = 0; i < tested.Lines.size(); ++i) {
      if (i > 0) lines += '\n';
      lines += tested.Lines[i];
    }
    val reply = Result("lines", Bytes(lines));
    reply.set("symbolic", val(tested.Symbolic));
    return reply;
  }

private:
  void Begin(std::optional<TPosition> target) {
    Remember();
    if (target)
      debugRun_.StartTo(*target);
    else
      debugRun_.Start();
    stop_ = {};
  }

  val Slice(double budget) {
    auto left = static_cast<std::uint64_t>(budget);
    // Without stop rules the plain loop runs, as fast as before them.
    const bool rules = !breakpoints_.List().empty() || !breakpoints_.WatchedCells().empty() ||
                       debugRun_.HasTarget();
    try {
      for (;;) {
        if (!RoomForSlice()) return RunOutcome(-1);
        const std::uint64_t slice = std::min(left, kSliceSteps);
        TOutcome outcome;
        if (rules) {
          const TDebugResult result = debugRun_.Run(slice);
          outcome = result.Outcome;
          stop_ = result.Stop;
        } else {
          outcome = machine_.RunFor(slice).Outcome;
        }
        left -= slice;
        if (outcome != TOutcome::BudgetSpent || left == 0)
          return RunOutcome(static_cast<int>(outcome));
      }
    } catch (const std::bad_alloc&) {
      return RunOutcome(-1);
    }
  }

public:
  bool ToggleBreakpoint(int cell, int half) {
    return breakpoints_.Toggle({static_cast<std::uint16_t>(cell), static_cast<std::uint8_t>(half)});
  }
  bool ToggleWatch(int cell) { return breakpoints_.ToggleWatch(static_cast<std::uint16_t>(cell)); }

  // The list of the breakpoint panel: [{cell, half, enabled}], the breakpoints in position
  // order, then the watched cells with half 2.
  // [{cell, half, enabled, text}]: the breakpoints, then the watched cells (half 2), each with
  // the panel's text, which names a symbolic program's labels.
  val BreakpointList() const {
    const std::vector<TBreakpointRow> rows = BreakpointRows(
        breakpoints_, session_.Session().Language(), session_.Session().Labels().get());
    val list = val::array();
    std::size_t k = 0;
    for (const TBreakpoint& breakpoint : breakpoints_.List()) {
      val entry = Result("cell", val(breakpoint.At.Cell));
      entry.set("half", val(breakpoint.At.Half));
      entry.set("enabled", val(breakpoint.Enabled));
      entry.set("text", val(rows[k++].Text));
      list.call<void>("push", entry);
    }
    for (const std::uint16_t cell : breakpoints_.WatchedCells()) {
      val entry = Result("cell", val(cell));
      entry.set("half", val(2));
      entry.set("enabled", val(true));
      entry.set("text", val(rows[k++].Text));
      list.call<void>("push", entry);
    }
    return list;
  }
  void EnableBreakpoint(int cell, int half, bool enabled) {
    breakpoints_.SetEnabled({static_cast<std::uint16_t>(cell), static_cast<std::uint8_t>(half)},
                            enabled);
  }
  // Half 2: the watched cell.
  void RemoveBreakpoint(int cell, int half) {
    if (half == 2)
      breakpoints_.RemoveWatch(static_cast<std::uint16_t>(cell));
    else
      breakpoints_.Remove({static_cast<std::uint16_t>(cell), static_cast<std::uint8_t>(half)});
  }
  void ClearBreakpoints() { breakpoints_.Clear(); }

  // Everything the display shows: registers, position, the current instruction, 1024 words,
  // the stop marks, and what the last step, run or undo changed.
  val State() const {
    val state = val::object();
    state.set("ac", WordBytes(machine_.AC));
    state.set("mq", WordBytes(machine_.MQ));
    state.set("cell", val(machine_.Cell));
    state.set("half", val(machine_.Half));
    state.set("steps", val(machine_.History.Count()));
    state.set("full", val(machine_.History.Full()));
    state.set("reach", val(timeline_.Reach()));
    // By command: available now, and while Execute runs; whether the text takes edits.
    std::string available(kCommandCount, '\0'), duringRun(kCommandCount, '\0');
    for (int i = 0; i < kCommandCount; ++i) {
      available[i] = Available(static_cast<TCommand>(i), machine_, false);
      duringRun[i] = Available(static_cast<TCommand>(i), machine_, true);
    }
    state.set("available", Bytes(available));
    state.set("duringRun", Bytes(duringRun));
    state.set("editable", val(TextEditable(machine_, false)));
    const std::array<std::uint32_t, kMemorySize> stores = timeline_.LastAddressStores();
    state.set("codeChanges",
              val::global("Uint32Array")
                  .new_(val(emscripten::typed_memory_view(stores.size(), stores.data()))));
    state.set("command", machine_.Halted()
                             ? val(std::string("END_OF_MEMORY"))
                             : Shown(HalfToText(machine_.Memory[machine_.Cell], machine_.Half)));
    state.set("memory",
              Bytes(std::string_view(reinterpret_cast<const char*>(machine_.Memory.data()),
                                     sizeof(machine_.Memory))));
    const TStopTables& tables = breakpoints_.Tables();
    state.set("breakpoints",
              Bytes(std::string_view(reinterpret_cast<const char*>(tables.Breakpoint.data()),
                                     tables.Breakpoint.size())));
    state.set("watched", Bytes(std::string_view(
                             reinterpret_cast<const char*>(tables.Watched.data()), kMemorySize)));
    std::string changed(kMemorySize + 2, '\0');
    if (before_) {
      changed[0] = machine_.AC != before_->AC;
      changed[1] = machine_.MQ != before_->MQ;
      for (std::size_t i = 0; i < kMemorySize; ++i)
        changed[i + 2] = machine_.Memory[i] != before_->Memory[i];
    }
    state.set("changed", Bytes(changed));  // AC, MQ, then the words
    return state;
  }

  // ---- the session on this machine ----

  // A command of the table by index; what it changes is against the machine before it.
  val Perform(int command) {
    Remember();
    return Effects(session_.Run(command));
  }
  // An input by TInput's index; a move in time shows its changes as a command's do.
  val Input(int input, double number, const std::string& text) {
    const auto kind = static_cast<TInput>(input);
    if (kind == TInput::Slice) return Effects(SliceInRoom(static_cast<std::uint64_t>(number)));
    if (kind == TInput::GoToStep) Remember();
    // A case loaded is a program loaded: nothing counts as changed.
    if (kind == TInput::LoadCase) {
      TEffects effects = session_.Run(input, number, text);
      Forget();
      return Effects(effects);
    }
    return Effects(session_.Run(input, number, text));
  }
  bool Running() const { return session_.Running(); }
  val Status() const { return session_.Status(); }
  void GiveFile(const std::string& name, const std::string& bytes) {
    session_.GiveFile(name, bytes);
  }
  void OfferFile(const std::string& name, double size, val read) {
    session_.OfferFile(name, size, std::move(read));
  }
  // The session's text (lines joined by LF), its file's name and whether it changed since.
  val Text() const { return session_.Text(); }
  val FileName() const { return session_.FileName(); }
  bool Modified() const { return session_.Modified(); }
  bool Symbolic() const { return session_.Symbolic(); }
  // What the grid's tooltip names each word by, as the window's does: "sum ($00A)" where a
  // label of the symbolic program loaded stands at the word, else empty; none after a
  // notation program's load.
  val WordLabels() const {
    val words = val::array();
    const std::shared_ptr<const TProgramLabels>& labels = session_.Session().Labels();
    if (!labels) return words;
    // A symbolic program's lines, and so its labels, are UTF-8.
    for (std::uint16_t cell = 0; cell < kMemorySize; ++cell)
      words.call<void>(
          "push",
          val(labels->Words[cell].empty() ? std::string() : LabelledAddress(labels.get(), cell)));
    return words;
  }
  const TIAS& Core() const { return machine_; }
  // The text of the page's last visit: from its file as it was saved (in the encoding of its
  // name), or as changed since, which the editor then tells the session.
  void Restore(const std::string& fileName, const std::string& utf8, bool changed) {
    if (fileName.empty()) return;
    session_.GiveFile(
        fileName,
        changed ? std::string() : JoinLines(TypedText(utf8, IsSymbolicFileName(fileName)).Lines));
    session_.Run(static_cast<int>(TInput::OpenFile), 0, fileName);
  }
  // The syntax report of the editor's text, as a symbolic program's where the session's text
  // is one.
  val CheckReport(const std::string& utf8, int language) const {
    if (!session_.Symbolic()) return CheckEntries(utf8, language);
    return SymbolicEntries(TranslateSymbolic(TypedText(utf8, true).Lines), LanguageOf(language));
  }

private:
  struct TBefore {
    TWord AC, MQ;
    std::array<TWord, kMemorySize> Memory;
  };

  val RunOutcome(int outcome) const {
    val result = Result("outcome", val(outcome));
    result.set("stopped", val(stop_.Reason != TStopReason::None));
    return result;
  }

  // The session's run in slices with room for what they add, as Slice has it: out of memory,
  // the run ends where the last whole slice left it, and a box says why.
  TEffects SliceInRoom(std::uint64_t steps) {
    constexpr int kSlice = static_cast<int>(TInput::Slice);
    try {
      for (;;) {
        if (!RoomForSlice()) return OutOfMemory();
        const std::uint64_t slice = std::min(steps, kSliceSteps);
        TEffects effects = session_.Run(kSlice, static_cast<double>(slice), {});
        steps -= slice;
        if (!session_.Running() || steps == 0) return effects;
      }
    } catch (const std::bad_alloc&) {
      return OutOfMemory();
    }
  }
  TEffects OutOfMemory() {
    TEffects effects = session_.Run(static_cast<int>(TInput::Stop), 0, {});
    TOutput box{.Kind = TEffectKind::Box, .BoxKind = TBoxKind::Error};
    box.Text = std::string(PageText("NoMemory", session_.Session().Language()));
    effects.List.push_back(std::move(box));
    return effects;
  }

  val Effects(const TEffects& effects) {
    if (effects.Has(TEffectKind::Loaded)) Forget();
    return session_.Effects(effects);
  }

  // The changes of a command are against the machine before it; a load has none.
  void Remember() { before_ = TBefore{machine_.AC, machine_.MQ, machine_.Memory}; }
  void Forget() { before_.reset(); }

  TIAS machine_;
  // The session's breakpoints and timeline are the page's: its commands and these calls work
  // on the same machine.
  TWebSession session_{machine_};
  TBreakpoints& breakpoints_ = session_.Session().EditBreakpoints();
  TDebugRun debugRun_{machine_, breakpoints_};
  TTimeline& timeline_ = session_.Session().EditTimeline();
  std::shared_ptr<const TCaseFile> cases_;
  TStopHit stop_;
  std::optional<TBefore> before_;
};

// The editor's lines as the live check keeps them, edit by edit. Every LF parts two lines,
// so that they are the editor's lines one for one, the empty last one included.
class TWebLiveText {
public:
  void SetText(const std::string& utf8) { live_.SetLines(DocLines(utf8)); }
  // A symbolic program is checked, placed and coloured as one. Its lines are UTF-8, as the
  // session holds them, so that its errors quote every character; the notation's Windows-1251.
  void SetSymbolic(bool symbolic) {
    if (symbolic == live_.Symbolic()) return;
    std::vector<std::string> lines = live_.Lines();
    for (std::string& line : lines) line = symbolic ? Cp1251ToUtf8(line) : Utf8ToCp1251(line);
    live_.SetSymbolic(symbolic);
    live_.SetLines(std::move(lines));
  }
  // Of the errors of a symbolic program's lines.
  void SetLanguage(int language) { language_ = LanguageOf(language); }
  // What hovering over a label or .set name of a symbolic program tells, "sum ($004) = 12" with
  // the word the machine holds there; empty where no name stands at the column (from 0).
  val NameTip(int line, int column, const TWebMachine& machine) const {
    if (!live_.Symbolic() || line < 0 || column < 0) return val("");
    const auto name =
        NameAt(ColumnLines(), static_cast<std::size_t>(line), static_cast<std::size_t>(column));
    return Shown(name ? karvel::NameTip(*name, machine.Core().Memory) : std::string());
  }
  // The line (from 0) where the name at the column is defined, for F12 and Ctrl+click; -1
  // where no name the program defines stands there.
  int DefinitionLine(int line, int column) const {
    if (!live_.Symbolic() || line < 0 || column < 0) return -1;
    const auto at = karvel::DefinitionLine(ColumnLines(), static_cast<std::size_t>(line),
                                           static_cast<std::size_t>(column));
    return at ? static_cast<int>(*at) : -1;
  }
  // The definition and the uses of the name at the column, for their marks: line, start,
  // length and 1 for the definition, four numbers a span; empty where no name stands there.
  val NameSpans(int line, int column) const {
    std::vector<std::int32_t> numbers;
    if (live_.Symbolic() && line >= 0 && column >= 0)
      for (const TNameSpan& span : karvel::NameSpans(ColumnLines(), static_cast<std::size_t>(line),
                                                     static_cast<std::size_t>(column)))
        numbers.insert(numbers.end(),
                       {static_cast<std::int32_t>(span.Line), static_cast<std::int32_t>(span.Start),
                        static_cast<std::int32_t>(span.Length), span.Definition ? 1 : 0});
    return Int32s(numbers);
  }
  // The faulty line Next error goes to after line, or -1 when the text has none.
  int NextFaulty(int line) const {
    const auto next = live_.NextFaulty(static_cast<std::size_t>(std::max(line, 0)));
    return next ? static_cast<int>(*next) : -1;
  }
  // Lines first .. first + removed - 1 became the lines of utf8.
  void Replace(int first, int removed, const std::string& utf8) {
    live_.Replace(static_cast<std::size_t>(first), static_cast<std::size_t>(removed),
                  DocLines(utf8));
  }

  // {gutter, places, codes, tokens}: per line its gutter text, its place (fill, cell, half as
  // three numbers), its syntax check code, and its spans as count, then start, length, kind.
  val Lines() const {
    const TPlacement& placement = live_.Placement();
    val gutter = val::array();
    std::vector<std::int32_t> places, tokens;
    std::string codes;
    std::vector<TToken> spans;
    for (std::size_t i = 0; i < live_.Size(); ++i) {
      gutter.call<void>("push", Shown(placement.GutterText(i)));
      const TLinePlace& place = placement[i];
      places.insert(places.end(),
                    {static_cast<std::int32_t>(place.Fill), place.At.Cell, place.At.Half});
      // The empty line after the last line break is no line of the text, as the window and
      // the syntax check read it: it has no error.
      const bool last = i + 1 == live_.Size() && live_.Lines()[i].empty();
      codes += static_cast<char>(last ? 0 : live_.ErrorCode(i));
      if (live_.Symbolic())
        HighlightSymbolicLine(Utf8ToCp1251(live_.Lines()[i]), spans);
      else
        HighlightLine(live_.Lines()[i], spans);
      tokens.push_back(static_cast<std::int32_t>(spans.size()));
      for (const TToken& t : spans)
        tokens.insert(tokens.end(),
                      {static_cast<std::int32_t>(t.Start), static_cast<std::int32_t>(t.Length),
                       static_cast<std::int32_t>(t.Kind)});
    }
    val result = Result("gutter", gutter);
    result.set("errors", SymbolicErrors());
    result.set("places", Int32s(places));
    result.set("codes", Bytes(codes));
    result.set("tokens", Int32s(tokens));
    return result;
  }

  // The line that fills the position, or -1.
  int LineOf(int cell, int half) const {
    const auto line = live_.Placement().LineOf(
        {static_cast<std::uint16_t>(cell), static_cast<std::uint8_t>(half)});
    return line ? static_cast<int>(*line) : -1;
  }

private:
  // Per line of a symbolic program its first error as the editor's tooltip tells it, or "";
  // null for a text that is none.
  val SymbolicErrors() const {
    if (!live_.Symbolic()) return val::null();
    val errors = val::array();
    for (std::size_t i = 0; i < live_.Size(); ++i) {
      const TSymbolicError* error = live_.SymbolicError(i);
      if (error == nullptr) {
        errors.call<void>("push", val(""));
        continue;
      }
      errors.call<void>("push", val(SymbolicErrorText(*error, language_)));
    }
    return errors;
  }

  std::vector<std::string> DocLines(const std::string& utf8) const {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
      const std::size_t end = utf8.find('\n', from);
      const std::string_view line = std::string_view(utf8).substr(from, end - from);
      lines.push_back(live_.Symbolic() ? std::string(line) : Utf8ToCp1251(line));
      if (end == std::string::npos) return lines;
      from = end + 1;
    }
  }

  // A symbolic program's lines with a byte for each of the editor's characters, as columns
  // count them (a character Windows-1251 lacks stands only in a comment or an error).
  std::vector<std::string> ColumnLines() const {
    std::vector<std::string> lines;
    lines.reserve(live_.Size());
    for (const std::string& line : live_.Lines()) lines.push_back(Utf8ToCp1251(line));
    return lines;
  }

  static val Int32s(const std::vector<std::int32_t>& values) {
    val view(emscripten::typed_memory_view(values.size(), values.data()));
    return val::global("Int32Array").new_(view);
  }

  TLiveText live_;
  TLanguage language_ = TLanguage::English;
};

static_assert(sizeof(TWord) == 5 && sizeof(std::array<TWord, kMemorySize>) == 5 * kMemorySize,
              "the page reads memory as 5 bytes a word");

// The syntax check's report as the runner prints it.
val CheckReport(const std::string& utf8, int language) {
  return ShownIn(FormatReport(CheckLines(EditorLines(utf8).Lines), LanguageOf(language)),
                 LanguageOf(language));
}
// {headline, entries, lines}: the report as the window's box shows it, the entries one a line
// (one string, since 200,000 strings cross to JavaScript slowly), empty for a correct text;
// and each entry's line from 0.
val CheckEntries(const std::string& utf8, int language) {
  const TCheckReport report = CheckLines(EditorLines(utf8).Lines);
  std::string entries;
  std::vector<std::int32_t> lines;
  for (const TCheckEntry& entry : report.Entries) {
    if (!entries.empty()) entries += '\n';
    entries += CheckEntryText(entry, LanguageOf(language));
    lines.push_back(static_cast<std::int32_t>(entry.Line) - 1);
  }
  val result = Result("headline",
                      ShownIn(CheckHeadline(report, LanguageOf(language)), LanguageOf(language)));
  result.set("entries", ShownIn(entries, LanguageOf(language)));
  result.set("lines", val::global("Int32Array")
                          .new_(val(emscripten::typed_memory_view(lines.size(), lines.data()))));
  return result;
}

// The words of bytes (5 a word) in the view: 0 hex, 1 signed decimal, 2 instructions.
val ValueTexts(const std::string& bytes, int view) {
  val texts = val::array();
  for (std::size_t at = 0; at + 5 <= bytes.size(); at += 5)
    texts.call<void>("push", Shown(ValueText(WordAt(bytes, at), static_cast<TValueView>(view))));
  return texts;
}
val Tooltip(const std::string& bytes, int language) {
  return ShownIn(ValueTooltip(WordAt(bytes, 0), LanguageOf(language)), LanguageOf(language));
}
val ErrorTip(int code, int language) {
  return ShownIn(LineErrorText(static_cast<TErrorCode>(code), LanguageOf(language)),
                 LanguageOf(language));
}
val FullStatus(int language) {
  return ShownIn(HistoryFullStatus(LanguageOf(language)), LanguageOf(language));
}

val SlotOf(const TSlot& slot) {
  val result = Result("kind", val(static_cast<int>(slot.Kind)));
  result.set("command", val(static_cast<int>(slot.Command)));
  result.set("choice", val(static_cast<int>(slot.Choice)));
  result.set("index", val(slot.Index));
  return result;
}

val Text(const char* text) {
  return text ? val(std::string(text)) : val::null();
}

// The window's commands, tool bar, main menu and choices, from which the page builds its own:
// {commands (by command), toolBar, mainMenu, choices (by choice), exitItem, exitPicture,
// zoomSteps, languages}. A slot is {kind, command, choice, index} with kind as the command
// table numbers its slot kinds; pictures are named as the icons' files.
// What Open takes, as the file input's accept list: the extensions of the window's Open
// filters, ".txt,.ias,.map,.hex".
std::string OpenAccept() {
  std::string accept;
  for (const TText& filter : {kTextFileFilter, kSymbolicFileFilter, kMapFileFilter}) {
    const std::string_view text = filter(TLanguage::English);
    const std::size_t open = text.rfind('(');
    for (std::size_t at = text.find("*.", open); at != std::string_view::npos;
         at = text.find("*.", at + 1)) {
      const std::size_t end = text.find_first_of(" )", at);
      if (!accept.empty()) accept += ',';
      accept += text.substr(at + 1, end - at - 1);
    }
  }
  return accept;
}

val Commands() {
  val commands = val::array();
  for (const TCommandInfo& info : CommandTable()) {
    val item = Result("button", Text(info.Button));
    item.set("picture", Text(info.Picture));
    item.set("menuItem", val(std::string(info.MenuItem)));
    item.set("shortcut", val(std::string(info.Shortcut)));
    item.set("menuOnly", val(info.MenuOnly));
    commands.call<void>("push", item);
  }
  val toolBar = val::array();
  for (const TSlot& slot : ToolBarLayout()) toolBar.call<void>("push", SlotOf(slot));
  val menus = val::array();
  for (const TMenuLayout& menu : MainMenuLayout()) {
    val items = val::array();
    for (const TSlot& slot : menu.Items) items.call<void>("push", SlotOf(slot));
    val entry = Result("menu", val(std::string(menu.Menu)));
    entry.set("items", items);
    menus.call<void>("push", entry);
  }
  val choices = val::array();
  for (const TChoice choice : {TChoice::Scheme, TChoice::Language}) {
    const TChoiceInfo& info = ChoiceInfo(choice);
    val items = val::array();
    for (const TChoiceItem& item : info.Items) {
      val entry = Result("item", val(std::string(item.Item)));
      entry.set("menuItem", val(std::string(item.MenuItem)));
      items.call<void>("push", entry);
    }
    val entry = Result("button", val(std::string(info.Button)));
    entry.set("menu", val(std::string(info.Menu)));
    entry.set("picture", Text(info.Picture));
    entry.set("items", items);
    choices.call<void>("push", entry);
  }
  val result = Result("commands", commands);
  result.set("toolBar", toolBar);
  result.set("mainMenu", menus);
  result.set("choices", choices);
  result.set("exitItem", val(std::string(kExitItem)));
  result.set("exitPicture", val(std::string(kExitPicture)));
  result.set("openAccept", val(OpenAccept()));
  val zoom = val::array();
  for (const int percent : kSessionZoomSteps) zoom.call<void>("push", val(percent));
  result.set("zoomSteps", zoom);
  val speeds = val::array();
  for (const int preset : kSpeedPresets) speeds.call<void>("push", val(preset));
  result.set("speedPresets", speeds);
  val views = val::array();
  for (const TValueViewItem& item : kValueViewItems)
    views.call<void>("push", val(std::string(item.Item)));
  result.set("valueViews", views);
  val languages = val::array();
  for (const TLanguageInfo& info : kLanguageInfo)
    languages.call<void>("push", val(std::string(info.Code)));
  result.set("languages", languages);
  return result;
}

// The kinds of the window's texts as the page numbers them: the command table's own, then
// those of the other controls in TTextKind's order.
enum class TPageTextKind { MenuCaption, Hint, PopupCaption, Control };

void PushText(val& entries, TPageTextKind kind, int controlKind, const char* object, int index,
              std::string_view text) {
  val item = Result("kind", val(static_cast<int>(kind) + controlKind));
  item.set("object", val(std::string(object)));
  item.set("index", val(index));
  item.set("text", val(std::string(text)));
  entries.call<void>("push", item);
}

// language: TLanguage's index. {window: [{kind, object, index, text}], page: {name: text}}:
// the texts of the window's controls from the session's tables, and the texts the page's
// views find by name.
val Texts(int language) {
  const auto chosen = static_cast<TLanguage>(language);
  using enum TPageTextKind;
  val entries = val::array();
  for (const TCommandInfo& info : CommandTable()) {
    PushText(entries, MenuCaption, 0, info.MenuItem, 0, info.Caption(chosen));
    if (info.Button) PushText(entries, Hint, 0, info.Button, 0, info.Hint(chosen));
  }
  for (const TMenuLayout& menu : MainMenuLayout())
    PushText(entries, MenuCaption, 0, menu.Menu, 0, menu.Caption(chosen));
  PushText(entries, MenuCaption, 0, kExitItem, 0, kExitCaption(chosen));
  for (const TChoice choice : {TChoice::Scheme, TChoice::Language}) {
    const TChoiceInfo& info = ChoiceInfo(choice);
    PushText(entries, Hint, 0, info.Button, 0, info.Hint(chosen));
    for (const TChoiceItem& item : info.Items) {
      PushText(entries, PopupCaption, 0, item.Item, 0, item.Caption(chosen));
      PushText(entries, MenuCaption, 0, item.MenuItem, 0, item.Caption(chosen));
    }
  }
  for (const int percent : kSessionZoomSteps) {
    const std::string name = "Zoom" + std::to_string(percent);
    PushText(entries, MenuCaption, 0, name.c_str(), 0,
             Fill(kZoomStepCaption(chosen), {std::to_string(percent)}));
  }
  for (const TValueViewItem& item : kValueViewItems)
    PushText(entries, MenuCaption, 0, item.Item, 0, item.Caption(chosen));
  for (const TControlText& text : ControlTexts())
    PushText(entries, Control, static_cast<int>(text.Kind), text.Object, text.Index,
             text.Text(chosen));
  val page = val::object();
  for (const TPageText& text : PageTexts())
    page.set(std::string(text.Name), val(std::string(text.Text(chosen))));
  val result = Result("window", entries);
  result.set("page", page);
  return result;
}

std::string Colour(TRgb rgb) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(rgb >> shift) & 0xF];
  return text;
}

// By TScheme: {name: "#RRGGBB"} with the names of the page's style sheet's colours.
val Schemes() {
  // In TColourTarget's order.
  static constexpr const char* kNames[] = {"editor-background", "editor-text", "grid-cells",
                                           "grid-fixed",        "grid-text",   "label-text"};
  val schemes = val::array();
  for (int i = 0; i < kSchemeCount; ++i) {
    const auto scheme = static_cast<TScheme>(i);
    val colours = val::object();
    for (const TColourRow& row : ColourTable())
      colours.set(kNames[static_cast<int>(row.Target)], val(Colour(row.Colours[i])));
    const TDebugColours& debug = DebugColours(scheme);
    const std::pair<const char*, TRgb> kDebug[] = {
        {"debug-changed", debug.Changed},          {"debug-current", debug.Current},
        {"debug-current-line", debug.CurrentLine}, {"debug-breakpoint", debug.Breakpoint},
        {"debug-disabled", debug.Disabled},        {"debug-watched", debug.Watched},
        {"debug-gutter-back", debug.GutterBack},   {"debug-gutter-text", debug.GutterText},
        {"debug-error-mark", debug.ErrorMark},     {"debug-mnemonic", debug.Mnemonic},
        {"debug-address", debug.Address},          {"debug-data-word", debug.DataWord},
        {"debug-state-item", debug.StateItem},     {"debug-comment", debug.Comment},
        {"debug-name-use", debug.NameUse},
    };
    for (const auto& [name, rgb] : kDebug) colours.set(name, val(Colour(rgb)));
    schemes.call<void>("push", colours);
  }
  return schemes;
}

}  // namespace
}  // namespace karvel

EMSCRIPTEN_BINDINGS(karvel) {
  using namespace karvel;
  emscripten::class_<TWebMachine>("Machine")
      .constructor<>()
      .function("run", &TWebMachine::Run)
      .function("toggleBreakpoint", &TWebMachine::ToggleBreakpoint)
      .function("toggleWatch", &TWebMachine::ToggleWatch)
      .function("breakpointList", &TWebMachine::BreakpointList)
      .function("enableBreakpoint", &TWebMachine::EnableBreakpoint)
      .function("removeBreakpoint", &TWebMachine::RemoveBreakpoint)
      .function("clearBreakpoints", &TWebMachine::ClearBreakpoints)
      .function("state", &TWebMachine::State)
      .function("traceRows", &TWebMachine::TraceRows)
      .function("explanation", &TWebMachine::Explanation)
      .function("codeChangedTip", &TWebMachine::CodeChangedTip)
      .function("writes", &TWebMachine::Writes)
      .function("writeTargetName", &TWebMachine::WriteTargetName)
      .function("setCases", &TWebMachine::SetCases)
      .function("tested", &TWebMachine::Tested)
      .function("perform", &TWebMachine::Perform)
      .function("input", &TWebMachine::Input)
      .function("running", &TWebMachine::Running)
      .function("status", &TWebMachine::Status)
      .function("giveFile", &TWebMachine::GiveFile)
      .function("offerFile", &TWebMachine::OfferFile)
      .function("text", &TWebMachine::Text)
      .function("fileName", &TWebMachine::FileName)
      .function("modified", &TWebMachine::Modified)
      .function("symbolic", &TWebMachine::Symbolic)
      .function("wordLabels", &TWebMachine::WordLabels)
      .function("checkReport", &TWebMachine::CheckReport)
      .function("restore", &TWebMachine::Restore);
  emscripten::class_<TWebLiveText>("LiveText")
      .constructor<>()
      .function("setText", &TWebLiveText::SetText)
      .function("setSymbolic", &TWebLiveText::SetSymbolic)
      .function("setLanguage", &TWebLiveText::SetLanguage)
      .function("nameTip", &TWebLiveText::NameTip)
      .function("definitionLine", &TWebLiveText::DefinitionLine)
      .function("nameSpans", &TWebLiveText::NameSpans)
      .function("nextFaulty", &TWebLiveText::NextFaulty)
      .function("replace", &TWebLiveText::Replace)
      .function("lines", &TWebLiveText::Lines)
      .function("lineOf", &TWebLiveText::LineOf);
  emscripten::function("commands", &Commands);
  emscripten::function("texts", &Texts);
  emscripten::function("schemes", &Schemes);
  emscripten::function("checkText", &CheckReport);
  emscripten::function("checkReport", &CheckEntries);
  emscripten::function("valueTexts", &ValueTexts);
  emscripten::function("gradeTested", &GradeTested);
  emscripten::function("valueTooltip", &Tooltip);
  emscripten::function("lineErrorText", &ErrorTip);
  emscripten::function("historyFullStatus", &FullStatus);
}
