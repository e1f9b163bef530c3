#include "session/text_state.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "text/program_format.h"
#include "text/symbolic/translate.h"

namespace karvel {

bool IsSymbolicFileName(std::string_view fileName) {
  return FormatOfFile(fileName) == TProgramFormat::Symbolic;
}

std::string SavedTextName(const std::string& chosen, bool symbolic) {
  if (IsSymbolicFileName(chosen)) return chosen;
  const std::size_t slash = chosen.rfind('/');
  const std::string_view file =
      std::string_view(chosen).substr(slash == std::string::npos ? 0 : slash + 1);
  if (symbolic && !file.empty() && file.find('.') == std::string_view::npos) return chosen + ".ias";
  return ApplyTxtRule(chosen);
}

TTypedText TypedText(std::string_view utf8, bool symbolic) {
  TTypedText text;
  if (symbolic) {
    text.Lines = SplitLines(utf8);
    return text;
  }
  // One conversion of the whole text; the lines are looked at only when a character is lost.
  std::size_t unmappable = 0;
  text.Lines = SplitLines(Utf8ToCp1251(utf8, &unmappable));
  if (unmappable == 0) return text;
  std::size_t number = 0;
  ForEachLine(utf8, [&](std::string_view line) {
    ++number;
    std::size_t inLine = 0;
    Utf8ToCp1251(line, &inLine);
    if (inLine == 0) return true;
    text.FirstUnmappable = number;
    return false;
  });
  text.Unicode = std::string(utf8);
  return text;
}

std::string ShownLine(std::string_view line, bool symbolic) {
  return symbolic ? std::string(line) : Cp1251ToUtf8(line);
}

void TTextState::SetLines(std::vector<std::string> lines, std::size_t firstUnmappable,
                          std::string unicode) {
  lines_ = std::move(lines);
  firstUnmappable_ = firstUnmappable;
  unicode_ = firstUnmappable > 0 ? std::move(unicode) : std::string();
  Place();
}

void TTextState::Open(std::vector<std::string> lines, const std::string& fileName) {
  lines_ = std::move(lines);
  firstUnmappable_ = 0;
  unicode_.clear();
  saved_ = lines_;
  fileName_ = fileName;
  symbolic_ = IsSymbolicFileName(fileName);
  Place();
}

TTextState::TFileLines TTextState::LinesFor(const std::string& fileName) const {
  const bool symbolic = IsSymbolicFileName(fileName);
  // What the notation lost is in the editor's text as it was typed, which a symbolic
  // program's file can hold.
  if (firstUnmappable_ > 0) {
    if (!symbolic || unicode_.empty()) return {{}, firstUnmappable_};
    return {SplitLines(unicode_), 0};
  }
  if (symbolic == symbolic_) return {lines_, 0};
  TFileLines file;
  file.Lines.reserve(lines_.size());
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    if (symbolic) {
      file.Lines.push_back(Cp1251ToUtf8(lines_[k]));
      continue;
    }
    std::size_t unmappable = 0;
    file.Lines.push_back(Utf8ToCp1251(lines_[k], &unmappable));
    if (unmappable > 0) return {{}, k + 1};
  }
  return file;
}

void TTextState::MarkSaved(const std::string& fileName, std::vector<std::string> lines) {
  const bool symbolic = IsSymbolicFileName(fileName);
  const bool replace = symbolic != symbolic_ || firstUnmappable_ != 0;
  symbolic_ = symbolic;
  fileName_ = fileName;
  firstUnmappable_ = 0;
  unicode_.clear();
  if (replace) {
    lines_ = std::move(lines);
    Place();
  }
  saved_ = lines_;
}

void TTextState::Place() {
  if (symbolic_)
    placement_.Assign(TranslateSymbolic(lines_).Places);
  else
    placement_.Place(lines_);
}

}  // namespace karvel
