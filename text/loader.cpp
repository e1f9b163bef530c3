#include "text/loader.h"

#include <string_view>

#include "text/hex.h"
#include "text/notation.h"

namespace karvel {
namespace {

constexpr std::uint32_t kHalves = 2 * kMemorySize;

// "$" and three upper-case digits, already checked by IsHexItem.
std::uint16_t AddressValue(std::string_view item) {
  return static_cast<std::uint16_t>(HexDigitValue(item[1]) * 256 + HexDigitValue(item[2]) * 16 +
                                    HexDigitValue(item[3]));
}

// One item without its "@"; an item that breaks any condition is dropped silently.
void ApplyStateItem(TIAS& machine, std::string_view item) {
  if (item.empty()) return;
  switch (item.front()) {
    case 'A':
    case 'M':
      if (item.size() == 12 && IsHexItem(item.substr(1), 11)) {
        HexToWord(item.front() == 'A' ? machine.AC : machine.MQ, item.substr(1));
      }
      break;
    case 'C':
      if (item.size() == 16 && IsHexItem(item.substr(1, 4), 4) && IsHexItem(item.substr(5), 11)) {
        const std::uint16_t address = AddressValue(item.substr(1, 4));
        if (address < kMemorySize) HexToWord(machine.Memory[address], item.substr(5));
      }
      break;
    case 'S':
      if (item.size() == 6 && IsHexItem(item.substr(1, 4), 4) &&
          (item[5] == 'L' || item[5] == 'R')) {
        const std::uint16_t cell = AddressValue(item.substr(1, 4));
        if (cell <= kMemorySize) {
          machine.Cell = cell;
          machine.Half = item[5] == 'L' ? 0 : 1;
        }
      }
      break;
    default: break;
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

}  // namespace

std::uint8_t LoadText(TIAS& machine, const std::vector<std::string>& lines) {
  machine.ResetMachine();
  std::uint32_t counter = 0;  // instruction halves used so far
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::string normalized = NormalizeLine(line);
    if (normalized.empty()) continue;
    switch (normalized.front()) {
      case '$': {
        // A data word takes the first whole word behind everything placed so far.
        const std::uint32_t word = (counter + 1) / 2;
        if (word >= kMemorySize) return kLoadTooLarge;
        HexToWord(machine.Memory[word], normalized);
        counter += counter % 2 == 0 ? 2 : 3;
        break;
      }
      case ';': ApplyStateLine(machine, normalized); break;
      default:
        if (counter >= kHalves) return kLoadTooLarge;
        AssembleHalf(machine.Memory[counter / 2], normalized,
                     static_cast<std::uint8_t>(counter % 2));
        ++counter;
        break;
    }
  }
  return kLoadComplete;
}

TLoadOutcome LoadProgram(TIAS& machine, const std::vector<std::string>& lines) {
  try {
    return {static_cast<TLoadResult>(LoadText(machine, lines)), {}};
  } catch (const TConversionError& error) {
    return {kLoadConversionFailure, error.what()};
  }
}

}  // namespace karvel
