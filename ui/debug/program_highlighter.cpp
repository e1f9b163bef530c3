#include "ui/debug/program_highlighter.h"

#include "text/cp1251.h"

namespace karvel {

void LineBytes(const QString& text, std::string& bytes) {
  bytes.resize(static_cast<std::size_t>(text.size()));
  // Most lines are ASCII: those need no conversion.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit >= 0x80) {
      bytes = Utf8ToCp1251(text.toStdString());
      return;
    }
    bytes[static_cast<std::size_t>(i)] = static_cast<char>(unit);
  }
}

TProgramHighlighter::TProgramHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  colours_ = &DebugColours(TScheme::Classic);
  MakeFormats(*colours_);
}

void TProgramHighlighter::MakeFormats(const TDebugColours& colours) {
  formats_[static_cast<int>(TTokenKind::Mnemonic)].setForeground(colours.Mnemonic);
  formats_[static_cast<int>(TTokenKind::Address)].setForeground(colours.Address);
  formats_[static_cast<int>(TTokenKind::DataWord)].setForeground(colours.DataWord);
  formats_[static_cast<int>(TTokenKind::StateItem)].setForeground(colours.StateItem);
  formats_[static_cast<int>(TTokenKind::Comment)].setForeground(colours.Comment);
  QTextCharFormat& error = formats_[static_cast<int>(TTokenKind::Error)];
  error.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  error.setUnderlineColor(colours.ErrorMark);
}

void TProgramHighlighter::SetColours(const TDebugColours& colours) {
  if (&colours == colours_) return;
  colours_ = &colours;
  MakeFormats(colours);
  rehighlight();
}

void TProgramHighlighter::highlightBlock(const QString& text) {
  LineBytes(text, line_);
  HighlightLine(line_, tokens_);
  for (const TToken& token : tokens_) {
    setFormat(static_cast<int>(token.Start), static_cast<int>(token.Length),
              formats_[static_cast<int>(token.Kind)]);
  }
}

}  // namespace karvel
