#include <iostream>
#include <new>

#include "cli/runner.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    return karvel::RunBatch(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "karvel-run: not enough memory\n";
    return karvel::kExitNoMemory;
  }
}
