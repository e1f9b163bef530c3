// The session's part of Run tests: the commands while the cases run, and a case of the last
// case file put into the machine with its values, ready to step, as the grader puts it in.
#include "grading/case_file.h"
#include "grading/grade.h"
#include "session/session.h"
#include "session/symbolic_report.h"
#include "session/text_args.h"
#include "session/workspace_texts.h"
#include "text/hex.h"
#include "text/loader.h"
#include "text/placement.h"
#include "text/result_messages.h"
#include "text/symbolic/translate.h"
#include "text/value_format.h"

namespace karvel {
namespace {

// "M($00A) = 47, AC = 5, start at $004:L", in the forms the case file wrote them.
std::string CaseSetText(const TCaseSet& set, TLanguage language) {
  std::vector<std::string> items;
  for (const TCellValue& cell : set.Cells)
    items.push_back("M(" + AddressText(cell.Cell) + ") = " + ValueText(cell.Value, cell.Form));
  if (set.AC) items.push_back("AC = " + ValueText(set.AC->Value, set.AC->Form));
  if (set.MQ) items.push_back("MQ = " + ValueText(set.MQ->Value, set.MQ->Form));
  if (set.Cell) items.push_back(Arg(kCaseStartsAt(language), PositionText({*set.Cell, set.Half})));
  if (items.empty()) return std::string(kCaseSetsNothing(language));
  std::string text = items.front();
  for (std::size_t k = 1; k < items.size(); ++k) text += ", " + items[k];
  return text;
}

}  // namespace

void TSession::Testing(bool on) {
  if (on == testing_ || (on && Running())) return;
  testing_ = on;
  if (on)
    Add(TEffectKind::Commands);
  else
    UpdateCommands();
}

void TSession::LoadCase(std::int64_t index) {
  if (Running() || testing_ || cases_ == nullptr || index < 0 ||
      static_cast<std::size_t>(index) >= cases_->Cases.size())
    return;
  const TCase* chosen = &cases_->Cases[static_cast<std::size_t>(index)];
  // Its values would show in the machine.
  if (chosen->Hidden) return;
  // A symbolic program loads its notation, and the case's labels name its cells; a label it
  // lacks puts nothing in (the panel shows that the case fails for it).
  TSymbolicProgram program;
  TCase resolved;
  if (text_.Symbolic()) {
    program = TranslateSymbolic(text_.Lines());
    if (!program.Correct()) {
      Box(TBoxKind::Warning, SymbolicReportBox(program, language_));
      return;
    }
    if (!ResolveCase(*chosen, &program, resolved)) chosen = &resolved;
  }
  labels_ =
      text_.Symbolic() ? std::make_shared<const TProgramLabels>(ProgramLabels(program)) : nullptr;
  const TLoadOutcome load =
      LoadProgram(machine_, text_.Symbolic() ? program.Notation : text_.Lines());
  if (load.Result != kLoadConversionFailure) ApplySet(machine_, chosen->Set);
  Tell(LoadMessage(load, language_));
  ShowState();
  UpdateCommands();
  SetStatus(Arg(kCaseLoaded(language_), chosen->Name, CaseSetText(chosen->Set, language_)));
}

}  // namespace karvel
