#pragma once

#include <string>

#include "text/language.h"

namespace karvel {

// The scripts of the graders. Each names its root folder once, on its first line after the
// comment ("root=/autograder", "root=/grade"), and finds everything from there; the messages it
// writes are in the language given, and --lang passes the language on to karvel-run.
std::string GradescopeSetup();
std::string GradescopeRun(TLanguage language);
std::string PrairieLearnRun(TLanguage language);
// The question's files: info.json with the external grader's options, question.html.
std::string PrairieLearnInfo(const std::string& titleUtf8, const std::string& uuid);
// The editor's file is program.ias for a symbolic program, whose cases name labels, and
// program.txt for the notation: karvel-run reads a program by its extension.
std::string PrairieLearnQuestion(const std::string& titleUtf8, TLanguage language,
                                 bool symbolic = false);

}  // namespace karvel
