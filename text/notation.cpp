#include "text/notation.h"

#include "text/hex.h"
#include "text/mnemonics.h"

namespace karvel {
namespace {

constexpr char kBlank = ' ';

bool IsAnyCaseHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

unsigned AnyCaseHexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

}  // namespace

TConversionError::TConversionError(const std::string& window)
    : std::runtime_error("'" + window + "' is not a valid integer value"), window_(window) {}

std::string NormalizeLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  line = line.substr(first, line.find_last_not_of(kBlank) - first + 1);
  if (line.front() == ';') return std::string(line);

  const bool data = line.front() == '$';
  std::string result;
  result.reserve(line.size());
  for (const char c : line) {
    if (c == kBlank && (data || result.back() == kBlank)) continue;
    result += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return result;
}

void AssembleHalf(TWord& word, std::string_view line, std::uint8_t half) {
  unsigned address = 0;
  std::string rest(line);
  if (const std::size_t at = rest.find('$'); at != std::string::npos) {
    const std::string window = rest.substr(at, 4);
    if (window.size() < 2) throw TConversionError(window);
    for (std::size_t k = 1; k < window.size(); ++k) {
      if (!IsAnyCaseHexDigit(window[k])) throw TConversionError(window);
      address = address * 16 + AnyCaseHexValue(window[k]);
    }
    rest.erase(at + 1, 3);
  }
  const std::uint8_t opcode = FindMnemonic(rest).value_or(0);

  auto& d = word.Data;
  if (half == 0) {
    d[0] = opcode;
    d[1] = static_cast<std::uint8_t>(address / 16);
    d[2] = static_cast<std::uint8_t>((address % 16) * 16 + d[2] % 16);
  } else {
    d[2] = static_cast<std::uint8_t>((d[2] / 16) * 16 + opcode / 16);
    d[3] = static_cast<std::uint8_t>((opcode % 16) * 16 + address / 256);
    d[4] = static_cast<std::uint8_t>(address % 256);
  }
}

std::string HalfToText(std::uint8_t opcode, std::uint16_t address) {
  std::string text(MnemonicText(opcode));
  if (const std::size_t at = text.find('$'); at != std::string::npos) {
    text.insert(at + 1, AddressText(address).substr(1));
  }
  return text;
}

std::string HalfToText(const TWord& word, std::uint8_t half) {
  const THalfCode code = DecodeHalf(word, half);
  return HalfToText(code.Opcode, code.Address);
}

std::string StateItemText(std::uint16_t cell, std::uint8_t half) {
  return "@S" + AddressText(cell) + (half == 0 ? "L" : "R");
}

}  // namespace karvel
