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
#include "text/notation.h"

namespace karvel {
namespace {

// The console shows the head of the ranking; the report holds every pair.
constexpr std::size_t kShownPairs = 50;

struct TSimilarOptions {
  TConsoleOptions Console;
  std::optional<std::string> Report;
  std::optional<TReportFormat> Format;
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
    try {
      prints.push_back(Fingerprint(bytes));
      index.push_back(k);
    } catch (const TConversionError& e) {
      // The failure quotes the program's Windows-1251 line.
      err << "karvel-run: " << o.Programs[k] << ": "
          << console.Message(MessageBytesFromCp1251(e.what(), language)) << '\n';
    }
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
  return "Usage: karvel-run --similar [--report FILE] [--lang en|ru|pt] [--encoding utf-8|cp1251] "
         "PROGRAM...\n";
}

std::string SimilarHelpText() {
  return "With --similar, the pairs of PROGRAMs are ranked by how similar what they load is\n"
         "(instructions and their data, not comments, blank lines, label names or where the\n"
         "data sits), from 1 (the same) to 0; the console shows the first 50 pairs, and\n"
         "--report FILE (.json or .csv) holds them all.\n";
}

}  // namespace karvel
