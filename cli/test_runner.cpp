#include "cli/test_runner.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>
#include <thread>

#include "cli/console.h"
#include "cli/option_scanner.h"
#include "cli/runner.h"
#include "grading/case_file.h"
#include "grading/case_view.h"
#include "grading/grade.h"
#include "grading/report.h"
#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/language.h"
#include "text/messages.h"
#include "text/symbolic/translate.h"

namespace karvel {
namespace {

constexpr unsigned kMaxJobs = 256;
constexpr unsigned kMaxTimeout = 86400;

struct TTestOptions {
  std::string Cases;
  std::optional<std::string> Report;
  std::optional<TReportFormat> Format;
  unsigned Jobs = 0;     // 0: one per core
  unsigned Timeout = 0;  // seconds per program; 0: none
  TConsoleOptions Console;
  bool ShowHidden = false;
  bool Hints = false;
  std::vector<std::string> Programs;
};

struct TTestParse {
  TTestOptions Options;
  std::string Error;
};

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return a == b || std::filesystem::equivalent(a, b, ignored);
}

TTestParse ParseTestArgs(const std::vector<std::string>& args) {
  TTestParse parse;
  TTestOptions& o = parse.Options;
  std::optional<std::string> cases, formatName;
  TOptionScanner scan(args);
  while (scan.Next()) {
    const std::string& name = scan.Name();
    if (name == "--test" || name == "--report" || name == "--report-format") {
      std::optional<std::string>& target = name == "--test"     ? cases
                                           : name == "--report" ? o.Report
                                                                : formatName;
      if (target) scan.Fail("option " + name + " given twice");
      target = scan.Value();
    } else if (name == "--show-hidden") {
      o.ShowHidden = scan.Flag();
    } else if (name == "--hints") {
      o.Hints = scan.Flag();
    } else if (name == "--jobs" || name == "--timeout") {
      if (const auto v = scan.Value()) {
        const unsigned high = name == "--jobs" ? kMaxJobs : kMaxTimeout;
        unsigned number = 0;
        const auto [at, ec] = std::from_chars(v->data(), v->data() + v->size(), number);
        if (ec != std::errc() || at != v->data() + v->size() || number < 1 || number > high) {
          scan.Fail(name + " needs a number from 1 to " + std::to_string(high) + ", not '" + *v +
                    "'");
        }
        (name == "--jobs" ? o.Jobs : o.Timeout) = number;
      }
    } else if (o.Console.Scan(scan)) {
    } else if (name == "--check" || name == "--normalize" || name == "--steps" ||
               name == "--dump" || name == "--log") {
      scan.Fail("--test cannot go with " + name +
                (name == "--steps" ? " (the case file sets the steps)" : ""));
    } else {
      scan.Fail("unknown option '" + scan.Arg() + "'");
    }
  }
  o.Programs = scan.Operands();
  if (cases) o.Cases = *cases;
  if (formatName) {
    o.Format = ReportFormatNamed(*formatName);
    if (!o.Format) {
      scan.Fail("--report-format must be json, csv, junit, gradescope or prairielearn, not '" +
                *formatName + "'");
    }
    if (!o.Report) scan.Fail("--report-format needs --report FILE");
  }
  if (o.Format && FormatName(*o.Format).OneProgram && o.Programs.size() > 1) {
    scan.Fail("--report-format " + std::string(FormatName(*o.Format).Name) +
              " holds one submission, as that grader grades one at a time; " +
              std::to_string(o.Programs.size()) + " PROGRAMs given");
  }
  if (o.Report) {
    if (!formatName) o.Format = ReportFormatOf(*o.Report);
    if (!o.Format && !formatName) {
      scan.Fail("--report FILE must end in .json, .csv or .xml: '" + *o.Report + "'");
    }
    if (SameFile(*o.Report, o.Cases)) scan.Fail("--report would overwrite the case file");
    for (const std::string& program : o.Programs) {
      if (SameFile(*o.Report, program)) scan.Fail("--report would overwrite '" + program + "'");
    }
  }
  o.Console.Check(scan);
  if (o.Programs.empty()) scan.Fail("no PROGRAM given");
  parse.Error = scan.Error();
  return parse;
}

// A text on one line of the console.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// One line per program: its points, then each failed case with its first difference and the
// teacher's feedback; a hidden case only says that it failed. The program's name goes out as
// the command line gave it.
std::string ProgramLine(const TGradingReport& report, std::size_t p, const TConsole& console) {
  const TProgramResult& result = report.Results[p];
  const TLanguage language = report.Language;
  std::string line =
      report.Programs[p] + ": " +
      console.Message(PointsText(result.Points, report.Cases->MaxPoints(), language));
  if (!result.Failure.empty()) {
    return line + "; " +
           console.FromUtf8(TText{"every case", "все тесты", "todos os casos"}(language)) + ": " +
           console.Message(result.Failure);
  }
  for (std::size_t k = 0; k < result.Cases.size(); ++k) {
    const TCaseResult& c = result.Cases[k];
    if (c.Passed()) continue;
    const TCaseView view = ViewCase(report.Cases->Cases[k], c, report.ShowHidden, language);
    const std::string shown =
        view.Whole
            ? "\"" + view.Name + "\": " + ShownDifference(view)
            : view.Name + ": " + std::string(TText{"failed", "не пройден", "falhou"}(language));
    line += "; " + OneLine(console.FromUtf8(shown));
  }
  return line;
}

TRunExit Grade(const TTestOptions& o, const TConsole& console, std::ostream& out,
               std::ostream& err) {
  const TLanguage language = console.Language();
  const TCaseFileParse parse = ReadCaseFile(o.Cases, language);
  if (!parse.Cases) {
    if (parse.Unreadable) {
      err << "karvel-run: " << parse.Error.Reason << '\n';
      return kExitNoInput;
    }
    err << "karvel-run: " << console.Message(CaseFileErrorText(parse.Error)) << '\n';
    return kExitFaultyCases;
  }
  const TCaseFile& cases = *parse.Cases;
  const unsigned jobs = o.Jobs ? o.Jobs : std::max(1u, std::thread::hardware_concurrency());
  TGradingReport report{
      o.Cases,
      &cases,
      o.Programs,
      GradeFiles(o.Programs, cases, jobs, std::chrono::seconds{o.Timeout}, o.Hints, language),
      language,
      o.ShowHidden};

  std::size_t passed = 0, failed = 0;
  for (std::size_t p = 0; p < report.Results.size(); ++p) {
    const TProgramResult& result = report.Results[p];
    if (result.TooLarge) {
      err << "karvel-run: " << o.Programs[p] << ": " << console.Message(TooLargeMessage(language))
          << '\n';
    }
    if (result.ForeignLine > 0) {
      err << "karvel-run: " << o.Programs[p] << ": "
          << console.FromUtf8(ForeignBytesText(result.ForeignLine, language)) << '\n';
    }
    out << ProgramLine(report, p, console) << '\n';
    passed += result.PassedCount();
    failed += result.Cases.size() - result.PassedCount();
  }
  out << passed << " passed, " << failed << " failed\n";

  if (o.Report) {
    const TIoStatus status = WriteFileBytes(*o.Report, MakeReport(*o.Format, report));
    if (!status.Ok()) {
      err << "karvel-run: " << status.Error << '\n';
      return kExitCannotCreate;
    }
  }
  return failed == 0 ? kExitOk : kExitCasesFailed;
}

}  // namespace

