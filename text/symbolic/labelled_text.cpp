#include "text/symbolic/labelled_text.h"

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
  const std::string* label = WordLabel(labels, address);
  std::string text(MnemonicText(opcode));
  const std::size_t at = text.find('$');
  if (label == nullptr || at == std::string::npos) return HalfToText(opcode, address);
  return text.replace(at, 1, *label);
}

std::string LabelledHalf(const TProgramLabels* labels, const TWord& word, std::uint8_t half) {
  const THalfCode code = DecodeHalf(word, half);
  return LabelledHalf(labels, code.Opcode, code.Address);
}

std::string LabelledMemory(const TProgramLabels* labels, std::uint16_t address) {
  const std::string* label = WordLabel(labels, address);
  return "M(" + (label != nullptr ? *label : AddressText(address)) + ")";
}

std::string LabelledAddress(const TProgramLabels* labels, std::uint16_t address) {
  const std::string* label = WordLabel(labels, address);
  if (label == nullptr) return AddressText(address);
  return *label + " (" + AddressText(address) + ")";
}

std::string LabelledOperand(const TProgramLabels* labels, std::uint8_t opcode,
                            std::uint16_t address) {
  if (MnemonicText(opcode).find('$') == std::string_view::npos) return AddressText(address);
  return LabelledAddress(labels, address);
}

std::string LabelledPosition(const TProgramLabels* labels, std::uint16_t cell, std::uint8_t half) {
  const std::string position = PositionText(cell, half);
  if (labels == nullptr || cell >= kMemorySize || half > 1) return position;
  const std::string& label = labels->Halves[cell * 2u + half];
  if (label.empty()) return position;
  return label + " (" + position + ")";
}

}  // namespace karvel
