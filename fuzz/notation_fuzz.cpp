// NormalizeLine gives the canonical form the rules describe, and a second time changes nothing.
// CheckCommand judges it by the rules. A line it accepts assembles to exactly the instruction
// it names: HalfToText gives the canonical line back, in either half, leaving the other half
// alone. A line that fails to assemble names its address window and changes no bit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/reference.h"
#include "text/notation.h"
#include "text/syntax_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karvel;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::string canonical = NormalizeLine(line);
  if (canonical != reference::NormalizeLine(line)) std::abort();
  if (NormalizeLine(canonical) != canonical) std::abort();
  const std::uint8_t check = CheckCommand(canonical);
  if (check != reference::CheckCommand(canonical)) std::abort();

  for (std::uint8_t half = 0; half < 2; ++half) {
    TWord word;
    word.Data = {0xA5, 0x5A, 0xC3, 0x3C, 0x96};
    const TWord before = word;
    try {
      AssembleHalf(word, canonical, half);
    } catch (const TConversionError& e) {
      if (!(word == before) || check == kNoError) std::abort();
      if (e.Window() != canonical.substr(canonical.find('$'), 4)) std::abort();
      continue;
    }
    const THalfCode other = DecodeHalf(word, 1 - half);
    const THalfCode otherBefore = DecodeHalf(before, 1 - half);
    if (other.Opcode != otherBefore.Opcode || other.Address != otherBefore.Address) std::abort();
    if (check == kNoError && HalfToText(word, half) != canonical) std::abort();
  }
  return 0;
}
