#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/history.h"
#include "machine/word.h"

namespace karvel {

// What a translation put into each half of memory.
enum class THalfUse : std::uint8_t { Free, Instruction, Data };
using THalfUses = std::array<THalfUse, 2 * kMemorySize>;

// A comment line of the notation that stands before a half.
struct TNoteAt {
  std::string Line;        // "; sum:"
  std::uint32_t Half = 0;  // 2 * cell + half; kNotesAtEnd after the last word
};
inline constexpr std::uint32_t kNotesAtEnd = 2 * kMemorySize;

// The notation that loads into exactly this memory: in address order, one line per instruction
// half and data word, the notes before them in the order given. The loader's counter moves only
// by placing, so an unused word is a zero data line, and a word whose right half is unused
// before an instruction word is written as a data line.
std::vector<std::string> SymbolicNotation(const std::array<TWord, kMemorySize>& memory,
                                          const THalfUses& uses, const std::vector<TNoteAt>& notes);

}  // namespace karvel
