#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/error_code.h"
#include "text/language.h"
#include "text/placement.h"
#include "text/symbolic/translate.h"

namespace karvel {

// The tooltip of a faulty line: "Error 2: INVALID_COMMAND_FORMAT", Windows-1251 bytes.
std::string LineErrorText(TErrorCode code, TLanguage language);

// The editor's lines with the syntax check code of each and their placement, kept up to date
// edit by edit: an edit checks only the lines it brings and places the text from there on.
class TLiveText {
public:
  void SetLines(std::vector<std::string> lines);
  // Replaces `removed` lines from `first` by `inserted`. A keystroke inside line k is
  // Replace(k, 1, {the new line}); a line break typed in it is Replace(k, 1, {two lines}).
  // A range past the end is cut to the lines that are there.
  void Replace(std::size_t first, std::size_t removed, std::vector<std::string> inserted);

  const std::vector<std::string>& Lines() const { return lines_; }
  std::size_t Size() const { return lines_.size(); }
  // CheckLine of the line: 0, 1 or 2.
  TErrorCode ErrorCode(std::size_t line) const { return codes_[line]; }
  std::size_t ErrorCount() const { return errors_; }
  // The first faulty line after `line`, going round to the top; nothing when none is faulty.
  std::optional<std::size_t> NextError(std::size_t line) const;
  // A line with an error, the empty line after the last line break being none: the text has
  // no such line, as the syntax check reads it.
  bool Faulty(std::size_t line) const;
  // The faulty line that Next error goes to after `line`, going round to the top.
  std::optional<std::size_t> NextFaulty(std::size_t line) const;
  const TPlacement& Placement() const { return placement_; }

  // A symbolic program is translated whole after every edit, which takes well under a
  // millisecond for a thousand lines: a line with an error has code 2, and the placement is
  // the translation's.
  void SetSymbolic(bool symbolic);
  bool Symbolic() const { return symbolic_; }
  // The first error on a line of a symbolic program; nothing on a correct line.
  const TSymbolicError* SymbolicError(std::size_t line) const;

private:
  void TranslateAll();

  std::vector<std::string> lines_;
  std::vector<TErrorCode> codes_;
  std::size_t errors_ = 0;
  TPlacement placement_;
  bool symbolic_ = false;
  std::vector<TSymbolicError> symbolicErrors_;
  std::vector<std::uint32_t> firstErrorOf_;  // per line: 1 + the index of its first error, or 0
};

}  // namespace karvel
