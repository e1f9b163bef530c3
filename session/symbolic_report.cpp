#include "session/symbolic_report.h"

#include "text/symbolic/translate.h"

namespace karvel {

std::string SymbolicReportBox(const TSymbolicProgram& program, TLanguage language) {
  std::string shown = SymbolicReport(program, language);
  if (const std::size_t end = shown.find('\n'); end != std::string::npos) shown.insert(end, "\n");
  return shown;
}

}  // namespace karvel
