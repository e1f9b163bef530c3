#pragma once

#include <string>
#include <string_view>

#include "text/fill_text.h"

namespace karvel {

// The text with its first "%1" replaced by value, as the window's QString::arg does it.
inline std::string Arg(std::string_view text, std::string_view value) {
  std::string out(text);
  if (const auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

inline std::string Arg(std::string_view text, std::string_view first, std::string_view second) {
  return FillText(text, {first, second});
}

}  // namespace karvel
