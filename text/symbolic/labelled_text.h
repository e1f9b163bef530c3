#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "text/symbolic/word_labels.h"

namespace karvel {

// The labels of a loaded symbolic program, for the panels that show its words and steps: the
// first label of each word names it wherever an address is shown, and a position shows the
// label that stands at that very half.
struct TProgramLabels {
  TWordLabels Words;
  std::array<std::string, 2 * kMemorySize> Halves;
};
TProgramLabels ProgramLabels(const TSymbolicProgram& program);

// The texts of the panels with labels, each exactly the notation's text without them (a null
// labels or an address no label names): "STOR M(sum)" for HalfToText's "STOR M($00A)",
// "M(sum)" for the operand "M($00A)", "sum ($00A)" for an address and "loop ($004:L)" for a
// position. An instruction names its address by the word's first label, but a jump or an
// address-modify store by the label at the half it goes to, where one stands there.
std::string LabelledHalf(const TProgramLabels* labels, std::uint8_t opcode, std::uint16_t address);
std::string LabelledHalf(const TProgramLabels* labels, const TWord& word, std::uint8_t half);
std::string LabelledMemory(const TProgramLabels* labels, std::uint8_t opcode,
                           std::uint16_t address);
std::string LabelledAddress(const TProgramLabels* labels, std::uint16_t address);
// The address field of an instruction: labelled where the instruction takes an address, as
// AddressText where it ignores the field (HALT, LSH).
std::string LabelledOperand(const TProgramLabels* labels, std::uint8_t opcode,
                            std::uint16_t address);
std::string LabelledPosition(const TProgramLabels* labels, std::uint16_t cell, std::uint8_t half);

}  // namespace karvel
