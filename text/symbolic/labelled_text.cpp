#include "text/symbolic/labelled_text.h"

#include "machine/opcodes.h"
#include "text/hex.h"
#include "text/mnemonics.h"
#include "text/notation.h"
#include "text/trace.h"

namespace karvel {
namespace {

// The label naming the word, or nothing where none does (or no labels are known).
const std::string* WordLabel(const TProgramLabels* labels, std::uint16_t address) {
  if (labels == nullptr || address >= kMemorySize || labels->Words[address].empty()) return nullptr;
  return &labels->Words[address];
}

// What an instruction's address names: a jump or an address-modify store goes to one half, so
// the label standing at that half comes first; else, and where none stands there, the word's.
const std::string* OperandLabel(const TProgramLabels* labels, std::uint8_t opcode,
                                std::uint16_t address) {
  if (labels == nullptr || address >= kMemorySize) return nullptr;
  int half = -1;
  if (opcode == kOpJumpLeft || opcode == kOpJumpPlusLeft || opcode == kOpStorLeftAddr) half = 0;
  if (opcode == kOpJumpRight || opcode == kOpJumpPlusRight || opcode == kOpStorRightAddr) half = 1;
  if (half >= 0 && !labels->Halves[address * 2u + static_cast<unsigned>(half)].empty())
    return &labels->Halves[address * 2u + static_cast<unsigned>(half)];
  return WordLabel(labels, address);
}

std::string WithAddress(const std::string* label, std::uint16_t address) {
  if (label == nullptr) return AddressText(address);
  return *label + " (" + AddressText(address) + ")";
}

}  // namespace

TProgramLabels ProgramLabels(const TSymbolicProgram& program) {
  TProgramLabels labels;
  labels.Words = WordLabels(program);
  for (const TSymbolicName& name : program.Names) {
    if (!name.IsLabel || name.Value < 0 || name.Value >= kMemorySize || name.Half > 1) continue;
    std::string& label = labels.Halves[static_cast<std::size_t>(name.Value) * 2 + name.Half];
    if (label.empty()) label = name.Name;
  }
  return labels;
}

std::string LabelledHalf(const TProgramLabels* labels, std::uint8_t opcode, std::uint16_t address) {
  const std::string* label = OperandLabel(labels, opcode, address);
  std::string text(MnemonicText(opcode));
  const std::size_t at = text.find('$');
  if (label == nullptr || at == std::string::npos) return HalfToText(opcode, address);
  return text.replace(at, 1, *label);
}

std::string LabelledHalf(const TProgramLabels* labels, const TWord& word, std::uint8_t half) {
  const THalfCode code = DecodeHalf(word, half);
  return LabelledHalf(labels, code.Opcode, code.Address);
}

std::string LabelledMemory(const TProgramLabels* labels, std::uint8_t opcode,
                           std::uint16_t address) {
  const std::string* label = OperandLabel(labels, opcode, address);
  return "M(" + (label != nullptr ? *label : AddressText(address)) + ")";
}

std::string LabelledAddress(const TProgramLabels* labels, std::uint16_t address) {
  return WithAddress(WordLabel(labels, address), address);
}

std::string LabelledOperand(const TProgramLabels* labels, std::uint8_t opcode,
                            std::uint16_t address) {
  if (MnemonicText(opcode).find('$') == std::string_view::npos) return AddressText(address);
  return WithAddress(OperandLabel(labels, opcode, address), address);
}

std::string LabelledPosition(const TProgramLabels* labels, std::uint16_t cell, std::uint8_t half) {
  const std::string position = PositionText(cell, half);
  if (labels == nullptr || cell >= kMemorySize || half > 1) return position;
  const std::string& label = labels->Halves[cell * 2u + half];
  if (label.empty()) return position;
  return label + " (" + position + ")";
}

}  // namespace karvel
