#pragma once

#include <cstdint>
#include <string_view>

#include "machine/word.h"

namespace karvel::testing {

// W("80 00 00 00 01"): a word from its five bytes in hexadecimal, byte 1 first.
inline TWord W(std::string_view bytes) {
  TWord w;
  const auto nibble = [](char c) {
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
  };
  for (std::size_t k = 0; k < 5 && 3 * k + 1 < bytes.size(); ++k) {
    w.Data[k] = static_cast<std::uint8_t>(nibble(bytes[3 * k]) * 16 + nibble(bytes[3 * k + 1]));
  }
  return w;
}

}  // namespace karvel::testing
