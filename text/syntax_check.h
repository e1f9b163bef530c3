#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

// Name of error codes 1..5; empty for any other code.
std::string_view ErrorName(std::uint8_t code);

std::uint8_t CheckCommand(std::string_view normalizedLine);
std::uint8_t CheckLine(std::string_view line);
// The report, Windows-1251 bytes; entries are separated by LF CR.
std::string CheckText(const std::vector<std::string>& lines, bool english);

}  // namespace karvel
