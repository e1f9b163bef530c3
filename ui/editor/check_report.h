#pragma once

#include "ui/dialogs/dialogs.h"

namespace karvel {

struct TCheckReport;

// The syntax report as its box shows it: the headline and every entry, each on its line.
TReport ShownReport(const TCheckReport& report, bool english);

}  // namespace karvel
