#pragma once

#include <string>

#include "machine/timeline.h"
#include "text/language.h"

namespace karvel {

// A step in plain words, as Windows-1251 bytes: the sentence with its numbers in signed
// decimal, and the words it read and wrote in hexadecimal.
struct TExplanation {
  std::string Sentence;  // "ADD M($005): AC = 7 + 5 = 12"
  std::string Values;    // "M($005) = $0000000005; AC: $0000000007 -> $000000000C"
};

struct TProgramLabels;

// With the labels of a symbolic program, the words and addresses they name show them:
// "ADD M(sum): AC = 7 + 5 = 12", "next loop ($004:L)".
TExplanation Explain(const TStepDetail& step, TLanguage language,
                     const TProgramLabels* labels = nullptr);

}  // namespace karvel
