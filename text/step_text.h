#pragma once

#include <string>

#include "machine/timeline.h"
#include "text/language.h"

namespace karvel {

struct TProgramLabels;

// The Explain panel's text of a step, as Windows-1251 bytes: its explanation, or its
// instruction cycle with the fetch and execute transfers indented under their titles; with the
// labels of a symbolic program, naming them.
std::string StepText(const TStepDetail& step, TLanguage language, bool cycle,
                     const TProgramLabels* labels = nullptr);

}  // namespace karvel
