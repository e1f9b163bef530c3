#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/exit_code.h"

namespace karvel {

// True when the arguments ask for --similar (and not for --help).
bool IsSimilarRun(const std::vector<std::string>& args);
// karvel-run --similar [--report FILE] [--format F] PROGRAM...: the pairs of programs by the
// similarity of what they load, the most similar first, printed in the console's bytes.
TRunExit RunSimilar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    TConsoleEncoding locale = TConsoleEncoding::Cp1251);

std::string SimilarUsageLine();
std::string SimilarHelpText();

}  // namespace karvel
