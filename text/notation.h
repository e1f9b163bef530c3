#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/word.h"

namespace karvel {

// A bad address window while assembling; what() is the user's message.
class TConversionError : public std::runtime_error {
public:
  explicit TConversionError(const std::string& window);
  const std::string& Window() const { return window_; }

private:
  std::string window_;
};

std::string NormalizeLine(std::string_view line);
// Writes one instruction line (canonical form) into half 0 or 1 of word; the other half stays.
// Throws TConversionError when the "$" is not followed by one to three hexadecimal digits.
void AssembleHalf(TWord& word, std::string_view line, std::uint8_t half);
std::string HalfToText(const TWord& word, std::uint8_t half);
std::string HalfToText(std::uint8_t opcode, std::uint16_t address);
std::string StateItemText(std::uint16_t cell, std::uint8_t half);

}  // namespace karvel
