#include "grading/similarity.h"

#include <algorithm>

#include "machine/ias.h"
#include "machine/opcodes.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/mnemonics.h"
#include "text/placement.h"

namespace karvel {
namespace {

constexpr std::uint64_t kPrime = 1099511628211u;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  for (int k = 0; k < 8; ++k) {
    hash ^= (value >> (8 * k)) & 0xFF;
    hash *= kPrime;
  }
  return hash;
}

enum TFeatureKind : std::uint64_t { kOne = 1, kTwo, kThree, kData };

// What an address names, whatever the address: an instruction by its opcode, a data word by
// its value and the instructions that use it, which no renaming, moving or reordering changes.
bool TakesAddress(std::uint8_t op) {
  return op != kOpEmpty && op != kOpHalt && op != kOpLoadMQ && op != kOpLsh && op != kOpRsh;
}

std::uint64_t Operand(const TMemoryImage& memory, const std::vector<std::uint8_t>& kind,
                      const std::vector<std::uint64_t>& uses, std::uint8_t op, std::uint16_t x) {
  if (!TakesAddress(op)) return 0;
  if (x >= kMemorySize) return 1;
  const bool left = op == kOpJumpLeft || op == kOpJumpPlusLeft || op == kOpStorLeftAddr;
  if (IsJump(op) || op == kOpStorLeftAddr || op == kOpStorRightAddr) {
    // The instruction it reaches or rewrites.
    return 2 + DecodeHalf(memory[x], left ? 0 : 1).Opcode;
  }
  if (kind[x] == 1) return Mix(Mix(3, WordBits(memory[x])), uses[x]);
  return kind[x] == 2 ? 4 : 5;  // an instruction word, or one the text leaves empty
}

// A half of an instruction, or a whole data word, in the order the program gives them.
struct TPart {
  std::uint16_t Cell = 0;
  std::uint8_t Half = 0;
  bool Word = false;
};

// kind: per word, 1 data, 2 instruction, 0 neither.
TFingerprint FingerprintOf(const TMemoryImage& memory, const std::vector<std::uint8_t>& kind,
                           const std::vector<TPart>& parts) {
  // The uses of each word: the sum of a hash of each opcode that addresses it, in any order. A
  // HALT's empty address field is no use of word 0, where a symbolic program may keep data.
  std::vector<std::uint64_t> uses(kMemorySize, 0);
  for (const TPart& p : parts) {
    if (p.Word) continue;
    const THalfCode code = DecodeHalf(memory[p.Cell], p.Half);
    if (TakesAddress(code.Opcode) && code.Address < kMemorySize)
      uses[code.Address] += Mix(7, code.Opcode);
  }
  std::vector<std::uint64_t> tokens, features;
  for (const TPart& p : parts) {
    if (p.Word) {
      features.push_back(Mix(kData, WordBits(memory[p.Cell])));
    } else {
      const THalfCode code = DecodeHalf(memory[p.Cell], p.Half);
      tokens.push_back(Mix(code.Opcode, Operand(memory, kind, uses, code.Opcode, code.Address)));
    }
  }
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    features.push_back(Mix(kOne, tokens[i]));
    if (i + 1 < tokens.size()) features.push_back(Mix(Mix(kTwo, tokens[i]), tokens[i + 1]));
    if (i + 2 < tokens.size()) {
      features.push_back(Mix(Mix(Mix(kThree, tokens[i]), tokens[i + 1]), tokens[i + 2]));
    }
  }
  std::sort(features.begin(), features.end());
  TFingerprint print;
  print.Instructions = tokens.size();
  for (const std::uint64_t f : features) {
    if (!print.Features.empty() && print.Features.back().first == f) {
      ++print.Features.back().second;
    } else {
      print.Features.emplace_back(f, 1);
    }
  }
  return print;
}

bool IsInstruction(std::uint8_t opcode) {
  return std::any_of(kMnemonics.begin(), kMnemonics.end(),
                     [opcode](const TMnemonic& m) { return m.Opcode == opcode; });
}

}  // namespace

