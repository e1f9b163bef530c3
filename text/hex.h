#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/word.h"

namespace karvel {

// No checks: non-digits give the values of the formula (as "a" gives 42).
std::uint8_t HexDigitValue(char c);
char HexDigitChar(std::uint8_t value);
std::string ByteToHex(std::uint8_t value);
// Reads the first two characters; a missing character counts as "0".
std::uint8_t HexToByte(std::string_view text);
std::string WordToHex(const TWord& word, bool withBlanks);
// text is "$" and ten digits; the "$" is not examined, missing digits count as "0".
void HexToWord(TWord& word, std::string_view text);
bool IsHexItem(std::string_view text, std::uint8_t length);
// "$" and at least three upper-case digits: more for an address beyond a field's twelve bits.
std::string AddressText(std::uint64_t address);

}  // namespace karvel
