#include "text/step_text.h"

#include "text/cycle_view.h"
#include "text/explain.h"

namespace karvel {

std::string StepText(const TStepDetail& step, TLanguage language, bool cycle,
                     const TProgramLabels* labels) {
  if (!cycle) {
    const TExplanation explanation = Explain(step, language, labels);
    return explanation.Sentence + "\n" + explanation.Values + "\n";
  }
  const TCycleView view = CycleView(step, language, labels);
  std::string text = view.FetchTitle + "\n";
  for (const std::string& line : view.Fetch) text += "  " + line + "\n";
  text += view.ExecuteTitle + "\n";
  for (const std::string& line : view.Execute) text += "  " + line + "\n";
  if (!view.Note.empty()) text += "\n" + view.Note + "\n";
  return text;
}

}  // namespace karvel
