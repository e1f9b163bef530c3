#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"

namespace karvel::testing {

using TArgs = std::vector<std::string>;

// What one run of the batch runner gave.
struct TResult {
  int code = -1;
  std::string out;
  std::string err;
};

inline std::string Data(const std::string& name) {
  return std::string(KARVEL_RUN_DATA "/") + name;
}

inline TResult Batch(const TArgs& args) {
  std::ostringstream out, err;
  const int code = RunBatch(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace karvel::testing
