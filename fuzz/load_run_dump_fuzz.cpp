// Any text loads (or fails with the conversion message), runs a bounded while, and its
// dump loads back to the same dump: the dump is a complete record of the machine.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/dump_log.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/notation.h"

namespace {

constexpr std::uint64_t kStepBudget = 3000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karvel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TIAS machine;
  try {
    LoadText(machine, SplitLines(bytes));
  } catch (const TConversionError&) {
    // What the lines before the faulty one set stays; run that.
  }
  std::uint8_t error = 0;
  machine.Run(error, kStepBudget);
  const std::string dump = DumpText(machine);
  if (dump.size() != 17444) std::abort();

  TIAS reloaded;
  if (LoadText(reloaded, SplitLines(dump)) != kLoadComplete) std::abort();
  const std::string again = DumpText(reloaded);
  if (machine.Cell <= kMemorySize) {
    if (again != dump) std::abort();
  } else {
    // A position beyond the end of memory is not a loadable state and comes back as the start.
    if (reloaded.Cell != 0 || reloaded.Half != 0) std::abort();
    if (again.substr(8) != dump.substr(8)) std::abort();
  }
  LogText(machine.History, machine.Cell, machine.Half, machine.AC, machine.MQ);
  return 0;
}
