#include "cli/similar_runner.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/option_scanner.h"
#include "grading/grade.h"
#include "grading/report.h"
#include "grading/similarity.h"
#include "text/file_io.h"
#include "text/fill_text.h"
#include "text/lines.h"
#include "text/memory_map.h"
#include "text/notation.h"
#include "text/program_format.h"
#include "text/symbolic/translate.h"

namespace karvel {
namespace {

// The console shows the head of the ranking; the report holds every pair.
constexpr std::size_t kShownPairs = 50;

struct TSimilarOptions {
  TConsoleOptions Console;
  std::optional<std::string> Report;
  std::optional<TReportFormat> Format;
  std::optional<TProgramFormat> Read;  // --format: every PROGRAM read as this
  std::vector<std::string> Programs;
};

std::string ScoreText(double score) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", score);
  return text;
}

std::string Report(TReportFormat format, const std::vector<std::string>& names,
                   const std::vector<std::size_t>& index, const std::vector<TSimilarPair>& pairs) {
  const auto rounded = [](double score) { return std::round(score * 10000) / 10000; };
  if (format == TReportFormat::Csv) {
    std::string csv = "first,second,score\r\n";
    const auto field = [](const std::string& name) { return CsvField(ReportText(name)); };
    for (const TSimilarPair& p : pairs) {
      csv += field(names[index[p.First]]) + "," + field(names[index[p.Second]]) + "," +
             ScoreText(p.Score) + "\r\n";
    }
    return csv;
  }
  nlohmann::ordered_json root;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TSimilarPair& p : pairs) {
    list.push_back({{"first", ReportText(names[index[p.First]])},
                    {"second", ReportText(names[index[p.Second]])},
                    {"score", rounded(p.Score)}});
  }
  root["pairs"] = std::move(list);
  return root.dump(2) + "\n";
}

// The fingerprint of a program as its format reads it, or why it has none (in the console's
// bytes): a notation text that does not load, a symbolic program or memory map with errors.
struct TPrintRead {
  std::optional<TFingerprint> Print;
  std::string Error;
};

TPrintRead ReadPrint(TProgramFormat format, std::string bytes, const TConsole& console) {
  const TLanguage language = console.Language();
  // The errors are UTF-8; English has always gone out as it is, as the runner's reports do.
  const auto utf8 = [&](const std::string& text) {
    return language == TLanguage::English ? text : console.FromUtf8(text);
  };
  switch (format) {
    case TProgramFormat::Notation: break;
    case TProgramFormat::Symbolic: {
      const TSymbolicProgram program = TranslateSymbolic(SplitLines(SymbolicSource(bytes).Text));
      if (!program.Correct())
        return {{}, utf8(SymbolicErrorText(program.Errors.front(), language))};
      return {Fingerprint(program.Memory, program.Uses), {}};
    }
    case TProgramFormat::Map: {
      const TMemoryMap map = ReadMemoryMap(SplitLines(bytes));
      if (!map.Correct()) return {{}, utf8(MapErrorText(map.Errors.front(), language))};
      return {Fingerprint(map.Memory, GuessedUses(map.Memory)), {}};
    }
  }
  try {
    return {Fingerprint(bytes), {}};
  } catch (const TConversionError& e) {
    // The failure quotes the program's Windows-1251 line.
    return {{}, console.Message(MessageBytesFromCp1251(e.what(), language))};
  }
}

}  // namespace

bool IsSimilarRun(const std::vector<std::string>& args) {
  return AsksFor(args, "--similar");
}

