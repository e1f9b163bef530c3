#include "ui/editor/check_report.h"

#include <algorithm>
#include <string>

#include "ui/editor/program_text.h"
#include "ui/look/window_texts.h"

namespace karvel {
namespace {

// The first line, the empty line after it, then the entries.
constexpr std::size_t kShownLines = kShownErrors + 2;
constexpr std::string_view kCut = "...";

}  // namespace

QString ShownReport(std::string_view report, bool english) {
  std::string shown;
  std::size_t lines = 0;
  std::size_t start = 0;
  while (start < report.size() && lines < kShownLines) {
    std::size_t end = report.find('\n', start);
    if (end == std::string_view::npos) end = report.size();
    std::string_view line = report.substr(start, end - start);
    // A message box wants plain line feeds: the CR of each separator goes.
    if (!line.empty() && line.front() == '\r') line.remove_prefix(1);
    if (lines > 0) shown += '\n';
    shown += line.substr(0, kShownEntryChars);
    if (line.size() > kShownEntryChars) shown += kCut;
    ++lines;
    start = end + 1;
  }
  QString text = FromCp1251(shown);
  if (start < report.size()) {
    const auto more =
        1 + std::count(report.begin() + static_cast<std::ptrdiff_t>(start), report.end(), '\n');
    text += QLatin1Char('\n') + kMoreErrors(english).arg(more);
  }
  return text;
}

}  // namespace karvel
