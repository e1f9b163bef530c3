#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace karvel {

enum class TTokenKind : std::uint8_t {
  Mnemonic,   // the text of an instruction around its address
  Address,    // "$" and three digits in an instruction
  DataWord,   // a whole data line
  StateItem,  // "@" and one item of a state line that the loader applies
  Comment,    // a comment, the ";" of a state line, an empty state item
  Error,      // a line the syntax check rejects, or a state item the loader ignores
};

// Offsets are bytes of the line as typed, which are characters of a Windows-1251 text.
struct TToken {
  std::uint32_t Start = 0;
  std::uint32_t Length = 0;
  TTokenKind Kind = TTokenKind::Comment;

  friend bool operator==(const TToken&, const TToken&) = default;
};

// The spans of one line in order; blanks at either end belong to none. Reuses tokens'
// storage, so highlighting a long text allocates once.
void HighlightLine(std::string_view line, std::vector<TToken>& tokens);
std::vector<TToken> HighlightLine(std::string_view line);

}  // namespace karvel
