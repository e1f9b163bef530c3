#pragma once

#include <string>
#include <vector>

#include "text/language.h"

namespace karvel {

// A Save that turns a text of the notation into a symbolic program, or a symbolic program into
// a text of the notation. lines: the text as held now (Windows-1251 for the notation, UTF-8 for
// a symbolic program); fileLines: the same text in the new file's encoding.
struct TKindChange {
  const std::vector<std::string>& Lines;
  const std::vector<std::string>& FileLines;
  bool ToSymbolic = false;
};

// The question to ask before such a Save (UTF-8): the text is not correct as the new kind, or
// loads other memory, registers or start, and the first such difference. Empty when the text
// loads the same either way, or is not correct as the kind it is now.
std::string KindChangeQuestion(const TKindChange& change, TLanguage language);

}  // namespace karvel
