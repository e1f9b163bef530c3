// The session's memory maps: a ".map" or ".hex" file opened becomes a new notation text of its
// words, loaded, after asking whether to renumber the course's opcode 8 for SUB |M(X)|.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "session/map_texts.h"
#include "session/session.h"
#include "session/text_args.h"
#include "text/fill_text.h"
#include "text/lines.h"
#include "text/program_format.h"

namespace karvel {
namespace {

// Enough to show what is wrong with a file that is no map at all.
constexpr std::size_t kShownMapErrors = 10;

// The headline, a blank line and the first errors, one a line, quoting the file's lines.
std::string ShownMapReport(const TMemoryMap& map, TLanguage language) {
  const std::string report = MapReport(map, language);
  std::string shown = report.substr(0, report.find('\n'));
  const std::size_t count = std::min(map.Errors.size(), kShownMapErrors);
  for (std::size_t k = 0; k < count; ++k) {
    shown += (k == 0 ? "\n\n" : "\n") + MapErrorText(map.Errors[k], language);
  }
  if (map.Errors.size() > count)
    shown += "\n" + Arg(kMoreMapErrors(language), std::to_string(map.Errors.size() - count));
  return shown;
}

}  // namespace

bool IsMapFileName(std::string_view fileName) {
  return FormatOfFile(fileName) == TProgramFormat::Map;
}

std::string MapTextName(const std::string& mapName) {
  return mapName.substr(0, mapName.size() - 4) + ".txt";
}

void TSession::Open(const std::string& name, bool load) {
  if (IsMapFileName(name)) {
    OpenMap(name);
    return;
  }
  Read(name, load);
}

void TSession::OpenMap(const std::string& name) {
  std::string bytes;
  if (const TIoStatus status = files_.Read(name, bytes); !status.Ok()) {
    Box(TBoxKind::Error, status.Error);
    return;
  }
  // A faulty map opens nothing: the text and the machine stay as they were.
  const TMemoryMap map = ReadMemoryMap(SplitLines(bytes));
  if (!map.Correct()) {
    Box(TBoxKind::Warning, ShownMapReport(map, language_));
    return;
  }
  mapName_ = name;
  mapMemory_ = map.Memory;
  TMemoryImage renumbered = map.Memory;
  const std::vector<TPosition> changed = RenumberCourseOpcodes(renumbered);
  if (changed.empty()) {
    TakeMap(false);
    return;
  }
  // The halves as they read renumbered, as karvel-run --course-opcodes lists them.
  const std::string report = RenumberReport(changed, renumbered, language_);
  Ask(TAsked::CourseOpcodes, TAsk::Confirm,
      FillText(kCourseOpcodeQuestion(language_),
               {std::to_string(changed.size()), report.substr(report.find('\n') + 1)}));
}

void TSession::TakeMap(bool renumber) {
  if (renumber) RenumberCourseOpcodes(mapMemory_);
  // A new text, not saved yet, under the map's name as a text file.
  text_.Open({}, MapTextName(mapName_));
  text_.SetLines(MemoryAsNotation(mapMemory_));
  mapMemory_ = {};
  Add(TEffectKind::Text);
  Add(TEffectKind::Title);
  Reloading();
}

}  // namespace karvel
