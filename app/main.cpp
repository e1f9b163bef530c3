#include "ui/main/start_options.h"

int main(int argc, char* argv[]) {
  return karvel::RunKarvel(argc, argv);
}
