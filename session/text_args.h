#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace karvel {

// The text with its first "%1" replaced by value, as the window's QString::arg does it.
inline std::string Arg(std::string_view text, std::string_view value) {
  std::string out(text);
  if (const auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// The text with "%1", "%2"... replaced by the values in one pass, so that a value's own "%2"
// stays; a number without a value stays too.
inline std::string Args(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    const std::size_t index =
        next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : values.size();
    if (text[at] == '%' && index < values.size()) {
      out += values.begin()[index];
      ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

inline std::string Arg(std::string_view text, std::string_view first, std::string_view second) {
  return Args(text, {first, second});
}

}  // namespace karvel
