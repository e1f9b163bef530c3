#include "grading/report.h"

#include <nlohmann/json.hpp>

#include "grading/case_view.h"
#include "grading/grader_results.h"
#include "text/cp1251.h"

namespace karvel {
namespace {

// The next code point of valid UTF-8 at text[i], advancing i; -1 for an invalid sequence.
long NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return ++i, lead;
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return -1;
  long code = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return -1;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return -1;
  }
  i += length;
  return code;
}

// Characters that XML 1.0 cannot hold at all, not even as references, become U+FFFD.
std::string XmlText(std::string_view utf8, bool attribute) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const long c = NextCodePoint(utf8, i);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      case '\'': out += attribute ? "&apos;" : "'"; break;
      // Attribute values would turn these into blanks, and a parser drops a bare CR.
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\r': out += "&#13;"; break;
      default:
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
          out += "\xEF\xBF\xBD";
        } else {
          out.append(utf8.substr(start, i - start));
        }
    }
  }
  return out;
}

TCaseView View(const TGradingReport& r, std::size_t program, std::size_t k) {
  return ViewCase(r.Cases->Cases[k], r.Results[program].Cases[k], r.ShowHidden, r.Language);
}

struct TTotals {
  std::size_t Passed = 0;
  std::size_t Failed = 0;
};

TTotals Totals(const TGradingReport& r) {
  TTotals t;
  for (const TProgramResult& p : r.Results) {
    t.Passed += p.PassedCount();
    t.Failed += p.Cases.size() - p.PassedCount();
  }
  return t;
}

std::string Json(const TGradingReport& r) {
  using TJson = nlohmann::ordered_json;
  const TTotals totals = Totals(r);
  TJson root;
  root["cases_file"] = ReportText(r.CasesPath);
  root["title"] = r.Cases->Title;
  root["passed"] = totals.Passed;
  root["failed"] = totals.Failed;
  TJson programs = TJson::array();
  for (std::size_t p = 0; p < r.Results.size(); ++p) {
    const TProgramResult& result = r.Results[p];
    TJson program;
    program["program"] = ReportText(r.Programs[p]);
    program["points"] = result.Points;
    program["max_points"] = r.Cases->MaxPoints();
    program["passed"] = result.PassedCount();
    program["failed"] = result.Cases.size() - result.PassedCount();
    if (!result.Failure.empty()) program["error"] = ReportText(result.Failure);
    TJson cases = TJson::array();
    for (std::size_t k = 0; k < result.Cases.size(); ++k) {
      const TCaseResult& c = result.Cases[k];
      const TCaseView view = View(r, p, k);
      TJson entry;
      entry["name"] = view.Name;
      if (r.Cases->Cases[k].Hidden) entry["hidden"] = true;
      entry["passed"] = c.Passed();
      entry["points"] = c.Points;
      entry["max_points"] = r.Cases->Cases[k].Points;
      if (result.Failure.empty() && view.Whole) entry["steps"] = c.Run.Steps;
      if (!view.Differences.empty()) {
        entry["difference"] = view.Differences.front();
        entry["differences"] = view.Differences;
      }
      if (!view.Hint.empty()) entry["hint"] = view.Hint;
      if (!view.Feedback.empty()) entry["feedback"] = view.Feedback;
      cases.push_back(std::move(entry));
    }
    program["cases"] = std::move(cases);
    programs.push_back(std::move(program));
  }
  root["programs"] = std::move(programs);
  return root.dump(2) + "\n";
}

std::string Csv(const TGradingReport& r) {
  std::string out = "program,case,result,points,max_points,difference\r\n";
  for (std::size_t p = 0; p < r.Results.size(); ++p) {
    const TProgramResult& result = r.Results[p];
    for (std::size_t k = 0; k < result.Cases.size(); ++k) {
      const TCaseResult& c = result.Cases[k];
      const TCaseView view = View(r, p, k);
      out += CsvField(ReportText(r.Programs[p])) + "," + CsvField(view.Name) + "," +
             (c.Passed() ? "pass" : "fail") + "," + std::to_string(c.Points) + "," +
             std::to_string(r.Cases->Cases[k].Points) + "," + CsvField(ShownDifference(view)) +
             "\r\n";
    }
  }
  return out;
}

