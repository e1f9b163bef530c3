#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace karvel {

// Lines end at CR LF, LF or a lone CR; a final line break gives no empty last line.
std::vector<std::string> SplitLines(std::string_view bytes);
// Every line followed by CR LF, the way program texts are saved.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace karvel
