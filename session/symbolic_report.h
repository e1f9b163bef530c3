#pragma once

#include <string>

#include "text/language.h"

namespace karvel {

struct TSymbolicProgram;

// A faulty symbolic program's box: the headline, a blank line and one error a line.
std::string SymbolicReportBox(const TSymbolicProgram& program, TLanguage language);

}  // namespace karvel
