#include "text/hex.h"

namespace karvel {

std::uint8_t HexDigitValue(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  return static_cast<std::uint8_t>(c >= '0' && c <= '9' ? code - 48 : code - 55);
}

char HexDigitChar(std::uint8_t value) {
  return static_cast<char>(value < 10 ? value + 48 : value + 55);
}

std::string ByteToHex(std::uint8_t value) {
  return {HexDigitChar(value / 16), HexDigitChar(value % 16)};
}

std::uint8_t HexToByte(std::string_view text) {
  const char high = text.size() > 0 ? text[0] : '0';
  const char low = text.size() > 1 ? text[1] : '0';
  return static_cast<std::uint8_t>(16 * HexDigitValue(high) + HexDigitValue(low));
}

std::string WordToHex(const TWord& word, bool withBlanks) {
  std::string text;
  text.reserve(14);
  for (std::size_t k = 0; k < word.Data.size(); ++k) {
    if (withBlanks && k > 0) text += ' ';
    text += ByteToHex(word.Data[k]);
  }
  return text;
}

void HexToWord(TWord& word, std::string_view text) {
  for (std::size_t k = 0; k < word.Data.size(); ++k) {
    const std::size_t at = 1 + 2 * k;
    word.Data[k] = HexToByte(at < text.size() ? text.substr(at) : std::string_view{});
  }
}

bool IsHexItem(std::string_view text, std::uint8_t length) {
  if (text.size() != length || text.empty() || text[0] != '$') return false;
  for (const char c : text.substr(1)) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

std::string AddressText(std::uint64_t address) {
  std::string digits;
  for (std::uint64_t v = address; v != 0 || digits.size() < 3; v /= 16) {
    digits.insert(digits.begin(), HexDigitChar(static_cast<std::uint8_t>(v % 16)));
  }
  return "$" + digits;
}

}  // namespace karvel
