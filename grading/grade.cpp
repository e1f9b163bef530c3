#include "grading/grade.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "grading/hints.h"
#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/memory_map.h"
#include "text/notation.h"
#include "text/program_format.h"

namespace karvel {
namespace {

// Steps between two emptyings of the history: well inside the first block of every stack it
// keeps, so a run of any length allocates nothing beyond those blocks.
constexpr std::uint64_t kRunChunk = std::uint64_t{1} << 18;

// The machine right after LoadText, which every case of a program starts from.
struct TLoadedState {
  std::array<TWord, kMemorySize> Memory;
  TWord AC;
  TWord MQ;
  std::uint16_t Cell;
  std::uint8_t Half;
};

// As ResetMachine followed by the load: every part of the machine is set.
void Restore(TIAS& machine, const TLoadedState& state) {
  machine.History.ClearHistory();
  machine.Memory = state.Memory;
  machine.AC = state.AC;
  machine.MQ = state.MQ;
  machine.Cell = state.Cell;
  machine.Half = state.Half;
}

bool EndAsExpected(const TRunResult& run, const TCaseExpect& expect) {
  switch (expect.End) {
    case TExpectedEnd::Halt: return run.End == TCaseEnd::Halted;
    case TExpectedEnd::Error: return run.End == TCaseEnd::Failed && run.Error == expect.Error;
    case TExpectedEnd::Running: return run.End == TCaseEnd::StepLimit;
  }
  return false;
}

void CompareWord(std::vector<TDifference>& differences, TDifferenceKind kind, std::uint16_t cell,
                 const TWord& actual, const TWord& expected, TValueForm form) {
  if (actual == expected) return;
  TDifference d;
  d.Kind = kind;
  d.Cell = cell;
  d.Actual = actual;
  d.Expected = expected;
  d.Form = form;
  differences.push_back(d);
}

// A used machine keeps the first blocks of its step history. Clearing fresh blocks for every
// grader costs more than grading a thousand short programs, and is paid by all threads at once,
// so graders take their machines from here and give them back.
class TMachinePool {
public:
  std::unique_ptr<TIAS> Take() {
    {
      const std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        std::unique_ptr<TIAS> machine = std::move(idle_.back());
        idle_.pop_back();
        return machine;
      }
    }
    return std::make_unique<TIAS>();
  }
  void Give(std::unique_ptr<TIAS> machine) {
    const std::lock_guard lock(mutex_);
    if (idle_.size() < kMaxIdle) idle_.push_back(std::move(machine));
  }

private:
  static constexpr std::size_t kMaxIdle = 64;
  std::mutex mutex_;
  std::vector<std::unique_ptr<TIAS>> idle_;
};

TMachinePool& Pool() {
  static TMachinePool pool;
  return pool;
}

// The cells that a case's labels name in one program, put among the numbered ones; a label
// named after them holds where both name one cell. A label that the program lacks, or whose
// cell lies beyond memory, is the difference returned instead.
std::optional<TDifference> ResolveLabels(const TSymbolicProgram* program,
                                         const std::vector<TLabelValue>& labels,
                                         std::vector<TCellValue>& cells) {
  for (const TLabelValue& label : labels) {
    const TSymbolicName* name = program ? program->FindName(label.Name) : nullptr;
    if (!name || !name->IsLabel) {
      TDifference d;
      d.Kind = TDifferenceKind::NoLabel;
      d.Label = label.Name;
      return d;
    }
    const std::int64_t cell = name->Value + label.Offset;
    if (cell >= kMemorySize) {
      TDifference d;
      d.Kind = TDifferenceKind::LabelBeyond;
      d.Label = label.Key;
      d.Cell = static_cast<std::uint16_t>(std::min<std::int64_t>(cell, 0xFFFF));
      return d;
    }
    cells.push_back({static_cast<std::uint16_t>(cell), label.Value, label.Form, label.Key});
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const TCellValue& a, const TCellValue& b) { return a.Cell < b.Cell; });
  return std::nullopt;
}

}  // namespace

TGrader::TGrader(const TCaseFile& cases, std::chrono::seconds timeLimit)
    : cases_(cases), timeLimit_(timeLimit), machine_(Pool().Take()) {}

TGrader::~TGrader() {
  Pool().Give(std::move(machine_));
}

std::size_t TProgramResult::PassedCount() const {
  return static_cast<std::size_t>(
      std::count_if(Cases.begin(), Cases.end(), [](const TCaseResult& c) { return c.Passed(); }));
}

std::optional<TDifference> ResolveCase(const TCase& c, const TSymbolicProgram* program,
                                       TCase& resolved) {
  resolved = c;
  if (auto missing = ResolveLabels(program, c.Set.Labels, resolved.Set.Cells)) return missing;
  return ResolveLabels(program, c.Expect.Labels, resolved.Expect.Cells);
}

