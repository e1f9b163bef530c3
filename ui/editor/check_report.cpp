#include "ui/editor/check_report.h"

#include <algorithm>
#include <string>

#include "text/syntax_check.h"
#include "ui/editor/program_text.h"
#include "ui/look/window_texts.h"

namespace karvel {
namespace {

constexpr std::string_view kCut = "...";

}  // namespace

QString ShownReport(const TCheckReport& report, bool english) {
  std::string shown = CheckHeadline(report, english);
  if (report.Correct()) return FromCp1251(shown);
  shown += '\n';
  const std::size_t count = std::min(report.Entries.size(), kShownErrors);
  for (std::size_t k = 0; k < count; ++k) {
    const std::string entry = CheckEntryText(report.Entries[k], english);
    shown += '\n';
    shown += std::string_view(entry).substr(0, kShownEntryChars);
    if (entry.size() > kShownEntryChars) shown += kCut;
  }
  QString text = FromCp1251(shown);
  if (report.Entries.size() > count)
    text += QLatin1Char('\n') + kMoreErrors(english).arg(report.Entries.size() - count);
  return text;
}

}  // namespace karvel
