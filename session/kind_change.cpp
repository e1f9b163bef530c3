#include "session/kind_change.h"

#include <cstddef>
#include <memory>
#include <string_view>

#include "machine/ias.h"
#include "session/kind_texts.h"
#include "session/text_args.h"
#include "text/hex.h"
#include "text/loader.h"
#include "text/notation.h"
#include "text/placement.h"
#include "text/symbolic/translate.h"
#include "text/syntax_check.h"

namespace karvel {
namespace {

// What the text loads as one kind, or its first error.
struct TKindLoad {
  bool Correct = true;
  std::string Error;
  std::unique_ptr<TIAS> Machine = std::make_unique<TIAS>();
};

TKindLoad AsNotation(const std::vector<std::string>& lines, TLanguage language) {
  TKindLoad load;
  const TCheckReport report = CheckLines(lines);
  if (!report.Correct()) {
    const TCheckEntry& entry = report.Entries.front();
    load.Correct = false;
    load.Error = Arg(kNotNotationLine(language), std::to_string(entry.Line), ErrorName(entry.Code));
    return load;
  }
  LoadProgram(*load.Machine, lines);
  return load;
}

TKindLoad AsSymbolic(const std::vector<std::string>& lines, TLanguage language) {
  TKindLoad load;
  const TSymbolicProgram program = TranslateSymbolic(lines);
  if (!program.Correct()) {
    load.Correct = false;
    load.Error = SymbolicErrorText(program.Errors.front(), language);
    return load;
  }
  LoadProgram(*load.Machine, program.Notation);
  return load;
}

bool SameLoad(const TIAS& a, const TIAS& b) {
  return a.Memory == b.Memory && a.AC == b.AC && a.MQ == b.MQ && a.Cell == b.Cell &&
         a.Half == b.Half;
}

// The first line (from 1) that the notation's loader reads as state items; 0 for none.
std::size_t FirstStateLine(const std::vector<std::string>& notation) {
  for (std::size_t k = 0; k < notation.size(); ++k) {
    const std::string line = NormalizeLine(notation[k]);
    if (!line.starts_with(";@")) continue;
    std::string_view rest = std::string_view(line).substr(1);
    while (!rest.empty() && rest.front() == '@') {
      rest.remove_prefix(1);
      const std::string_view item = rest.substr(0, rest.find('@'));
      rest.remove_prefix(item.size());
      if (ParseStateItem(item)) return k + 1;
    }
  }
  return 0;
}

std::string WordText(const TWord& word) {
  return "$" + WordToHex(word, false);
}

// What the student reads first: a state line, which is what changes meaning between the
// kinds; otherwise the first word, register or start that differs.
std::string Difference(const TIAS& now, const TIAS& then, const std::vector<std::string>& notation,
                       bool toSymbolic, TLanguage language) {
  if (const std::size_t line = FirstStateLine(notation); line > 0)
    return Arg(toSymbolic ? kStateLineBecomesComment(language) : kCommentBecomesStateLine(language),
               std::to_string(line));
  for (std::size_t a = 0; a < now.Memory.size(); ++a)
    if (now.Memory[a] != then.Memory[a])
      return FillText(kWordLoadsOtherwise(language),
                      {AddressText(static_cast<std::uint16_t>(a)), WordText(then.Memory[a]),
                       WordText(now.Memory[a])});
  if (now.AC != then.AC)
    return FillText(kRegisterLoadsOtherwise(language), {"AC", WordText(then.AC), WordText(now.AC)});
  if (now.MQ != then.MQ)
    return FillText(kRegisterLoadsOtherwise(language), {"MQ", WordText(then.MQ), WordText(now.MQ)});
  return Arg(kStartLoadsOtherwise(language), PositionText({then.Cell, then.Half}),
             PositionText({now.Cell, now.Half}));
}

}  // namespace

std::string KindChangeQuestion(const TKindChange& change, TLanguage language) {
  const bool toSymbolic = change.ToSymbolic;
  const std::vector<std::string>& notation = toSymbolic ? change.Lines : change.FileLines;
  const std::vector<std::string>& symbolic = toSymbolic ? change.FileLines : change.Lines;
  const TKindLoad asNotation = AsNotation(notation, language);
  const TKindLoad asSymbolic = AsSymbolic(symbolic, language);
  const TKindLoad& now = toSymbolic ? asNotation : asSymbolic;
  const TKindLoad& then = toSymbolic ? asSymbolic : asNotation;
  // A text that is not correct as it is has no load to keep: a draft goes either way.
  if (!now.Correct) return {};
  if (!then.Correct)
    return Arg(toSymbolic ? kKindChangeNotSymbolic(language) : kKindChangeNotNotation(language),
               then.Error);
  if (SameLoad(*now.Machine, *then.Machine)) return {};
  return Arg(toSymbolic ? kKindChangeToSymbolic(language) : kKindChangeToNotation(language),
             Difference(*now.Machine, *then.Machine, notation, toSymbolic, language));
}

}  // namespace karvel
