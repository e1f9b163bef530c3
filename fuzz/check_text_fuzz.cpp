// The syntax check never fails on any text, and its verdict agrees with the loader: a text
// without a reported error loads without a conversion failure.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/cp1251.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/notation.h"
#include "text/syntax_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karvel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = SplitLines(bytes);
  const std::string english = CheckText(lines, true);
  const std::string russian = CheckText(lines, false);
  static const std::string kRussianCorrect = Utf8ToCp1251("Текст программы корректен");
  const bool correct = english == "The text of program is correct";
  if (correct != (russian == kRussianCorrect)) std::abort();
  if (correct) {
    TIAS machine;
    try {
      LoadText(machine, lines);
    } catch (const TConversionError&) {
      std::abort();
    }
  }
  return 0;
}