void ApplySet(TIAS& machine, const TCaseSet& set) {
  for (const TCellValue& c : set.Cells) machine.Memory[c.Cell] = c.Value;
  if (set.AC) machine.AC = set.AC->Value;
  if (set.MQ) machine.MQ = set.MQ->Value;
  if (set.Cell) {
    machine.Cell = *set.Cell;
    machine.Half = set.Half;
  }
}

TRunResult RunLimited(TIAS& machine, std::uint64_t limit,
                      std::optional<std::chrono::steady_clock::time_point> deadline,
                      const std::atomic<bool>* stop) {
  TRunResult run;
  TErrorCode error = kNoError;
  for (;;) {
    const TOutcome outcome = machine.Run(error, std::min(kRunChunk, limit - run.Steps));
    run.Steps += machine.History.Count();
    machine.History.ClearHistory();
    if (outcome == TOutcome::Halted) {
      run.End = TCaseEnd::Halted;
      break;
    }
    if (outcome == TOutcome::Failed) {
      run.End = TCaseEnd::Failed;
      run.Error = error;
      run.Cell = machine.Cell;
      run.Half = machine.Half;
      break;
    }
    if (run.Steps >= limit || (stop != nullptr && stop->load(std::memory_order_relaxed))) {
      run.End = TCaseEnd::StepLimit;
      break;
    }
    if (deadline && std::chrono::steady_clock::now() >= *deadline) {
      run.End = TCaseEnd::TimedOut;
      break;
    }
  }
  return run;
}

std::vector<TDifference> Compare(const TIAS& machine, const TRunResult& run, const TCase& c) {
  std::vector<TDifference> differences;
  const TCaseExpect& expect = c.Expect;
  if (!EndAsExpected(run, expect)) {
    TDifference d;
    d.Kind = TDifferenceKind::End;
    d.Run = run;
    d.ExpectedEnd = expect.End;
    d.ExpectedError = expect.Error;
    d.Limit = c.Steps;
    differences.push_back(d);
  }
  if (expect.StepsAtMost && run.Steps > *expect.StepsAtMost) {
    TDifference d;
    d.Kind = TDifferenceKind::Steps;
    d.Run = run;
    d.Limit = *expect.StepsAtMost;
    differences.push_back(d);
  }
  if (expect.AC) {
    CompareWord(differences, TDifferenceKind::AC, 0, machine.AC, expect.AC->Value, expect.AC->Form);
  }
  if (expect.MQ) {
    CompareWord(differences, TDifferenceKind::MQ, 0, machine.MQ, expect.MQ->Value, expect.MQ->Form);
  }
  for (const TCellValue& cell : expect.Cells) {
    const std::size_t before = differences.size();
    CompareWord(differences, TDifferenceKind::Cell, cell.Cell, machine.Memory[cell.Cell],
                cell.Value, cell.Form);
    if (differences.size() > before) differences.back().Label = cell.Label;
  }
  return differences;
}

TProgramResult TGrader::FailEvery(TDifferenceKind kind, const std::string& reason) const {
  TProgramResult result;
  result.Failure = reason;
  TDifference d;
  d.Kind = kind;
  d.Reason = reason;
  for (std::size_t i = 0; i < cases_.Cases.size(); ++i) {
    result.Cases.emplace_back().Differences.push_back(d);
  }
  return result;
}

TProgramResult TGrader::GradeText(const std::vector<std::string>& lines) {
  symbolic_ = nullptr;
  return GradeNotation(lines);
}

TProgramResult TGrader::GradeSymbolic(const std::vector<std::string>& lines) {
  const TSymbolicProgram program = TranslateSymbolic(lines);
  if (!program.Correct()) {
    return FailEvery(
        TDifferenceKind::NotLoaded,
        MessageBytesFromUtf8(SymbolicErrorText(program.Errors.front(), language_), language_));
  }
  symbolic_ = &program;
  TProgramResult result = GradeNotation(program.Notation);
  symbolic_ = nullptr;
  return result;
}

TProgramResult TGrader::GradeNotation(const std::vector<std::string>& lines) {
  std::uint8_t load = kLoadComplete;
  try {
    load = LoadText(*machine_, lines);
  } catch (const TConversionError& e) {
    return FailEvery(TDifferenceKind::NotLoaded, e.what());
  }
  return GradeLoaded(load == kLoadTooLarge, &lines, {});
}

TProgramResult TGrader::GradeBytes(std::string_view bytes) {
  symbolic_ = nullptr;
  std::uint8_t load = kLoadComplete;
  try {
    load = LoadBytes(*machine_, bytes);
  } catch (const TConversionError& e) {
    return FailEvery(TDifferenceKind::NotLoaded, e.what());
  }
  return GradeLoaded(load == kLoadTooLarge, nullptr, bytes);
}

