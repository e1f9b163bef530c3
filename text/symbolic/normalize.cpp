#include "text/symbolic/normalize.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text/symbolic/expression.h"
#include "text/symbolic/instruction_form.h"

namespace karvel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 5> kDirectives = {".org", ".word", ".wfill", ".align",
                                                         ".set"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Blanks collapsed to one, none before a comma; upper case if asked.
std::string Collapsed(std::string_view text, bool upper) {
  std::string s;
  for (const char c : Trimmed(text)) {
    if (IsBlank(c)) {
      if (s.empty() || s.back() != ' ') s += ' ';
      continue;
    }
    if (c == ',' && !s.empty() && s.back() == ' ') s.pop_back();
    s += upper ? Upper(c) : c;
  }
  return s;
}

// A directive's argument or an address: names as written, hexadecimal digits in upper case
// after "$" or "0x", blanks collapsed and one after a comma.
std::string Argument(std::string_view text) {
  const std::string collapsed = Collapsed(text, false);
  std::string s;
  for (std::size_t k = 0; k < collapsed.size();) {
    const char c = collapsed[k];
    if (c == ',') {
      s += ", ";
      ++k;
      while (k < collapsed.size() && collapsed[k] == ' ') ++k;
      continue;
    }
    if (!IsNameChar(c) && c != '$') {
      s += c;
      ++k;
      continue;
    }
    const bool isNumber = c == '$' || std::isdigit(static_cast<unsigned char>(c));
    bool hex = c == '$';
    s += c;
    ++k;
    if (c == '0' && k < collapsed.size() && (collapsed[k] == 'x' || collapsed[k] == 'X')) {
      hex = true;
      s += 'x';
      ++k;
    }
    while (k < collapsed.size() && IsNameChar(collapsed[k])) {
      s += isNumber && hex ? Upper(collapsed[k]) : collapsed[k];
      ++k;
    }
  }
  if (!s.empty() && s.back() == ' ') s.pop_back();  // a trailing comma's blank
  return s;
}

std::string Directive(std::string_view text) {
  std::size_t n = 1;
  while (n < text.size() && !IsBlank(text[n])) ++n;
  std::string name(text.substr(0, n));
  for (const std::string_view known : kDirectives) {
    if (NameKey(name) == known) name = known;
  }
  const std::string argument = Argument(text.substr(n));
  return argument.empty() ? name : name + " " + argument;
}

std::string Statement(std::string_view text) {
  if (text.front() == '.') return Directive(text);
  // A data word of the notation: "$" and ten hexadecimal digits.
  if (text.size() == 11 && text.front() == '$' &&
      std::all_of(text.begin() + 1, text.end(),
                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
    return Collapsed(text, true);
  const std::optional<TInstructionForm> form = ReadInstructionForm(text);
  // What is no instruction keeps its letters: it may hold a misspelt name.
  if (!form) return Collapsed(text, false);
  if (!form->HasAddress) return Collapsed(text, true);
  std::string suffix;
  for (const char c : text.substr(form->AddressFrom + form->AddressLength)) {
    if (!IsBlank(c)) suffix += Upper(c);
  }
  return Collapsed(text.substr(0, form->AddressFrom), true) +
         Argument(text.substr(form->AddressFrom, form->AddressLength)) + suffix;
}

}  // namespace

std::string NormalizeSymbolicLine(std::string_view line, bool firstLine) {
  std::string result;
  // A byte order mark counts only where the file begins, as the translation reads it; one
  // after blanks moves there, or a second Normalize would take it then.
  if (firstLine) line = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
  if (firstLine && line.starts_with(kByteOrderMark)) {
    result = kByteOrderMark;
    line.remove_prefix(kByteOrderMark.size());
  }
  std::size_t end = line.find_first_of("#;");
  if (end == std::string_view::npos) end = line.size();
  const std::string_view comment = Trimmed(line.substr(end));
  std::string_view code = Trimmed(line.substr(0, end));
  std::string normalized;
  // Labels, as the translation reads them: "name:" before the statement.
  while (true) {
    std::size_t n = 0;
    while (n < code.size() && IsNameChar(code[n])) ++n;
    std::size_t colon = n;
    while (colon < code.size() && IsBlank(code[colon])) ++colon;
    if (n == 0 || colon >= code.size() || code[colon] != ':') break;
    if (!normalized.empty()) normalized += ' ';
    normalized += code.substr(0, n);
    normalized += ':';
    code = Trimmed(code.substr(colon + 1));
  }
  if (!code.empty()) {
    if (!normalized.empty()) normalized += ' ';
    normalized += Statement(code);
  }
  result += normalized;
  if (!comment.empty()) {
    if (!normalized.empty()) result += ' ';
    result += comment;
  }
  return result;
}

std::vector<std::string> NormalizeSymbolic(const std::vector<std::string>& lines) {
  std::vector<std::string> normalized;
  normalized.reserve(lines.size());
  for (const std::string& line : lines)
    normalized.push_back(NormalizeSymbolicLine(line, normalized.empty()));
  return normalized;
}

}  // namespace karvel
