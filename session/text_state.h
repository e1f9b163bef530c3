#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/placement.h"

namespace karvel {

// A text opened from or saved as a ".ias" file (any letter case) is a symbolic program.
bool IsSymbolicFileName(std::string_view fileName);
// The file Save writes for the name chosen: a symbolic program's name typed without an extension
// gets ".ias"; any other name not a symbolic program's follows the ".txt" rule.
std::string SavedTextName(const std::string& chosen, bool symbolic);

// An editor's text as the session takes it. The notation is Windows-1251, where a character it
// cannot hold becomes "?"; a symbolic program is UTF-8 and holds every character.
struct TTypedText {
  std::vector<std::string> Lines;
  std::size_t FirstUnmappable = 0;  // 1-based; 0 when every character was written
  // With FirstUnmappable, the editor's text as it was, for a symbolic program's file.
  std::string Unicode;
};
// utf8 is the editor's text, its lines parted by LF.
TTypedText TypedText(std::string_view utf8, bool symbolic);
// A line of the text as an editor shows it, UTF-8.
std::string ShownLine(std::string_view line, bool symbolic);

// The program text as the session holds it: its lines (Windows-1251 for the notation, UTF-8 for
// a symbolic program), where each one goes in memory, the file it came from and the text as
// last opened, saved or started with.
class TTextState {
public:
  TTextState() { Place(); }

  const std::vector<std::string>& Lines() const { return lines_; }
  // 1-based; 0 when every character has a Windows-1251 form. Such a text is not written out
  // as the notation.
  std::size_t FirstUnmappableLine() const { return firstUnmappable_; }
  // Typed lines, in the text's encoding; unicode as TTypedText's.
  void SetLines(std::vector<std::string> lines, std::size_t firstUnmappable = 0,
                std::string unicode = {});
  // A symbolic program's places are its translation's.
  const TPlacement& Placement() const { return placement_; }

  // The text read from the named file (empty for a new text), in the encoding of its name.
  void Open(std::vector<std::string> lines, const std::string& fileName);
  // After Open: the file's own lines, where they are not the text read (bytes that were not
  // UTF-8), so that the text counts as changed until it is saved.
  void ReadFrom(std::vector<std::string> fileLines) { saved_ = std::move(fileLines); }
  // The lines a file of the name would hold, in its encoding. Empty with the first line (from
  // 1) that the notation's Windows-1251 cannot write.
  struct TFileLines {
    std::vector<std::string> Lines;
    std::size_t Unmappable = 0;
  };
  TFileLines LinesFor(const std::string& fileName) const;
  // After a Save: the text is now the file's, lines as LinesFor gave them.
  void MarkSaved(const std::string& fileName, std::vector<std::string> lines);
  // By lines, as Save writes them: a final line break changes nothing.
  bool Modified() const { return lines_ != saved_ || firstUnmappable_ != 0; }
  const std::string& FileName() const { return fileName_; }
  // Checked and loaded as its translation, and held as UTF-8, by the file's name.
  bool Symbolic() const { return symbolic_; }

private:
  void Place();

  std::vector<std::string> lines_;
  std::size_t firstUnmappable_ = 0;
  std::string unicode_;
  TPlacement placement_;
  std::vector<std::string> saved_;
  std::string fileName_;
  bool symbolic_ = false;
};

}  // namespace karvel
