#pragma once

#include <string>
#include <string_view>

namespace karvel {

// The text with its first "%1" replaced by value, as the window's QString::arg does it.
inline std::string Arg(std::string_view text, std::string_view value) {
  std::string out(text);
  if (const auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// The text with "%1" and "%2" replaced in one pass, so that a value's own "%2" stays.
inline std::string Arg(std::string_view text, std::string_view first, std::string_view second) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 1 < text.size() && (text[at + 1] == '1' || text[at + 1] == '2')) {
      out += text[++at] == '1' ? first : second;
    } else {
      out += text[at];
    }
  }
  return out;
}

}  // namespace karvel
