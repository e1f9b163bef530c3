#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grading/case_file.h"
#include "grading/hint.h"
#include "machine/ias.h"
#include "text/language.h"
#include "text/symbolic/translate.h"

namespace karvel {

// How a graded run ended.
// TimedOut: stopped by the program's time limit of --timeout.
enum class TCaseEnd : std::uint8_t { Halted, Failed, StepLimit, TimedOut };

struct TRunResult {
  TCaseEnd End = TCaseEnd::Halted;
  TErrorCode Error = kNoError;  // with Failed: 3, 4 or 5
  std::uint16_t Cell = 0;       // with Failed: the failed instruction
  std::uint8_t Half = 0;
  std::uint64_t Steps = 0;  // executed steps, a failed one included
};

enum class TDifferenceKind : std::uint8_t {
  NotRead,    // the program file could not be read
  NotLoaded,  // the program text did not load (a bad address window)
  End,        // the run ended otherwise than expected
  TimeLimit,  // the program's time limit ended the run, or came before it (no steps)
  Steps,      // more steps than steps_at_most
  AC,
  MQ,
  Cell,
  NoLabel,      // the case names a label that the program lacks
  LabelBeyond,  // the case names a label and a distance that the program puts beyond $3FF
};

// One way in which a run differs from what its case expects.
struct TDifference {
  TDifferenceKind Kind = TDifferenceKind::End;
  std::string Reason;                             // NotRead, NotLoaded: the message (Windows-1251)
  TRunResult Run;                                 // End, Steps: how the run ended
  TExpectedEnd ExpectedEnd = TExpectedEnd::Halt;  // End
  TErrorCode ExpectedError = kNoError;            // End
  std::uint64_t Limit = 0;  // End: the step limit; Steps: steps_at_most; TimeLimit: seconds
  std::uint16_t Cell = 0;   // Cell
  TWord Actual;             // AC, MQ, Cell
  TWord Expected;
  TValueForm Form = TValueForm::Decimal;
  std::string Label;  // Cell: the case file's label key, if it named the cell; NoLabel: the key
};

// "M($00A) = 41, expected 42", "did not halt within 100000 steps"; Windows-1251.
std::string DifferenceText(const TDifference& difference, TLanguage language);
// "2 of 3 points"; Windows-1251.
std::string PointsText(std::uint64_t earned, std::uint64_t of, TLanguage language);
// A word as the case file wrote its expectation: signed decimal ("-0" for the negative zero)
// or "$" and ten hexadecimal digits.
std::string ValueText(const TWord& word, TValueForm form);

struct TCaseResult {
  std::vector<TDifference> Differences;  // empty when the case passed; the first one is shown
  TRunResult Run;
  std::uint32_t Points = 0;   // earned: the case's points when it passed, else 0
  std::optional<THint> Hint;  // of a failed case, when hints are asked for and the run shows one
  bool Passed() const { return Differences.empty(); }
};

struct TProgramResult {
  std::vector<TCaseResult> Cases;  // in the order of the case file
  std::string Failure;             // why no case could run (not read, not loaded), else empty
  bool TooLarge = false;           // loaded only in part, as "Load to memory" warns
  std::size_t ForeignLine = 0;     // a symbolic program's first line with a byte not UTF-8
  std::uint64_t Points = 0;
  std::size_t PassedCount() const;
};

// Puts a case's set into a machine, after LoadText, as its first step would find it.
void ApplySet(TIAS& machine, const TCaseSet& set);

// The case with the cells that its labels name in a symbolic program (none without one) among
// its numbered cells, in resolved; or the difference of a label the program lacks.
std::optional<TDifference> ResolveCase(const TCase& c, const TSymbolicProgram* program,
                                       TCase& resolved);

// Runs to a halt, a failed step, the step limit or the deadline, which is looked at every
// quarter million steps. The step history is emptied along the way, so that a long run holds
// no more memory than a short one. Once *stop is set the run ends early, as if at its step
// limit.
TRunResult RunLimited(TIAS& machine, std::uint64_t limit,
                      std::optional<std::chrono::steady_clock::time_point> deadline = {},
                      const std::atomic<bool>* stop = nullptr);

// Every difference of the machine after a run from what the case expects: the end of the run,
// the step count, AC, MQ, then the cells by rising address.
std::vector<TDifference> Compare(const TIAS& machine, const TRunResult& run, const TCase& c);

// Grades program texts against one case file, each case in a fresh machine. A grader keeps
// one machine of its own for all its runs and never touches any other; one per thread. So the
// window can grade its editor's lines without disturbing its machine, and then put one case
// into its machine for debugging with LoadText and ApplySet.
class TGrader {
public:
  // A time limit above zero bounds the time of each program: its cases after it fail.
  explicit TGrader(const TCaseFile& cases, std::chrono::seconds timeLimit = {});
  ~TGrader();
  TGrader(const TGrader&) = delete;
  TGrader& operator=(const TGrader&) = delete;

  TProgramResult GradeText(const std::vector<std::string>& lines);
  // A symbolic program: translated, then graded as its notation, its labels naming cells for
  // the cases. A faulty one fails every case with its first error.
  TProgramResult GradeSymbolic(const std::vector<std::string>& lines);
  // The language of the errors of a symbolic program or a memory map, which fail every case.
  void SetLanguage(TLanguage language) { language_ = language; }
  // The window grades while the student waits and may stop it: once *stop is set, the run
  // ends within a fraction of a second and the result is incomplete, only fit to be dropped.
  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  // Failed cases are run again to look for a known mistake (THint).
  void SetHints(bool hints) { hints_ = hints; }
  // The text as the bytes of its file, loaded line by line without keeping the lines.
  TProgramResult GradeBytes(std::string_view bytes);
  // Reads at most kMaxProgramBytes; a file that cannot be read fails every case. A file ending
  // in ".ias" is a symbolic program, one in ".map" or ".hex" a memory map.
  TProgramResult GradeFile(const std::string& path);

private:
  TProgramResult FailEvery(TDifferenceKind kind, const std::string& reason) const;
  // Every case against the program that is in the machine now. Hints read the text: lines,
  // or else the lines of bytes.
  TProgramResult GradeLoaded(bool tooLarge, const std::vector<std::string>* lines,
                             std::string_view bytes);
  TProgramResult GradeNotation(const std::vector<std::string>& lines);

  const TSymbolicProgram* symbolic_ = nullptr;  // the program being graded, if symbolic
  TLanguage language_ = TLanguage::English;
  const TCaseFile& cases_;
  std::chrono::seconds timeLimit_;
  std::unique_ptr<TIAS> machine_;
  const std::atomic<bool>* stop_ = nullptr;
  bool hints_ = false;
};

// Far above any program a student writes, and small enough for many at once in memory.
inline constexpr std::size_t kMaxProgramBytes = std::size_t{16} << 20;

// Grade with up to jobs threads; the results are in the order of the paths or texts.
std::vector<TProgramResult> GradeFiles(const std::vector<std::string>& paths,
                                       const TCaseFile& cases, unsigned jobs,
                                       std::chrono::seconds timeLimit = {}, bool hints = false,
                                       TLanguage language = TLanguage::English);
// Program texts as the bytes of their files.
std::vector<TProgramResult> GradeTexts(const std::vector<std::string>& texts,
                                       const TCaseFile& cases, unsigned jobs, bool hints = false);

}  // namespace karvel
