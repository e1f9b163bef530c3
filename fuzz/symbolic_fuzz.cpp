// The symbolic translation never fails on any text. A program without errors gives notation,
// with or without its comments, that passes the syntax check and loads into exactly the memory
// the translation says; a program with errors gives no notation, and every error points into
// the text. Normalize changes nothing on a second pass, and a correct program normalized fills
// the same memory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "machine/ias.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/symbolic/exported_notation.h"
#include "text/symbolic/normalize.h"
#include "text/symbolic/translate.h"
#include "text/syntax_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karvel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Any bytes read as a file read become UTF-8, with the first line that was not told.
  const TSymbolicSource source = SymbolicSource(std::string(bytes));
  if (!IsUtf8(source.Text) || (source.ForeignLine == 0) != IsUtf8(bytes)) std::abort();
  if (source.ForeignLine > SplitLines(bytes).size()) std::abort();
  const auto lines = SplitLines(bytes);
  const TSymbolicProgram program = TranslateSymbolic(lines);
  for (const TSymbolicError& e : program.Errors) {
    if (e.Line < 1 || e.Line > lines.size() || e.Column < 1) std::abort();
    if (e.Column > lines[e.Line - 1].size() + 1) std::abort();
    for (TLanguage language : {TLanguage::English, TLanguage::Russian, TLanguage::Portuguese}) {
      if (SymbolicErrorText(e, language).empty()) std::abort();
    }
  }
  const std::vector<std::string> normalized = NormalizeSymbolic(lines);
  if (NormalizeSymbolic(normalized) != normalized) std::abort();
  if (!program.Correct()) {
    if (!program.Notation.empty()) std::abort();
    return 0;
  }
  const TSymbolicProgram tidy = TranslateSymbolic(normalized);
  if (!tidy.Correct() || tidy.Memory != program.Memory) std::abort();
  const TExportedNotation exported = ExportedNotation(program, lines);
  for (const std::size_t line : exported.Replaced) {
    if (line < 1 || line > lines.size()) std::abort();
  }
  for (const auto* notation : {&program.Notation, &exported.Lines}) {
    if (!CheckLines(*notation).Correct()) std::abort();
    static TIAS machine;
    if (LoadProgram(machine, *notation).Result != kLoadComplete) std::abort();
    if (machine.Memory != program.Memory || machine.Cell != 0 || machine.Half != 0) std::abort();
    if (machine.AC != TWord{} || machine.MQ != TWord{}) std::abort();
  }
  return 0;
}
