#include "text/highlight.h"

#include "machine/ias.h"
#include "text/loader.h"
#include "text/syntax_check.h"

namespace karvel {
namespace {

constexpr char kBlank = ' ';

void Add(std::vector<TToken>& tokens, std::size_t start, std::size_t length, TTokenKind kind) {
  if (length == 0) return;
  tokens.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), kind});
}

// Items run from one "@" to the next, as the loader reads them.
void HighlightStateLine(std::string_view line, std::size_t first, std::vector<TToken>& tokens) {
  Add(tokens, first, 1, TTokenKind::Comment);
  std::size_t at = first + 1;
  while (at < line.size() && line[at] == '@') {
    const std::size_t next = line.find('@', at + 1);
    const std::size_t end = next == std::string_view::npos ? line.size() : next;
    const std::string_view item = line.substr(at + 1, end - at - 1);
    const TTokenKind kind = item.empty()           ? TTokenKind::Comment
                            : ParseStateItem(item) ? TTokenKind::StateItem
                                                   : TTokenKind::Error;
    Add(tokens, at, end - at, kind);
    at = end;
  }
}

}  // namespace

void HighlightLine(std::string_view line, std::vector<TToken>& tokens) {
  tokens.clear();
  const std::size_t first = line.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return;
  line = line.substr(0, line.find_last_not_of(kBlank) + 1);
  const std::size_t size = line.size() - first;
  switch (line[first]) {
    case ';':
      if (size > 1 && line[first + 1] == '@') {
        HighlightStateLine(line, first, tokens);
      } else {
        Add(tokens, first, size, TTokenKind::Comment);
      }
      return;
    case '$':
      Add(tokens, first, size,
          CheckLine(line) == kNoError ? TTokenKind::DataWord : TTokenKind::Error);
      return;
    default: break;
  }
  if (CheckLine(line) != kNoError) {
    Add(tokens, first, size, TTokenKind::Error);
    return;
  }
  // A correct instruction has its "$" and three digits in one piece, blanks only elsewhere.
  const std::size_t dollar = line.find('$');
  if (dollar == std::string_view::npos) {
    Add(tokens, first, size, TTokenKind::Mnemonic);
    return;
  }
  Add(tokens, first, dollar - first, TTokenKind::Mnemonic);
  Add(tokens, dollar, 4, TTokenKind::Address);
  Add(tokens, dollar + 4, line.size() - dollar - 4, TTokenKind::Mnemonic);
}

std::vector<TToken> HighlightLine(std::string_view line) {
  std::vector<TToken> tokens;
  HighlightLine(line, tokens);
  return tokens;
}

}  // namespace karvel
