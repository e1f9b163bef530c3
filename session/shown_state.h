#pragma once

#include <array>
#include <bitset>
#include <string>

#include "machine/ias.h"

namespace karvel {

// The current cell as the display names it: "$00A:R", its word in hexadecimal bytes and its
// half's instruction; a halted machine has END_OF_MEMORY for the last two.
std::string CurrentLabelText(const TIAS& machine);
std::string CurrentCodeText(const TIAS& machine);
std::string CurrentCommandText(const TIAS& machine);

// The machine as the display last showed it, and what that show found changed: a command that
// ran the machine marks the registers and cells it changed until the next command.
class TShownState {
public:
  void Show(const TIAS& machine, bool highlight);
  void ClearChanged() {
    changed_.reset();
    registersChanged_ = {};
  }
  bool Changed(std::uint16_t cell) const { return cell < kMemorySize && changed_[cell]; }
  // 0 AC, 1 MQ.
  bool RegisterChanged(int which) const { return registersChanged_[which & 1]; }

private:
  std::array<TWord, kMemorySize> memory_{};
  std::array<TWord, 2> registers_{};
  std::bitset<kMemorySize> changed_;
  std::array<bool, 2> registersChanged_{};
};

}  // namespace karvel