TFingerprint Fingerprint(std::string_view bytes) {
  const std::vector<std::string> lines = SplitLines(bytes);
  TIAS machine;
  LoadText(machine, lines);
  TPlacement placement;
  placement.Place(lines);
  std::vector<std::uint8_t> kind(kMemorySize, 0);
  std::vector<TPart> parts;
  for (std::size_t k = 0; k < placement.Size(); ++k) {
    const TLinePlace& p = placement[k];
    if (p.At.Cell >= kMemorySize || p.Fill == TFill::None) continue;
    kind[p.At.Cell] = p.Fill == TFill::Word ? 1 : 2;
    parts.push_back({p.At.Cell, p.At.Half, p.Fill == TFill::Word});
  }
  return FingerprintOf(machine.Memory, kind, parts);
}

TFingerprint Fingerprint(const TMemoryImage& memory, const THalfUses& uses) {
  std::vector<std::uint8_t> kind(kMemorySize, 0);
  std::vector<TPart> parts;
  for (std::uint16_t cell = 0; cell < kMemorySize; ++cell) {
    for (std::uint8_t half = 0; half < 2; ++half) {
      const THalfUse use = uses[2 * cell + half];
      if (use == THalfUse::Instruction) {
        kind[cell] = 2;
        parts.push_back({cell, half, false});
      } else if (use == THalfUse::Data && half == 0) {
        kind[cell] = 1;
        parts.push_back({cell, 0, true});
      }
    }
  }
  return FingerprintOf(memory, kind, parts);
}

THalfUses GuessedUses(const TMemoryImage& memory) {
  THalfUses uses{};
  for (std::size_t cell = 0; cell < kMemorySize; ++cell) {
    if (memory[cell] == TWord{}) continue;
    const std::uint8_t left = DecodeHalf(memory[cell], 0).Opcode;
    const std::uint8_t right = DecodeHalf(memory[cell], 1).Opcode;
    if (left != kOpEmpty && IsInstruction(left) && (right == kOpEmpty || IsInstruction(right))) {
      uses[2 * cell] = THalfUse::Instruction;
      if (right != kOpEmpty) uses[2 * cell + 1] = THalfUse::Instruction;
    } else {
      uses[2 * cell] = uses[2 * cell + 1] = THalfUse::Data;
    }
  }
  // A word of zeros is left out of a map, but one that an instruction reads or writes is data.
  for (std::uint32_t h = 0; h < 2 * kMemorySize; ++h) {
    if (uses[h] != THalfUse::Instruction) continue;
    const THalfCode code = DecodeHalf(memory[h / 2], static_cast<std::uint8_t>(h % 2));
    const bool modifies = code.Opcode == kOpStorLeftAddr || code.Opcode == kOpStorRightAddr;
    if (!TakesAddress(code.Opcode) || IsJump(code.Opcode) || modifies ||
        code.Address >= kMemorySize || memory[code.Address] != TWord{}) {
      continue;
    }
    uses[2 * code.Address] = uses[2 * code.Address + 1] = THalfUse::Data;
  }
  return uses;
}

double Similarity(const TFingerprint& a, const TFingerprint& b) {
  if (a.Instructions == 0 || b.Instructions == 0) return 0;
  std::uint64_t common = 0, all = 0;
  auto i = a.Features.begin(), j = b.Features.begin();
  while (i != a.Features.end() && j != b.Features.end()) {
    if (i->first < j->first) {
      all += (i++)->second;
    } else if (j->first < i->first) {
      all += (j++)->second;
    } else {
      common += std::min(i->second, j->second);
      all += std::max(i->second, j->second);
      ++i, ++j;
    }
  }
  for (; i != a.Features.end(); ++i) all += i->second;
  for (; j != b.Features.end(); ++j) all += j->second;
  return all == 0 ? 0 : static_cast<double>(common) / static_cast<double>(all);
}

std::vector<TSimilarPair> RankPairs(const std::vector<TFingerprint>& programs) {
  std::vector<TSimilarPair> pairs;
  pairs.reserve(programs.size() * (programs.size() - std::min<std::size_t>(programs.size(), 1)) /
                2);
  for (std::size_t a = 0; a < programs.size(); ++a) {
    for (std::size_t b = a + 1; b < programs.size(); ++b) {
      pairs.push_back({a, b, Similarity(programs[a], programs[b])});
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const TSimilarPair& x, const TSimilarPair& y) { return x.Score > y.Score; });
  return pairs;
}

}  // namespace karvel
