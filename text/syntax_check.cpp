#include "text/syntax_check.h"

#include <array>

#include "machine/ias.h"
#include "text/bilingual.h"
#include "text/hex.h"
#include "text/mnemonics.h"
#include "text/notation.h"

namespace karvel {
namespace {

constexpr std::array<std::string_view, 6> kErrorNames{
    "",
    "INVALID_HEX_FORMAT",
    "INVALID_COMMAND_FORMAT",
    "UNKNOWN_COMMAND",
    "ACCESS_VIOLATION",
    "DIVISION_BY_ZERO",
};

// Entries are separated by LF CR, in that order: not the CR LF of the files.
constexpr std::string_view kSeparator = "\n\r";

// Whether head + "$" + tail (the line without its three address digits) is a mnemonic text;
// compared in two pieces so that checking a long text allocates nothing.
bool IsMnemonicWithAddress(std::string_view head, std::string_view tail) {
  for (const TMnemonic& m : kMnemonics) {
    const std::string_view text = m.Text;
    if (text.size() == head.size() + 1 + tail.size() && text.starts_with(head) &&
        text[head.size()] == '$' && text.ends_with(tail)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string_view ErrorName(std::uint8_t code) {
  return code < kErrorNames.size() ? kErrorNames[code] : std::string_view{};
}

std::uint8_t CheckCommand(std::string_view normalizedLine) {
  const std::size_t p = normalizedLine.find('$');
  if (p == std::string_view::npos) {
    return FindMnemonic(normalizedLine) ? kNoError : kInvalidCommandFormat;
  }
  if (p + 3 >= normalizedLine.size() || !IsHexItem(normalizedLine.substr(p, 4), 4)) {
    return kInvalidCommandFormat;
  }
  return IsMnemonicWithAddress(normalizedLine.substr(0, p), normalizedLine.substr(p + 4))
             ? kNoError
             : kInvalidCommandFormat;
}

std::uint8_t CheckLine(std::string_view line) {
  const std::string normalized = NormalizeLine(line);
  if (normalized.empty()) return kInvalidCommandFormat;
  switch (normalized.front()) {
    case '$': return IsHexItem(normalized, 11) ? kNoError : kInvalidHexFormat;
    case ';': return kNoError;
    default: return CheckCommand(normalized);
  }
}

std::string CheckText(const std::vector<std::string>& lines, bool english) {
  static const TBilingual kCorrect("The text of program is correct", "Текст программы корректен");
  static const TBilingual kIncorrect("The text of program is incorrect - ",
                                     "Текст программы некорректен - ");
  static const TBilingual kErrors(" error(s)", " ошибок");
  static const TBilingual kAnError("An error ", "Ошибка ");
  static const TBilingual kFoundOn(" has been found on the line ", " была обнаружена в строке ");

  std::string entries;
  std::size_t count = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::uint8_t code = CheckLine(lines[k]);
    if (code == kNoError) continue;
    ++count;
    entries += kSeparator;
    entries += kAnError(english);
    entries += ErrorName(code);
    entries += kFoundOn(english);
    entries += std::to_string(k + 1);
    entries += " - \"";
    entries += lines[k];
    entries += '"';
  }
  if (count == 0) return kCorrect(english);
  return kIncorrect(english) + std::to_string(count) + kErrors(english) + std::string(kSeparator) +
         entries;
}

}  // namespace karvel
