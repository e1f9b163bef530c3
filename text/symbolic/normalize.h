#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace karvel {

// Normalize for a symbolic program: the code of a line is tidied as the notation's Normalize
// tidies a line (blanks collapsed and trimmed, mnemonics and "M(" in upper case), directives
// in lower case as the course writes them, while label and .set names keep their spelling and
// a comment from "#" or ";" stays as written, one blank after the code. The program translates
// to the same memory, and normalizing again changes nothing.
// firstLine: the file's first, where a byte order mark may stand.
std::string NormalizeSymbolicLine(std::string_view line, bool firstLine = false);
std::vector<std::string> NormalizeSymbolic(const std::vector<std::string>& lines);

}  // namespace karvel
