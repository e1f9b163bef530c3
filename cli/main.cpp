#include <iostream>

#include "cli/runner.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return karvel::RunBatch(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