std::string JUnit(const TGradingReport& r) {
  const TTotals totals = Totals(r);
  const auto attr = [](std::string_view utf8) { return "\"" + XmlText(utf8, true) + "\""; };
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<testsuites name=" + attr(r.Cases->Title) + " tests=\"" +
         std::to_string(totals.Passed + totals.Failed) + "\" failures=\"" +
         std::to_string(totals.Failed) + "\" errors=\"0\">\n";
  for (std::size_t p = 0; p < r.Results.size(); ++p) {
    const TProgramResult& result = r.Results[p];
    const std::string program = ReportText(r.Programs[p]);
    out += "  <testsuite name=" + attr(program) + " tests=\"" +
           std::to_string(result.Cases.size()) + "\" failures=\"" +
           std::to_string(result.Cases.size() - result.PassedCount()) +
           "\" errors=\"0\" skipped=\"0\">\n";
    out += "    <properties>\n      <property name=\"points\" value=\"" +
           std::to_string(result.Points) + "\"/>\n      <property name=\"max_points\" value=\"" +
           std::to_string(r.Cases->MaxPoints()) + "\"/>\n    </properties>\n";
    for (std::size_t k = 0; k < result.Cases.size(); ++k) {
      const TCaseResult& c = result.Cases[k];
      const TCase& definition = r.Cases->Cases[k];
      const TCaseView view = View(r, p, k);
      out += "    <testcase name=" + attr(view.Name) + " classname=" + attr(program);
      if (c.Passed()) {
        out += "/>\n";
        continue;
      }
      std::string message = ReportText(PointsText(0, definition.Points, r.Language));
      if (view.Whole) message += ": " + ShownDifference(view);
      std::string body;
      for (const std::string& d : view.Differences) body += d + "\n";
      if (!view.Hint.empty()) body += view.Hint + "\n";
      if (!view.Feedback.empty()) body += view.Feedback + "\n";
      out += ">\n      <failure message=" + attr(message) + " type=\"" +
             std::string(TText{"difference", "расхождение", "diferença"}(r.Language)) + "\">" +
             XmlText(body, false) + "</failure>\n    </testcase>\n";
    }
    out += "  </testsuite>\n";
  }
  return out + "</testsuites>\n";
}

}  // namespace

std::optional<TReportFormat> ReportFormatOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "json") return TReportFormat::Json;
  if (extension == "csv") return TReportFormat::Csv;
  if (extension == "xml") return TReportFormat::JUnit;
  return std::nullopt;
}

// RFC 4180, with two additions for untrusted texts: characters that no CSV reader expects
// become U+FFFD, and a text that a spreadsheet would take as a formula gets a leading "'".
std::string CsvField(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const long c = NextCodePoint(utf8, i);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      text += "\xEF\xBF\xBD";
    } else {
      text.append(utf8.substr(start, i - start));
    }
  }
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) {
    text.insert(0, "'");
  }
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::optional<TReportFormat> ReportFormatNamed(std::string_view name) {
  for (const TReportFormatName& f : kReportFormats) {
    if (f.Name == name) return f.Format;
  }
  return std::nullopt;
}

const TReportFormatName& FormatName(TReportFormat format) {
  for (const TReportFormatName& f : kReportFormats) {
    if (f.Format == format) return f;
  }
  return kReportFormats[0];
}

std::string ReportText(std::string_view bytes) {
  return IsUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}

std::string MakeReport(TReportFormat format, const TGradingReport& report) {
  switch (format) {
    case TReportFormat::Json: return Json(report);
    case TReportFormat::Csv: return Csv(report);
    case TReportFormat::JUnit: return JUnit(report);
    case TReportFormat::Gradescope: return GradescopeResults(report);
    case TReportFormat::PrairieLearn: return PrairieLearnResults(report);
  }
  return {};
}

}  // namespace karvel
