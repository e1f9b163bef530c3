#pragma once

#include <string>

namespace karvel {

// Outcome of a file operation: empty Error means success, else the system's message.
struct TIoStatus {
  std::string Error;
  bool Ok() const { return Error.empty(); }
};

// "Cannot <what> file "<path>": " and the system's reason for the error number.
TIoStatus IoFailure(const char* what, const std::string& path, int error);

}  // namespace karvel
