#pragma once

#include <string>
#include <vector>

#include "machine/timeline.h"
#include "text/language.h"

namespace karvel {

// The register transfers of the IAS fetch and execute cycle for one step, as textbooks draw
// them (PC, MAR, MBR, IBR, IR, AC, MQ), with the values of this run; Windows-1251 bytes.
// Note says where this machine, which reads every instruction from memory when it runs it,
// differs from one that kept the right instruction in IBR; empty when it does not.
struct TCycleView {
  std::string FetchTitle;
  std::vector<std::string> Fetch;
  std::string ExecuteTitle;
  std::vector<std::string> Execute;
  std::string Note;
};

struct TProgramLabels;

// With the labels of a symbolic program, the addresses and instructions they name show them.
TCycleView CycleView(const TStepDetail& step, TLanguage language,
                     const TProgramLabels* labels = nullptr);

}  // namespace karvel
