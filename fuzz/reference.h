#pragma once

// The notation's rules written out plainly, one rule a line, for the fuzz targets to hold the
// library to: the syntax check reads the canonical form on the fly instead of building it, so
// only a second reading shows where the two part.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/ias.h"
#include "text/hex.h"
#include "text/mnemonics.h"

namespace karvel::reference {

inline std::string NormalizeLine(std::string_view line) {
  std::string s(line);
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty() || s.front() == ';') return s;
  s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
          s.end());
  if (s.front() == '$') std::erase(s, ' ');
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

inline std::uint8_t CheckCommand(std::string line) {
  if (const std::size_t p = line.find('$'); p != std::string::npos) {
    if (line.size() - p - 1 < 3) return kInvalidCommandFormat;
    if (!IsHexItem(line.substr(p, 4), 4)) return kInvalidCommandFormat;
    line.erase(p + 1, 3);
  }
  return FindMnemonic(line) ? kNoError : kInvalidCommandFormat;
}

inline std::uint8_t CheckLine(std::string_view line) {
  const std::string canonical = NormalizeLine(line);
  if (canonical.empty()) return kInvalidCommandFormat;
  if (canonical.front() == '$') {
    return IsHexItem(canonical, 11) ? kNoError : kInvalidHexFormat;
  }
  if (canonical.front() == ';') return kNoError;
  return CheckCommand(canonical);
}

}  // namespace karvel::reference
