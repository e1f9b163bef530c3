// A line the syntax check accepts as an instruction assembles to exactly the instruction it
// names: HalfToText gives the canonical line back, in either half, leaving the other half alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/notation.h"
#include "text/syntax_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karvel;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::string canonical = NormalizeLine(line);
  if (NormalizeLine(canonical) != canonical) std::abort();

  for (std::uint8_t half = 0; half < 2; ++half) {
    TWord word;
    word.Data = {0xA5, 0x5A, 0xC3, 0x3C, 0x96};
    const TWord before = word;
    try {
      AssembleHalf(word, canonical, half);
    } catch (const TConversionError&) {
      if (!(word == before)) std::abort();
      if (CheckCommand(canonical) == 0) std::abort();
      continue;
    }
    if (!(DecodeHalf(word, 1 - half).Opcode == DecodeHalf(before, 1 - half).Opcode &&
          DecodeHalf(word, 1 - half).Address == DecodeHalf(before, 1 - half).Address))
      std::abort();
    if (!canonical.empty() && canonical[0] != ';' && canonical[0] != '$' &&
        CheckCommand(canonical) == 0 && HalfToText(word, half) != canonical)
      std::abort();
  }
  return 0;
}