TProgramResult TGrader::GradeLoaded(bool tooLarge, const std::vector<std::string>* lines,
                                    std::string_view bytes) {
  TProgramResult result;
  result.TooLarge = tooLarge;
  TIAS& machine = *machine_;
  const TLoadedState loaded{machine.Memory, machine.AC, machine.MQ, machine.Cell, machine.Half};
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (timeLimit_.count() > 0) deadline = std::chrono::steady_clock::now() + timeLimit_;
  std::optional<TTextMap> textMap;
  for (const TCase& original : cases_.Cases) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) break;
    TCaseResult& caseResult = result.Cases.emplace_back();
    // Only a case with labels is copied, to hold the cells they name in this program.
    std::optional<TCase> resolved;
    if (!original.Set.Labels.empty() || !original.Expect.Labels.empty()) {
      resolved.emplace();
      if (auto missing = ResolveCase(original, symbolic_, *resolved)) {
        caseResult.Differences.push_back(std::move(*missing));
        continue;
      }
    }
    const TCase& c = resolved ? *resolved : original;
    if (!deadline || std::chrono::steady_clock::now() < *deadline) {
      Restore(machine, loaded);
      ApplySet(machine, c.Set);
      caseResult.Run = RunLimited(machine, c.Steps, deadline, stop_);
    } else {
      caseResult.Run.End = TCaseEnd::TimedOut;
    }
    if (caseResult.Run.End == TCaseEnd::TimedOut) {
      TDifference& d = caseResult.Differences.emplace_back();
      d.Kind = TDifferenceKind::TimeLimit;
      d.Run = caseResult.Run;
      d.Limit = static_cast<std::uint64_t>(timeLimit_.count());
      continue;
    }
    caseResult.Differences = Compare(machine, caseResult.Run, c);
    if (hints_ && !caseResult.Passed()) {
      // Only failed cases pay for the text's map and the second run.
      if (!textMap) textMap = MapText(lines ? *lines : SplitLines(bytes));
      Restore(machine, loaded);
      ApplySet(machine, c.Set);
      caseResult.Hint = FindHint(machine, c, caseResult.Differences, *textMap);
    }
    if (caseResult.Passed()) caseResult.Points = c.Points;
    result.Points += caseResult.Points;
  }
  return result;
}

TProgramResult TGrader::GradeFile(const std::string& path) {
  std::string bytes;
  if (const TIoStatus status = ReadFileBytes(path, bytes, kMaxProgramBytes); !status.Ok()) {
    return FailEvery(TDifferenceKind::NotRead, status.Error);
  }
  switch (FormatOfFile(path)) {
    case TProgramFormat::Notation: break;
    case TProgramFormat::Symbolic: {
      const TSymbolicSource source = SymbolicSource(std::move(bytes));
      TProgramResult result = GradeSymbolic(SplitLines(source.Text));
      result.ForeignLine = source.ForeignLine;
      return result;
    }
    case TProgramFormat::Map: {
      const TMemoryMap map = ReadMemoryMap(SplitLines(bytes));
      if (!map.Correct()) {
        return FailEvery(
            TDifferenceKind::NotLoaded,
            MessageBytesFromUtf8(MapErrorText(map.Errors.front(), language_), language_));
      }
      return GradeText(MemoryAsNotation(map.Memory));
    }
  }
  return GradeBytes(bytes);
}

namespace {

// Each worker takes the next program until none is left, so a slow program does not hold back
// the others; results go to their program's place, whatever the order of work.
template <class Grade>
std::vector<TProgramResult> GradeEach(std::size_t count, const TCaseFile& cases, unsigned jobs,
                                      std::chrono::seconds timeLimit, bool hints,
                                      const Grade& grade) {
  std::vector<TProgramResult> results(count);
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      TGrader grader(cases, timeLimit);
      grader.SetHints(hints);
      for (std::size_t i; (i = next++) < count;) results[i] = grade(grader, i);
    } catch (...) {
      const std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
      next = count;
    }
  };
  const std::size_t threads = std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(count, 1));
  std::vector<std::thread> helpers;
  try {
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones there are do all the work.
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
  return results;
}

}  // namespace

std::vector<TProgramResult> GradeFiles(const std::vector<std::string>& paths,
                                       const TCaseFile& cases, unsigned jobs,
                                       std::chrono::seconds timeLimit, bool hints,
                                       TLanguage language) {
  return GradeEach(paths.size(), cases, jobs, timeLimit, hints,
                   [&](TGrader& grader, std::size_t i) {
                     grader.SetLanguage(language);
                     return grader.GradeFile(paths[i]);
                   });
}

std::vector<TProgramResult> GradeTexts(const std::vector<std::string>& texts,
                                       const TCaseFile& cases, unsigned jobs, bool hints) {
  return GradeEach(texts.size(), cases, jobs, std::chrono::seconds{}, hints,
                   [&](TGrader& grader, std::size_t i) { return grader.GradeBytes(texts[i]); });
}

}  // namespace karvel
