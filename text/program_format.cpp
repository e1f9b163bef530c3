#include "text/program_format.h"

#include <cctype>
#include <string>

namespace karvel {

std::optional<TProgramFormat> FormatNamed(std::string_view name) {
  if (name == "notation") return TProgramFormat::Notation;
  if (name == "symbolic") return TProgramFormat::Symbolic;
  if (name == "map") return TProgramFormat::Map;
  return std::nullopt;
}

TProgramFormat FormatOfFile(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return TProgramFormat::Notation;
  }
  // In any letter case, as file managers and the window's dialogs treat extensions.
  std::string extension(path.substr(dot));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".ias") return TProgramFormat::Symbolic;
  if (extension == ".map" || extension == ".hex") return TProgramFormat::Map;
  return TProgramFormat::Notation;
}

}  // namespace karvel
