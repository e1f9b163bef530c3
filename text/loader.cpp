#include "text/loader.h"

#include <string_view>

#include "text/hex.h"
#include "text/lines.h"
#include "text/notation.h"
#include "text/placement.h"

namespace karvel {
namespace {

// "$" and three upper-case digits, already checked by IsHexItem.
std::uint16_t AddressValue(std::string_view item) {
  return static_cast<std::uint16_t>(HexDigitValue(item[1]) * 256 + HexDigitValue(item[2]) * 16 +
                                    HexDigitValue(item[3]));
}

void ApplyStateItem(TIAS& machine, std::string_view text) {
  const auto item = ParseStateItem(text);
  if (!item) return;
  switch (item->Kind) {
    case 'A': HexToWord(machine.AC, item->Value); break;
    case 'M': HexToWord(machine.MQ, item->Value); break;
    case 'C': HexToWord(machine.Memory[item->Address], item->Value); break;
    default:
      machine.Cell = item->Address;
      machine.Half = item->Half;
      break;
  }
}

// A comment whose ";" is directly followed by "@" carries state items, each running to the
// next "@" or the end of the line.
void ApplyStateLine(TIAS& machine, std::string_view comment) {
  std::string_view rest = comment.substr(1);
  while (!rest.empty() && rest.front() == '@') {
    rest.remove_prefix(1);
    const std::size_t end = rest.find('@');
    const std::string_view item = rest.substr(0, end);
    rest.remove_prefix(item.size());
    ApplyStateItem(machine, item);
  }
}

// False when the line does not fit into memory any more.
bool LoadLine(TIAS& machine, THalfCounter& counter, std::string_view line) {
  if (line.empty()) return true;
  const std::string normalized = NormalizeLine(line);
  if (normalized.empty()) return true;
  switch (normalized.front()) {
    case '$': {
      const auto word = counter.PlaceData();
      if (!word) return false;
      HexToWord(machine.Memory[*word], normalized);
      break;
    }
    case ';': ApplyStateLine(machine, normalized); break;
    default: {
      const auto at = counter.PlaceInstruction();
      if (!at) return false;
      AssembleHalf(machine.Memory[at->Cell], normalized, at->Half);
      break;
    }
  }
  return true;
}

}  // namespace

std::optional<TStateItem> ParseStateItem(std::string_view item) {
  if (item.empty()) return std::nullopt;
  switch (item.front()) {
    case 'A':
    case 'M':
      if (item.size() == 12 && IsHexItem(item.substr(1), 11)) {
        return TStateItem{item.front(), 0, 0, item.substr(1)};
      }
      break;
    case 'C':
      if (item.size() == 16 && IsHexItem(item.substr(1, 4), 4) && IsHexItem(item.substr(5), 11)) {
        const std::uint16_t address = AddressValue(item.substr(1, 4));
        if (address < kMemorySize) return TStateItem{'C', address, 0, item.substr(5)};
      }
      break;
    case 'S':
      if (item.size() == 6 && IsHexItem(item.substr(1, 4), 4) &&
          (item[5] == 'L' || item[5] == 'R')) {
        const std::uint16_t cell = AddressValue(item.substr(1, 4));
        if (cell <= kMemorySize) {
          return TStateItem{'S', cell, static_cast<std::uint8_t>(item[5] == 'L' ? 0 : 1), {}};
        }
      }
      break;
    default: break;
  }
  return std::nullopt;
}

std::uint8_t LoadText(TIAS& machine, const std::vector<std::string>& lines) {
  machine.ResetMachine();
  THalfCounter counter;
  for (const std::string& line : lines) {
    if (!LoadLine(machine, counter, line)) return kLoadTooLarge;
  }
  return kLoadComplete;
}

std::uint8_t LoadBytes(TIAS& machine, std::string_view bytes) {
  machine.ResetMachine();
  THalfCounter counter;
  std::uint8_t result = kLoadComplete;
  ForEachLine(bytes, [&](std::string_view line) {
    if (LoadLine(machine, counter, line)) return true;
    result = kLoadTooLarge;
    return false;
  });
  return result;
}

TLoadOutcome LoadProgram(TIAS& machine, const std::vector<std::string>& lines) {
  try {
    return {static_cast<TLoadResult>(LoadText(machine, lines)), {}};
  } catch (const TConversionError& error) {
    return {kLoadConversionFailure, error.what()};
  }
}

}  // namespace karvel
