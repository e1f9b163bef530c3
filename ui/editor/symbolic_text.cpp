#include "ui/editor/symbolic_text.h"

#include "text/symbolic/translate.h"

namespace karvel {

TReport ShownSymbolicReport(const TSymbolicProgram& program, TLanguage language) {
  const std::string report = SymbolicReport(program, language);
  TReport shown{QString::fromUtf8(report.substr(0, report.find('\n'))), {}};
  for (const TSymbolicError& error : program.Errors)
    shown.Entries.append(ShownSymbolicError(error, language));
  return shown;
}

QString ShownSymbolicError(const TSymbolicError& error, TLanguage language) {
  // A symbolic program's lines are UTF-8, and so is what the error quotes of them.
  return QString::fromUtf8(SymbolicErrorText(error, language));
}

}  // namespace karvel
