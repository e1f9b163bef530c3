#pragma once

#include <QFont>
#include <QStringList>

class QPrinter;

namespace karvel {

// Prints one line per printed line, starting a new page when one is full. An empty list
// starts and ends the job without lines. False when the printer could not be started.
bool PrintLines(QPrinter& printer, const QStringList& lines, const QFont& font);

}  // namespace karvel
