#include "session/tests_view.h"

#include "grading/case_file.h"
#include "grading/case_view.h"
#include "grading/grade.h"
#include "session/tests_texts.h"
#include "session/text_args.h"

namespace karvel {

TTestsView TestsView(const TCaseFile& cases, std::string_view fileName,
                     const TProgramResult* result, bool running, TLanguage language) {
  TTestsView view;
  view.Title = cases.Title.empty() ? std::string(fileName)
                                   : cases.Title + " (" + std::string(fileName) + ")";
  for (std::size_t k = 0; k < cases.Cases.size(); ++k) {
    const TCase& c = cases.Cases[k];
    const TCaseResult* done =
        result != nullptr && k < result->Cases.size() ? &result->Cases[k] : nullptr;
    TCaseRow row;
    // The student sees a hidden case's name, values and difference nowhere.
    row.Name = c.Hidden ? HiddenCaseName(language) : c.Name;
    row.Loadable = !c.Hidden;
    row.Result = running ? kCaseWaiting(language) : kCaseStopped(language);
    row.Points = std::to_string(c.Points);
    if (done != nullptr) {
      row.Result = done->Passed() ? kCasePassed(language) : kCaseFailed(language);
      row.Points = MessageToUtf8(PointsText(done->Points, c.Points, language), language);
      row.Difference = ShownDifference(ViewCase(c, *done, false, language));
      row.Failed = !done->Passed();
    }
    view.Rows.push_back(std::move(row));
  }
  if (running) {
    view.Total = kTestsRunning(language);
  } else if (result == nullptr) {
    view.Total = kTestsStopped(language);
  } else {
    const std::size_t passed = result->PassedCount();
    view.Total =
        FillText(kTestsTotal(language),
                 {MessageToUtf8(PointsText(result->Points, cases.MaxPoints(), language), language),
                  std::to_string(passed), std::to_string(result->Cases.size() - passed)});
    if (result->TooLarge) view.Total += kTooLargeNote(language);
    if (!result->Failure.empty()) view.Total += "\n" + MessageToUtf8(result->Failure, language);
    view.Total += "\n" + std::string(kDebugHint(language));
  }
  return view;
}

std::string FaultyCaseFileText(const TCaseFileError& error, std::string_view fileName,
                               TLanguage language) {
  TCaseFileError rest = error;
  rest.File.clear();
  return Arg(kFaultyCaseFile(language),
             std::string(fileName) + MessageToUtf8(CaseFileErrorText(rest), language));
}

}  // namespace karvel
