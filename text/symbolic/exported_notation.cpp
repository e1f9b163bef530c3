#include "text/symbolic/exported_notation.h"

#include "text/cp1251.h"
#include "text/fill_text.h"

namespace karvel {
namespace {

// A long list names its first lines; the user finds the others by them.
constexpr std::size_t kNamedLines = 10;

}  // namespace

TExportedNotation ExportedNotation(const TSymbolicProgram& program,
                                   const std::vector<std::string>& source) {
  TExportedNotation exported;
  std::vector<TNoteAt> notes;
  std::vector<std::string> waiting;
  const auto place = [&](std::uint32_t half) {
    for (std::string& line : waiting) notes.push_back({std::move(line), half});
    waiting.clear();
  };
  for (std::size_t k = 0; k < source.size(); ++k) {
    const std::string_view line = source[k];
    if (const std::size_t at = line.find_first_of("#;"); at != std::string_view::npos) {
      std::string_view text = line.substr(at + 1);
      text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
      text.remove_suffix(text.size() - (text.find_last_not_of(" \t") + 1));
      if (!text.empty()) {
        std::size_t lost = 0;
        // "; " first, so that no comment becomes a state line.
        waiting.push_back("; " + Utf8ToCp1251(text, &lost));
        if (lost > 0) exported.Replaced.push_back(k + 1);
      }
    }
    if (k < program.Places.size() && program.Places[k].Fill != TFill::None) {
      const TPosition at = program.Places[k].At;
      place(2 * std::uint32_t{at.Cell} + at.Half);
    }
  }
  place(kNotesAtEnd);
  const std::vector<TNoteAt> labels = LabelNotes(program);
  notes.insert(notes.end(), labels.begin(), labels.end());
  exported.Lines = SymbolicNotation(program.Memory, program.Uses, notes);
  return exported;
}

std::string ReplacedCommentsText(const std::vector<std::size_t>& lines, TLanguage language) {
  static constexpr TText kReplaced{
      "Lines whose comments hold characters that cannot be written in the Windows-1251 code "
      "page: %1; each such character was written as \"?\".",
      "Строки, в комментариях которых есть символы, которые нельзя записать в кодировке "
      "Windows-1251: %1; каждый такой символ записан как \"?\".",
      "Linhas cujos comentários contêm caracteres que não podem ser gravados na página de código "
      "Windows-1251: %1; cada um desses caracteres foi gravado como \"?\"."};
  std::string named;
  for (std::size_t k = 0; k < lines.size() && k < kNamedLines; ++k)
    named += (k == 0 ? "" : ", ") + std::to_string(lines[k]);
  if (lines.size() > kNamedLines) named += ", …";
  return FillText(kReplaced(language), {named});
}

}  // namespace karvel