TRunExit RunSimilar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    TConsoleEncoding locale) {
  TSimilarOptions o;
  TOptionScanner scan(args);
  std::optional<std::string> formatName;
  while (scan.Next()) {
    const std::string& name = scan.Name();
    if (name == "--similar") {
      scan.Flag();
    } else if (name == "--report" || name == "--report-format") {
      std::optional<std::string>& target = name == "--report" ? o.Report : formatName;
      if (target) scan.Fail("option " + name + " given twice");
      target = scan.Value();
    } else if (name == "--format") {
      if (o.Read) scan.Fail("option --format given twice");
      if (const auto v = scan.Value()) {
        o.Read = FormatNamed(*v);
        if (!o.Read) scan.Fail("--format must be notation, symbolic or map, not '" + *v + "'");
      }
    } else if (o.Console.Scan(scan)) {
    } else {
      scan.Fail("--similar cannot go with " + name);
    }
  }
  o.Console.Check(scan);
  o.Programs = scan.Operands();
  if (o.Programs.size() < 2) scan.Fail("--similar needs two PROGRAMs or more");
  if (formatName) {
    o.Format = ReportFormatNamed(*formatName);
    if (o.Format != TReportFormat::Json && o.Format != TReportFormat::Csv) {
      scan.Fail("--similar writes json or csv, not '" + *formatName + "'");
    }
    if (!o.Report) scan.Fail("--report-format needs --report FILE");
  } else if (o.Report) {
    o.Format = ReportFormatOf(*o.Report);
    if (o.Format != TReportFormat::Json && o.Format != TReportFormat::Csv) {
      scan.Fail("--report FILE must end in .json or .csv with --similar: '" + *o.Report + "'");
    }
  }
  if (!scan.Error().empty()) {
    err << "karvel-run: " << scan.Error() << '\n' << SimilarUsageLine();
    return kExitUsage;
  }

  const TConsole console = o.Console.Console(locale);
  const TLanguage language = console.Language();
  // A program that cannot be read or loaded is left out, with its reason.
  std::vector<TFingerprint> prints;
  std::vector<std::size_t> index;
  for (std::size_t k = 0; k < o.Programs.size(); ++k) {
    std::string bytes;
    if (const TIoStatus status = ReadFileBytes(o.Programs[k], bytes, kMaxProgramBytes);
        !status.Ok()) {
      err << "karvel-run: " << status.Error << '\n';
      continue;
    }
    TPrintRead read =
        ReadPrint(o.Read.value_or(FormatOfFile(o.Programs[k])), std::move(bytes), console);
    if (!read.Print) {
      err << "karvel-run: " << o.Programs[k] << ": " << read.Error << '\n';
      continue;
    }
    prints.push_back(std::move(*read.Print));
    index.push_back(k);
  }
  const std::vector<TSimilarPair> pairs = RankPairs(prints);
  for (std::size_t p = 0; p < pairs.size() && p < kShownPairs; ++p) {
    out << ScoreText(pairs[p].Score) << ' ' << o.Programs[index[pairs[p].First]] << ' '
        << o.Programs[index[pairs[p].Second]] << '\n';
  }
  if (pairs.size() > kShownPairs) {
    static constexpr TText kMorePairs{"... %1 more pairs", "... ещё пар: %1", "... mais %1 pares"};
    out << console.FromUtf8(
               FillText(kMorePairs(language), {std::to_string(pairs.size() - kShownPairs)}))
        << '\n';
  }
  if (o.Report) {
    const TIoStatus status = WriteFileBytes(*o.Report, Report(*o.Format, o.Programs, index, pairs));
    if (!status.Ok()) {
      err << "karvel-run: " << status.Error << '\n';
      return kExitCannotCreate;
    }
  }
  if (!out.flush()) {
    err << "karvel-run: cannot write standard output\n";
    return kExitIoError;
  }
  return kExitOk;
}

std::string SimilarUsageLine() {
  return "Usage: karvel-run --similar [--report FILE] [--format notation|symbolic|map] "
         "[--lang en|ru|pt] [--encoding utf-8|cp1251] PROGRAM...\n";
}

std::string SimilarHelpText() {
  return "With --similar, the pairs of PROGRAMs are ranked by how similar what they load is\n"
         "(instructions and their data, not comments, blank lines, label names or where the\n"
         "data sits), from 1 (the same) to 0; the console shows the first 50 pairs, and\n"
         "--report FILE (.json or .csv) holds them all. Each PROGRAM is read by its extension\n"
         "(.ias symbolic, .map and .hex a memory map) or as --format says, and compared as it\n"
         "fills memory; one that does not load is left out with its first error.\n";
}

}  // namespace karvel
