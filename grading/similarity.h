#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/memory_map.h"
#include "text/symbolic/notation_writer.h"

namespace karvel {

// What a program loads, as features that do not depend on its comments, blank lines, label
// names or where its data sits: its instructions in text order, each with what it addresses
// (a data word by its value, an instruction by its opcode), taken one, two and three at a
// time, and its data words by value. Sorted by feature, each with its count.
struct TFingerprint {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> Features;
  std::size_t Instructions = 0;
};

// The fingerprint of a program text as the bytes of its file. Throws TConversionError when
// the text does not load.
TFingerprint Fingerprint(std::string_view bytes);
// The fingerprint of a program known as the memory it fills and what each half holds (a
// symbolic program's translation, a memory map): its instructions in address order.
TFingerprint Fingerprint(const TMemoryImage& memory, const THalfUses& uses);
// A memory map does not tell instructions from data: a word whose halves both hold an
// instruction of this machine (or a left one and an empty right one) is taken for
// instructions, any other word that is not zero for data, and so is a word of zeros that such
// an instruction reads or writes.
THalfUses GuessedUses(const TMemoryImage& memory);

// 0 to 1: the share of features the two have in common (counts included); 0 when either loads
// no instruction.
double Similarity(const TFingerprint& a, const TFingerprint& b);

struct TSimilarPair {
  std::size_t First = 0;  // indices into the programs, First < Second
  std::size_t Second = 0;
  double Score = 0;
};

// Every pair, the most similar first; ties in the order of the programs.
std::vector<TSimilarPair> RankPairs(const std::vector<TFingerprint>& programs);

}  // namespace karvel
