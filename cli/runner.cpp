#include "cli/runner.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/autograder.h"
#include "cli/console.h"
#include "cli/option_scanner.h"
#include "cli/program_formats.h"
#include "cli/similar_runner.h"
#include "cli/test_runner.h"
#include "machine/ias.h"
#include "text/dump_log.h"
#include "text/file_io.h"
#include "text/language.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/notation.h"
#include "text/result_messages.h"
#include "text/symbolic/translate.h"
#include "text/syntax_check.h"

namespace karvel {
namespace {

constexpr std::string_view kUsage =
    "Usage: karvel-run [--check] [--normalize] [--lang en|ru|pt] [--encoding utf-8|cp1251] "
    "[--steps N] [--dump FILE] [--log FILE] PROGRAM\n";

std::string HelpText() {
  const std::string limit = std::to_string(kHistoryLimit);
  return std::string(kUsage) + TestUsageLine() + AutograderUsageLine() + SimilarUsageLine() +
         "\n"
         "Loads the IAS program text PROGRAM into the machine and executes it until it halts,\n"
         "fails or has run " +
         limit +
         " steps. Messages are those of the window, in the\n"
         "locale's character set: UTF-8 on a UTF-8 locale, else Windows-1251.\n"
         "\n"
         "  --check        print the syntax report of PROGRAM and load nothing\n"
         "  --normalize    print every line of PROGRAM in canonical form and load nothing\n" +
         std::string(kConsoleOptionsHelp) +
         "  --steps N      execute at most N steps\n"
         "  --dump FILE    write the configuration dump of the machine after execution\n"
         "  --log FILE     write the execution log after execution\n"
         "  --help         print this text\n"
         "  --version      print the program's name and version\n"
         "\n"
         "FILE is used exactly as given; the dump and log are also written after exit 2 and 4.\n"
         "\n"
         "A PROGRAM ending in .ias is a symbolic program (labels and directives), one ending\n"
         "in .map or .hex a memory map (\"AAA DD DDD DD DDD\" a line); both are translated into\n"
         "the notation and loaded as it is. Their errors exit 1 with line and column.\n"
         "\n"
         "  --format notation|symbolic|map   read PROGRAM as this, whatever its extension\n"
         "  --export notation|map            print PROGRAM as the notation or as a memory map\n"
         "                                   and load nothing\n"
         "  --course-opcodes                 renumber the course's SUB |M(X)| (8) of a memory\n"
         "                                   map to 17, listing the halves it changed\n"
         "\n" +
         TestHelpText() + "\n" + AutograderHelpText() + "\n" + SimilarHelpText() +
         "\n"
         "Exit status:\n"
         "  0   executed (halted, or N steps done), or normalized, or the text is correct\n"
         "  1   --check found errors\n"
         "  2   run-time error; the machine stays at the failed instruction\n"
         "  3   an address in PROGRAM is not a number; nothing is executed or written\n"
         "  4   " +
         limit +
         " steps executed without a halt\n"
         "  64  usage error\n"
         "  66  PROGRAM cannot be read\n"
         "  71  not enough memory for the text or its report\n"
         "  73  the dump or the log cannot be written\n"
         "  74  standard output cannot be written\n";
}

enum class TMode { Run, Check, Normalize };

struct TOptions {
  TMode Mode = TMode::Run;
  bool Help = false;
  bool Version = false;
  TConsoleOptions Console;
  // What the options and the locale make of the console; set once the options are read.
  TConsole Out{TLanguage::English, TConsoleEncoding::Cp1251};
  std::optional<std::uint64_t> Steps;
  std::optional<std::string> DumpFile;
  std::optional<std::string> LogFile;
  std::optional<TProgramFormat> Format;
  std::optional<TProgramFormat> Export;  // Notation or Map
  bool CourseOpcodes = false;
  std::string Program;
};

struct TParse {
  TOptions Options;
  std::string Error;  // empty when the arguments are usable
};

std::optional<std::uint64_t> ParseCount(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || at != end) return std::nullopt;
  // A count too large to hold is still a count: it runs into the history limit like any other.
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
  if (ec != std::errc()) return std::nullopt;
  return value;
}

TParse ParseArgs(const std::vector<std::string>& args) {
  TParse parse;
  TOptions& o = parse.Options;
  bool check = false, normalize = false;
  TOptionScanner scan(args);
  while (scan.Next()) {
    const std::string& name = scan.Name();
    if (name == "--help") {
      o.Help = scan.Flag();
    } else if (name == "--version") {
      o.Version = scan.Flag();
    } else if (name == "--check") {
      check = scan.Flag();
    } else if (name == "--normalize") {
      normalize = scan.Flag();
    } else if (o.Console.Scan(scan)) {
    } else if (name == "--steps") {
      if (const auto v = scan.Value()) {
        o.Steps = ParseCount(*v);
        if (!o.Steps) scan.Fail("--steps needs a whole number of steps, not '" + *v + "'");
      }
    } else if (name == "--format") {
      if (const auto v = scan.Value()) {
        o.Format = FormatNamed(*v);
        if (!o.Format) scan.Fail("--format must be notation, symbolic or map, not '" + *v + "'");
      }
    } else if (name == "--export") {
      if (const auto v = scan.Value()) {
        o.Export = FormatNamed(*v);
        if (!o.Export || *o.Export == TProgramFormat::Symbolic) {
          scan.Fail("--export must be notation or map, not '" + *v + "'");
        }
      }
    } else if (name == "--course-opcodes") {
      o.CourseOpcodes = scan.Flag();
    } else if (name == "--dump") {
      if (const auto v = scan.Value()) o.DumpFile = *v;
    } else if (name == "--log") {
      if (const auto v = scan.Value()) o.LogFile = *v;
    } else {
      scan.Fail("unknown option '" + scan.Arg() + "'");
    }
  }
  // As --help, --version answers whatever else the command line holds.
  if (o.Help || o.Version) return parse;

  const std::vector<std::string>& programs = scan.Operands();
  if (check && normalize) scan.Fail("--check and --normalize exclude each other");
  if ((check || normalize) && (o.Steps || o.DumpFile || o.LogFile)) {
    scan.Fail(std::string(check ? "--check" : "--normalize") +
              " executes nothing, so --steps, --dump and --log cannot go with it");
  }
  if (o.Export && (check || normalize || o.Steps || o.DumpFile || o.LogFile)) {
    scan.Fail(
        "--export executes nothing, so it goes with none of --check, --normalize, "
        "--steps, --dump and --log");
  }
  o.Console.Check(scan);
  if (programs.empty()) scan.Fail("no PROGRAM given");
  if (programs.size() > 1) scan.Fail("more than one PROGRAM given: '" + programs[1] + "'");
  if (!programs.empty()) o.Program = programs.front();
  o.Mode = check ? TMode::Check : normalize ? TMode::Normalize : TMode::Run;
  parse.Error = scan.Error();
  return parse;
}

// Writes the requested files even after a failed run, so that they show where it failed.
TRunExit WriteOutputs(const TOptions& o, const TIAS& machine, std::ostream& err) {
  TRunExit code = kExitOk;
  const auto report = [&](const TIoStatus& status) {
    if (status.Ok()) return;
    err << "karvel-run: " << status.Error << '\n';
    code = kExitCannotCreate;
  };
  if (o.DumpFile) report(WriteDump(machine, *o.DumpFile));
  if (o.LogFile) {
    report(
        WriteLog(machine.History, *o.LogFile, machine.Cell, machine.Half, machine.AC, machine.MQ));
  }
  return code;
}

void Print(const TMessage& message, const TConsole& console, std::ostream& out, std::ostream& err) {
  (message.Severity == TSeverity::Information ? out : err) << console.Message(message.Text) << '\n';
}

TRunExit Execute(const TOptions& o, const std::vector<std::string>& lines, std::ostream& out,
                 std::ostream& err) {
  TIAS machine;
  const TLoadOutcome load = LoadProgram(machine, lines);
  if (const auto message = LoadMessage(load, o.Out.Language())) Print(*message, o.Out, out, err);
  if (load.Result == kLoadConversionFailure) return kExitConversionFailure;

  const TStepResult result = machine.RunFor(o.Steps.value_or(kNoBudget));
  if (const auto message = RunMessage(result, o.Out.Language())) Print(*message, o.Out, out, err);
  TRunExit code = kExitOk;
  if (result.Outcome == TOutcome::Failed) code = kExitRuntimeError;
  if (result.Outcome == TOutcome::HistoryFull) code = kExitNotFinished;
  const TRunExit written = WriteOutputs(o, machine, err);
  return written != kExitOk ? written : code;
}

TRunExit Dispatch(const TOptions& o, std::ostream& out, std::ostream& err) {
  const TProgramFormat format = o.Format.value_or(FormatOfFile(o.Program));
  if (o.CourseOpcodes && format != TProgramFormat::Map) {
    err << "karvel-run: --course-opcodes applies to a memory map only\n" << kUsage;
    return kExitUsage;
  }
  std::string bytes;
  if (const TIoStatus status = ReadFileBytes(o.Program, bytes); !status.Ok()) {
    err << "karvel-run: " << status.Error << '\n';
    return kExitNoInput;
  }
  if (format == TProgramFormat::Symbolic) {
    TSymbolicSource source = SymbolicSource(std::move(bytes));
    bytes = std::move(source.Text);
    if (source.ForeignLine > 0)
      err << "karvel-run: " << o.Program << ": "
          << o.Out.FromUtf8(ForeignBytesText(source.ForeignLine, o.Out.Language())) << '\n';
  }
  const std::vector<std::string> lines = SplitLines(bytes);
  if (format != TProgramFormat::Notation || o.Export) {
    const TFormatRequest request{
        format, o.Export, o.CourseOpcodes, o.Mode == TMode::Check, o.Mode == TMode::Normalize,
        o.Out};
    return RunFormat(request, lines, out, err, [&](const std::vector<std::string>& notation) {
      return Execute(o, notation, out, err);
    });
  }

  switch (o.Mode) {
    case TMode::Normalize:
      for (const std::string& line : lines) out << NormalizeLine(line) << '\n';
      return kExitOk;
    case TMode::Check: {
      const TCheckReport report = CheckLines(lines);
      out << o.Out.Message(FormatReport(report, o.Out.Language())) << '\n';
      return report.Correct() ? kExitOk : kExitSyntaxErrors;
    }
    case TMode::Run: break;
  }
  return Execute(o, lines, out, err);
}

}  // namespace

TRunExit RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  TConsoleEncoding locale) {
  if (IsAutograderRun(args)) return MakeAutograder(args, out, err, locale);
  if (IsSimilarRun(args)) return RunSimilar(args, out, err, locale);
  if (IsTestRun(args)) return RunTests(args, out, err, locale);
  const TParse parse = ParseArgs(args);
  if (!parse.Error.empty()) {
    err << "karvel-run: " << parse.Error << '\n' << kUsage;
    return kExitUsage;
  }
  TRunExit code = kExitOk;
  if (parse.Options.Help) {
    out << HelpText();
  } else if (parse.Options.Version) {
    out << "karvel-run " KARVEL_VERSION "\n";
  } else {
    TOptions options = parse.Options;
    options.Out = options.Console.Console(locale);
    code = Dispatch(options, out, err);
  }
  // A report lost on a full disk must not look like success; worse codes stand.
  if (!out.flush() && (code == kExitOk || code == kExitSyntaxErrors)) {
    err << "karvel-run: cannot write standard output\n";
    code = kExitIoError;
  }
  return code;
}

}  // namespace karvel
