// Any bytes as a case file: both languages accept or reject them alike, at the same place and
// with a one-line reason; an accepted file grades a program, and every report of it is UTF-8
// that its format's reader takes (the JSON report parses back).
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "grading/case_file.h"
#include "grading/grade.h"
#include "grading/report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karvel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TCaseFileParse english = ParseCaseFile(bytes, "f.toml", true);
  const TCaseFileParse russian = ParseCaseFile(bytes, "f.toml", false);
  if (english.Cases.has_value() != russian.Cases.has_value()) std::abort();
  if (!english.Cases) {
    if (english.Error.Line != russian.Error.Line || english.Error.Column != russian.Error.Column)
      std::abort();
    if (CaseFileErrorText(english.Error).find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const TCaseFile& cases = *english.Cases;
  // Long limits are allowed but would only make the fuzzer slow.
  for (const TCase& c : cases.Cases) {
    if (c.Steps > 5000) return 0;
  }
  static const std::vector<std::string> kProgram = {"LOAD M($010)", "ADD M($011)", "STOR M($012)",
                                                    "JUMP +M($000,0:19)", "HALT"};
  TGradingReport report{"f.toml", &cases, {"p\".txt"}, {TGrader(cases).GradeText(kProgram)}, true};
  for (const TProgramResult& r : report.Results) {
    if (r.Cases.size() != cases.Cases.size() || r.Points > cases.MaxPoints()) std::abort();
  }
  const std::string json = MakeReport(TReportFormat::Json, report);
  if (nlohmann::json::parse(json, nullptr, false).is_discarded()) std::abort();
  for (const TReportFormat format : {TReportFormat::Csv, TReportFormat::JUnit}) {
    const std::string text = MakeReport(format, report);
    if (ReportText(text) != text) std::abort();  // valid UTF-8
  }
  return 0;
}
