#pragma once

#include <QString>
#include <string_view>

namespace karvel {

// A message box with many thousand lines takes many seconds to lay out, and no screen shows
// them. So the box shows the first errors, each cut to a line's width, and says how many
// more there are; the report's first line still gives the total.
inline constexpr std::size_t kShownErrors = 20;
inline constexpr std::size_t kShownEntryChars = 150;

// The syntax report (Windows-1251, entries separated by LF CR) as the box shows it.
QString ShownReport(std::string_view report, bool english);

}  // namespace karvel
