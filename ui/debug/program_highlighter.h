#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>
#include <string>
#include <vector>

#include "text/highlight.h"
#include "ui/debug/debug_colours.h"

namespace karvel {

// Colours the editor's lines by the core's spans; a faulty line is underlined. It only adds
// formats to the layout, so the text itself, and every file written from it, stays plain.
class TProgramHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

public:
  explicit TProgramHighlighter(QTextDocument* document);

  // Rehighlights the whole text unless the colours are the ones in use.
  void SetColours(const TDebugColours& colours);

protected:
  void highlightBlock(const QString& text) override;

private:
  void MakeFormats(const TDebugColours& colours);

  const TDebugColours* colours_ = nullptr;
  std::array<QTextCharFormat, 6> formats_;  // by TTokenKind
  std::string line_;
  std::vector<TToken> tokens_;
};

// The line as the core reads it, Windows-1251 bytes, one for each character of the line.
void LineBytes(const QString& text, std::string& bytes);

}  // namespace karvel
