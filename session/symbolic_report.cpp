#include "session/symbolic_report.h"

#include "text/cp1251.h"
#include "text/symbolic/translate.h"

namespace karvel {

std::string SymbolicReportBox(const TSymbolicProgram& program, TLanguage language) {
  const std::string report = SymbolicReport(program, language);
  std::string shown = report.substr(0, report.find('\n'));
  for (std::size_t k = 0; k < program.Errors.size(); ++k) {
    TSymbolicError error = program.Errors[k];
    error.Text = Cp1251ToUtf8(error.Text);
    shown += (k == 0 ? "\n\n" : "\n") + SymbolicErrorText(error, language);
  }
  return shown;
}

}  // namespace karvel
