#pragma once

#include <cstdint>

namespace karvel {

// One numbering for the errors of the syntax check (1, 2) and of execution (3, 4, 5), so that
// one name table serves the report and the run-time message alike.
enum TErrorCode : std::uint8_t {
  kNoError = 0,
  kInvalidHexFormat = 1,
  kInvalidCommandFormat = 2,
  kUnknownCommand = 3,
  kAccessViolation = 4,
  kDivisionByZero = 5,
};

}  // namespace karvel
