#include "ui/editor/program_text.h"

#include <QPlainTextEdit>
#include <QScrollBar>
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

QString Shown(const std::string& bytes, bool symbolic) {
  return symbolic ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                  : FromCp1251(bytes);
}

}  // namespace

QString FromCp1251(std::string_view bytes) {
  return QString::fromStdString(Cp1251ToUtf8(bytes));
}

QString FromMessage(std::string_view bytes, TLanguage language) {
  return QString::fromStdString(MessageToUtf8(bytes, language));
}

TTypedText EditorLines(const QPlainTextEdit& editor, bool symbolic) {
  return TypedText(RawText(editor).toStdString(), symbolic);
}

QStringList EditorTextLines(const QPlainTextEdit& editor) {
  QStringList lines = RawText(editor).split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void SetEditorLines(QPlainTextEdit& editor, const std::vector<std::string>& lines, bool symbolic) {
  // One conversion of the whole text takes half the time of one per line; the cursor reads
  // each CR LF as one line break.
  std::string joined = JoinLines(lines);
  // The editor drops the empty line behind a final break, so an empty last line keeps its break.
  if (!lines.empty() && !lines.back().empty()) joined.resize(joined.size() - 2);
  // Through a cursor, so that the editor's own undo can take the replacement back.
  QTextCursor cursor(editor.document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(Shown(joined, symbolic));
}

void StartFresh(QPlainTextEdit& editor) {
  editor.document()->clearUndoRedoStacks();
  editor.setTextCursor(QTextCursor(editor.document()));
  editor.horizontalScrollBar()->setValue(0);
  editor.verticalScrollBar()->setValue(0);
}

void ReplaceChangedLines(QPlainTextEdit& editor, const std::vector<std::string>& before,
                         const std::vector<std::string>& after, bool symbolic) {
  // Every character Windows-1251 holds is one byte there and one UTF-16 unit in the editor,
  // and every line break one character, so the old lines give the positions; UTF-8 lines are
  // measured in the editor's units.
  const auto length = [symbolic](const std::string& line) {
    return symbolic ? static_cast<std::size_t>(Shown(line, true).size()) : line.size();
  };
  std::vector<int> starts;
  starts.reserve(before.size());
  std::size_t position = 0;
  for (const std::string& line : before) {
    starts.push_back(static_cast<int>(position));
    position += length(line) + 1;
  }
  const auto shown = static_cast<std::size_t>(editor.document()->characterCount() - 1);
  // A final line break is the one the lines leave out.
  if (before.size() != after.size() || (position != shown + 1 && position != shown)) {
    SetEditorLines(editor, after, symbolic);
    return;
  }
  // Changing only these lines is much cheaper than replacing every one when few change, and
  // no dearer when all do. From the last line back, so the earlier positions stay.
  QTextCursor cursor(editor.document());
  cursor.beginEditBlock();
  for (std::size_t k = before.size(); k-- > 0;) {
    if (before[k] == after[k]) continue;
    cursor.setPosition(starts[k]);
    cursor.setPosition(starts[k] + static_cast<int>(length(before[k])), QTextCursor::KeepAnchor);
    cursor.insertText(Shown(after[k], symbolic));
  }
  cursor.endEditBlock();
}

}  // namespace karvel
