#include "ui/program_text.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "text/cp1251.h"
#include "text/lines.h"

namespace karvel {
namespace {

// toPlainText would turn no-break spaces, which Windows-1251 holds, into blanks.
QString RawText(const QPlainTextEdit& editor) {
  QString text = editor.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace

QString FromCp1251(std::string_view bytes) {
  return QString::fromStdString(Cp1251ToUtf8(bytes));
}

TEditorLines EditorLines(const QPlainTextEdit& editor) {
  const QString text = RawText(editor);
  std::size_t unmappable = 0;
  TEditorLines result;
  result.Lines = SplitLines(Utf8ToCp1251(text.toStdString(), &unmappable));
  if (unmappable > 0) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      std::size_t inLine = 0;
      Utf8ToCp1251(lines[i].toStdString(), &inLine);
      if (inLine > 0) {
        result.FirstUnmappableLine = static_cast<int>(i + 1);
        break;
      }
    }
  }
  return result;
}

QStringList EditorTextLines(const QPlainTextEdit& editor) {
  QStringList lines = RawText(editor).split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void SetEditorLines(QPlainTextEdit& editor, const std::vector<std::string>& lines) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) texts.append(FromCp1251(line));
  // Through a cursor, so that the editor's own undo can take the replacement back.
  QTextCursor cursor(editor.document());
  cursor.select(QTextCursor::Document);
  QString text = texts.join(QLatin1Char('\n'));
  // The editor drops the empty line behind a final break, so an empty last line needs one more.
  if (!texts.isEmpty() && texts.last().isEmpty()) text += QLatin1Char('\n');
  cursor.insertText(text);
}

}  // namespace karvel
