#pragma once

#include <QString>
#include <cstddef>

namespace karvel {

struct TCheckReport;

// A message box with many thousand lines takes many seconds to lay out, and no screen shows
// them. So the box shows the first errors, each cut to a line's width, and says how many
// more there are; the report's first line still gives the total.
inline constexpr std::size_t kShownErrors = 20;
inline constexpr std::size_t kShownEntryChars = 150;

// The syntax report as the box shows it.
QString ShownReport(const TCheckReport& report, bool english);

}  // namespace karvel