bool IsTestRun(const std::vector<std::string>& args) {
  return AsksFor(args, "--test");
}

std::string TestUsageLine() {
  return "Usage: karvel-run --test CASES [--report FILE] [--jobs N] [--timeout S] "
         "[--lang en|ru|pt] [--encoding utf-8|cp1251] PROGRAM...\n";
}

std::string TestHelpText() {
  return "With --test, every PROGRAM is graded against every case of the case file CASES\n"
         "(TOML), each case in a fresh machine; one line per program, then \"N passed, M "
         "failed\".\n"
         "\n"
         "  --test CASES   grade the programs against the cases of CASES\n"
         "  --report FILE  also write a report: FILE ends in .json, .csv or .xml (JUnit)\n"
         "  --report-format json|csv|junit|gradescope|prairielearn\n"
         "                 the report's format whatever FILE's name; gradescope and\n"
         "                 prairielearn write that grader's results of one PROGRAM\n"
         "  --show-hidden  show hidden cases whole, for the teacher\n"
         "  --hints        add a hint to a difference where the run shows a known mistake\n"
         "  --jobs N       grade N programs at a time (default: one per core)\n"
         "  --timeout S    grade each program for at most S seconds; later cases fail\n"
         "\n"
         "With --test the exit status is 0 when every case of every program passed, 1 when any\n"
         "failed, 65 for a faulty case file, 66 when CASES cannot be read, 73 when the report\n"
         "cannot be written.\n";
}

TRunExit RunTests(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  TConsoleEncoding locale) {
  const TTestParse parse = ParseTestArgs(args);
  if (!parse.Error.empty()) {
    err << "karvel-run: " << parse.Error << '\n' << TestUsageLine();
    return kExitUsage;
  }
  TRunExit code = Grade(parse.Options, parse.Options.Console.Console(locale), out, err);
  if (!out.flush() && code != kExitCannotCreate) {
    err << "karvel-run: cannot write standard output\n";
    code = kExitIoError;
  }
  return code;
}

}  // namespace karvel
