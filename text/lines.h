#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace karvel {

// Lines end at CR LF, LF or a lone CR; a final line break gives no empty last line.
std::vector<std::string> SplitLines(std::string_view bytes);
// The lines of SplitLines one at a time, without copying them, until visit returns false.
template <class Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c != '\r' && c != '\n') continue;
    if (!visit(bytes.substr(start, at - start))) return;
    if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < bytes.size()) visit(bytes.substr(start));
}
// Every line followed by CR LF, the way program texts are saved.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace karvel
