#include "text/live_check.h"

#include <algorithm>

#include "machine/ias.h"
#include "text/language.h"
#include "text/syntax_check.h"

namespace karvel {

std::string LineErrorText(TErrorCode code, TLanguage language) {
  static constexpr TText kError{"Error ", "Ошибка ", "Erro "};
  return MessageBytes(kError, language) + std::to_string(code) + ": " +
         std::string(ErrorName(code));
}

void TLiveText::SetLines(std::vector<std::string> lines) {
  lines_.clear();
  codes_.clear();
  errors_ = 0;
  Replace(0, 0, std::move(lines));
}

void TLiveText::Replace(std::size_t first, std::size_t removed, std::vector<std::string> inserted) {
  first = std::min(first, lines_.size());
  removed = std::min(removed, lines_.size() - first);
  const auto codesAt = codes_.begin() + static_cast<std::ptrdiff_t>(first);
  errors_ -= static_cast<std::size_t>(
      std::count_if(codesAt, codesAt + static_cast<std::ptrdiff_t>(removed),
                    [](TErrorCode code) { return code != kNoError; }));

  std::vector<TErrorCode> codes(inserted.size());
  for (std::size_t k = 0; k < inserted.size(); ++k) {
    codes[k] = CheckLine(inserted[k]);
    if (codes[k] != kNoError) ++errors_;
  }
  // Most edits replace one line by one: no line moves then.
  const std::size_t kept = std::min(removed, inserted.size());
  for (std::size_t k = 0; k < kept; ++k) {
    lines_[first + k] = std::move(inserted[k]);
    codes_[first + k] = codes[k];
  }
  const auto lineAt = lines_.begin() + static_cast<std::ptrdiff_t>(first + kept);
  const auto codeAt = codes_.begin() + static_cast<std::ptrdiff_t>(first + kept);
  if (removed > kept) {
    lines_.erase(lineAt, lineAt + static_cast<std::ptrdiff_t>(removed - kept));
    codes_.erase(codeAt, codeAt + static_cast<std::ptrdiff_t>(removed - kept));
  } else {
    lines_.insert(lineAt, std::make_move_iterator(inserted.begin() + kept),
                  std::make_move_iterator(inserted.end()));
    codes_.insert(codeAt, codes.begin() + static_cast<std::ptrdiff_t>(kept), codes.end());
  }
  if (symbolic_) {
    TranslateAll();
  } else {
    placement_.Update(lines_, first);
  }
}

void TLiveText::SetSymbolic(bool symbolic) {
  if (symbolic == symbolic_) return;
  symbolic_ = symbolic;
  symbolicErrors_.clear();
  firstErrorOf_.clear();
  if (symbolic_) {
    TranslateAll();
    return;
  }
  errors_ = 0;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    codes_[k] = CheckLine(lines_[k]);
    if (codes_[k] != kNoError) ++errors_;
  }
  placement_.Place(lines_);
}

void TLiveText::TranslateAll() {
  TSymbolicProgram program = TranslateSymbolic(lines_);
  symbolicErrors_ = std::move(program.Errors);
  firstErrorOf_.assign(lines_.size(), 0);
  std::fill(codes_.begin(), codes_.end(), kNoError);
  errors_ = 0;
  for (std::size_t e = 0; e < symbolicErrors_.size(); ++e) {
    const std::size_t line = symbolicErrors_[e].Line - 1;
    if (firstErrorOf_[line] != 0) continue;
    firstErrorOf_[line] = static_cast<std::uint32_t>(e + 1);
    codes_[line] = kInvalidCommandFormat;
    ++errors_;
  }
  placement_.Assign(program.Places);
}

const TSymbolicError* TLiveText::SymbolicError(std::size_t line) const {
  if (!symbolic_ || line >= firstErrorOf_.size() || firstErrorOf_[line] == 0) return nullptr;
  return &symbolicErrors_[firstErrorOf_[line] - 1];
}

std::optional<std::size_t> TLiveText::NextError(std::size_t line) const {
  if (errors_ == 0) return std::nullopt;
  const std::size_t n = lines_.size();
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t k = (line + step) % n;
    if (codes_[k] != kNoError) return k;
  }
  return std::nullopt;
}

bool TLiveText::Faulty(std::size_t line) const {
  if (line >= lines_.size() || codes_[line] == kNoError) return false;
  return line + 1 < lines_.size() || !lines_[line].empty();
}

std::optional<std::size_t> TLiveText::NextFaulty(std::size_t line) const {
  // Only the empty last line can have a code and be no faulty line: one more look passes it.
  std::optional<std::size_t> next = NextError(line);
  if (next && !Faulty(*next)) next = NextError(*next);
  if (next && !Faulty(*next)) return std::nullopt;
  return next;
}

}  // namespace karvel
