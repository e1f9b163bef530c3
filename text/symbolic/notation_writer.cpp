#include "text/symbolic/notation_writer.h"

#include <map>

#include "text/hex.h"
#include "text/notation.h"

namespace karvel {

std::vector<std::string> SymbolicNotation(const std::array<TWord, kMemorySize>& memory,
                                          const THalfUses& uses,
                                          const std::vector<TNoteAt>& notes) {
  std::vector<std::string> out;
  std::map<std::uint32_t, std::vector<const std::string*>> notesAt;
  for (const TNoteAt& note : notes) notesAt[note.Half].push_back(&note.Line);
  const auto comments = [&](std::uint32_t half) {
    const auto found = notesAt.find(half);
    if (found == notesAt.end()) return;
    for (const std::string* line : found->second) out.push_back(*line);
  };
  const auto used = [&](std::uint32_t half) { return uses[half] != THalfUse::Free; };
  std::uint32_t last = 0;  // one past the last used word
  for (std::uint32_t h = 0; h < uses.size(); ++h) {
    if (used(h)) last = h / 2 + 1;
  }
  const TWord zero{};
  std::uint32_t gapStart = 0;
  bool inGap = false;
  for (std::uint32_t w = 0; w < last; ++w) {
    const bool left = used(2 * w);
    const bool right = used(2 * w + 1);
    if (!left && !right) {
      if (!inGap) {
        gapStart = w;
        inGap = true;
      }
      continue;
    }
    if (inGap) {
      out.push_back("; " + AddressText(static_cast<std::uint16_t>(gapStart)) + ".." +
                    AddressText(static_cast<std::uint16_t>(w - 1)) + " not used");
      for (std::uint32_t g = gapStart; g < w; ++g) out.push_back("$" + WordToHex(zero, false));
      inGap = false;
    }
    const TWord& word = memory[w];
    comments(2 * w);
    if (uses[2 * w] == THalfUse::Data) {
      out.push_back("$" + WordToHex(word, false));
      continue;
    }
    const bool nextIsInstruction = w + 1 < last && uses[2 * w + 2] == THalfUse::Instruction;
    if (!left || (!right && nextIsInstruction)) {
      out.push_back("; " + AddressText(static_cast<std::uint16_t>(w)) + ": " + HalfToText(word, 0) +
                    " | " + HalfToText(word, 1));
      out.push_back("$" + WordToHex(word, false));
      continue;
    }
    out.push_back(HalfToText(word, 0));
    if (right) {
      comments(2 * w + 1);
      out.push_back(HalfToText(word, 1));
    }
  }
  comments(kNotesAtEnd);
  return out;
}

}  // namespace karvel
