#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/exit_code.h"

namespace karvel {

// True when the arguments ask for --make-autograder (and not for --help).
bool IsAutograderRun(const std::vector<std::string>& args);

// karvel-run --make-autograder gradescope CASES OUT.zip, or prairielearn CASES DIR: the files
// that grader runs, with the case file and this very karvel-run, which needs no library beyond
// the C runtime. Returns the exit code; what it prints is in the console's bytes (locale unless
// --encoding says otherwise).
TRunExit MakeAutograder(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        TConsoleEncoding locale = TConsoleEncoding::Cp1251);

std::string AutograderUsageLine();
std::string AutograderHelpText();

}  // namespace karvel
