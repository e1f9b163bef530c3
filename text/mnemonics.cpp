#include "text/mnemonics.h"

namespace karvel {
namespace {

constexpr std::array<std::string_view, 256> kTextOfOpcode = [] {
  std::array<std::string_view, 256> t{};
  t.fill(kUnknownText);
  t[0] = kEmptyText;
  for (const TMnemonic& m : kMnemonics) t[m.Opcode] = m.Text;
  return t;
}();

}  // namespace

std::string_view MnemonicText(std::uint8_t opcode) {
  return kTextOfOpcode[opcode];
}

std::optional<std::uint8_t> FindMnemonic(std::string_view text) {
  for (const TMnemonic& m : kMnemonics) {
    if (m.Text == text) return m.Opcode;
  }
  return std::nullopt;
}

}  // namespace karvel
