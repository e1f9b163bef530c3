#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

namespace karvel {

struct TCaseFile;
struct TCaseFileError;
struct TProgramResult;

// One case of the Tests panel as it shows, in UTF-8.
struct TCaseRow {
  std::string Name;  // a hidden case's name is never shown
  std::string Result;
  std::string Points;
  std::string Difference;  // empty for none
  bool Failed = false;
  bool Loadable = false;  // loading a hidden case would show its values
};

// The Tests panel: the case file's title with its file name, a row a case and the total.
struct TTestsView {
  std::string Title;
  std::vector<TCaseRow> Rows;
  std::string Total;
};

// The cases while they run (running), after a stopped run (no result), or with their result.
TTestsView TestsView(const TCaseFile& cases, std::string_view fileName,
                     const TProgramResult* result, bool running, TLanguage language);

// Why a case file cannot be used: "The case file cannot be used:\n" and file:line:column:
// reason, with the file named as given (UTF-8).
std::string FaultyCaseFileText(const TCaseFileError& error, std::string_view fileName,
                               TLanguage language);

}  // namespace karvel
