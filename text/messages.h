#pragma once

#include <cstdint>
#include <string>

namespace karvel {

// User messages shared by the window and the batch runner, as Windows-1251 bytes.
std::string TooLargeMessage(bool english);
std::string SuccessMessage(bool english);
std::string RuntimeErrorMessage(std::uint8_t errorCode, std::uint16_t cell, std::uint8_t half,
                                bool english);
// The run hit the history limit without halting.
std::string HistoryFullMessage(bool english);

}  // namespace karvel
