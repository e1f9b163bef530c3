#include "text/symbolic/word_labels.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "text/hex.h"
#include "text/symbolic/symbolic_highlight.h"
#include "text/symbolic/translate.h"
#include "text/value_format.h"

namespace karvel {

TWordLabels WordLabels(const TSymbolicProgram& program) {
  TWordLabels labels;
  for (const TSymbolicName& name : program.Names) {
    if (!name.IsLabel || name.Value < 0 || name.Value >= kMemorySize) continue;
    std::string& label = labels[static_cast<std::size_t>(name.Value)];
    if (label.empty()) label = name.Name;
  }
  return labels;
}

std::string LabelledAddress(const TWordLabels& labels, std::uint16_t address) {
  if (address >= kMemorySize || labels[address].empty()) return AddressText(address);
  return labels[address] + " (" + AddressText(address) + ")";
}

namespace {

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::optional<TSymbolicName> NameAt(const std::vector<std::string>& lines, std::size_t line,
                                    std::size_t column) {
  if (line >= lines.size()) return std::nullopt;
  const std::string& text = lines[line];
  // The cursor may stand just behind the name, as after typing it.
  if (column >= text.size() || !IsNameChar(text[column])) {
    if (column == 0 || column > text.size() || !IsNameChar(text[column - 1])) return std::nullopt;
    --column;
  }
  std::size_t from = column, to = column;
  while (from > 0 && IsNameChar(text[from - 1])) --from;
  while (to < text.size() && IsNameChar(text[to])) ++to;
  // Inside a comment no name is used.
  if (text.find_first_of("#;") < from) return std::nullopt;
  const TSymbolicProgram program = TranslateSymbolic(lines);
  const TSymbolicName* name = program.FindName(std::string_view(text).substr(from, to - from));
  if (name == nullptr) return std::nullopt;
  return *name;
}

std::string NameTip(const TSymbolicName& name, const std::array<TWord, kMemorySize>& memory) {
  if (!name.IsLabel) return name.Name + " = " + std::to_string(name.Value);
  const auto address = static_cast<std::uint16_t>(name.Value);
  return name.Name + " (" + AddressText(address) +
         ") = " + (address < kMemorySize ? DecimalText(memory[address]) : "?");
}

std::optional<std::size_t> DefinitionLine(const std::vector<std::string>& lines, std::size_t line,
                                          std::size_t column) {
  const std::optional<TSymbolicName> name = NameAt(lines, line, column);
  if (!name || name->Line == 0) return std::nullopt;
  return name->Line - 1;
}

std::vector<TNameSpan> NameSpans(const std::vector<std::string>& lines, std::size_t line,
                                 std::size_t column) {
  std::vector<TNameSpan> spans;
  if (line >= lines.size()) return spans;
  // Names stand where the colours show addresses (labels and the expressions of instructions)
  // and among the arguments of directives, never in mnemonics or comments; elsewhere the cursor
  // needs no translation.
  std::vector<TToken> tokens;
  const auto inName = [&tokens](std::size_t at) {
    return std::any_of(tokens.begin(), tokens.end(), [at](const TToken& token) {
      return (token.Kind == TTokenKind::Address || token.Kind == TTokenKind::DataWord) &&
             at >= token.Start && at < token.Start + token.Length;
    });
  };
  HighlightSymbolicLine(lines[line], tokens);
  if (!inName(column) && (column == 0 || !inName(column - 1))) return spans;
  const std::optional<TSymbolicName> name = NameAt(lines, line, column);
  if (!name) return spans;
  const auto same = [&name](std::string_view text) {
    return text.size() == name->Name.size() &&
           std::equal(text.begin(), text.end(), name->Name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view text = lines[k];
    HighlightSymbolicLine(text, tokens);
    for (const TToken& token : tokens) {
      if (token.Kind != TTokenKind::Address && token.Kind != TTokenKind::DataWord) continue;
      const std::size_t end = token.Start + token.Length;
      for (std::size_t at = token.Start; at < end;) {
        if (!IsNameChar(text[at])) {
          ++at;
          continue;
        }
        std::size_t to = at;
        while (to < end && IsNameChar(text[to])) ++to;
        // A run that starts with a digit is a number ("0x1F", "$00A"'s digits).
        if (std::isdigit(static_cast<unsigned char>(text[at])) == 0 &&
            same(text.substr(at, to - at)))
          spans.push_back({k, at, to - at, false});
        at = to;
      }
    }
  }
  // The first on the line that defines it is the definition: a label or .set name comes
  // before any use on its line.
  const auto definition = std::find_if(
      spans.begin(), spans.end(), [&name](const TNameSpan& s) { return s.Line + 1 == name->Line; });
  if (definition != spans.end()) {
    definition->Definition = true;
    std::rotate(spans.begin(), definition, definition + 1);
  }
  return spans;
}

}  // namespace karvel
