#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <array>
#include <optional>

#include "machine/breakpoints.h"
#include "machine/word.h"
#include "session/debug_colours.h"
#include "text/language.h"
#include "text/live_check.h"

namespace karvel {

class TProgramHighlighter;

// The program editor: plain text with a gutter of line numbers, the position each line fills,
// breakpoint and error marks, kept up to date edit by edit by the core's live check.
class TProgramEditor : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit TProgramEditor(QWidget* parent = nullptr);

  const TLiveText& Live() const { return live_; }
  void SetBreakpoints(const TBreakpoints* breakpoints);
  // The machine's memory, whose words a symbolic program's labels tell when hovered.
  void SetMemory(const std::array<TWord, kMemorySize>* memory) { memory_ = memory; }
  void SetColours(const TDebugColours& colours);
  void SetLanguage(TLanguage language) { language_ = language; }
  // A symbolic program's marks and places come from its translation.
  void SetSymbolic(bool symbolic);
  // The text as it is now is the one in memory; the current line is shown until it changes.
  void MarkLoaded();
  bool UnchangedSinceLoad() const;
  // Highlights the line that filled the position, while the text is unchanged since loading.
  void ShowCurrent(std::optional<TPosition> at);
  // Scrolls the highlighted line into view, if it is not; the cursor stays.
  void FollowCurrent();
  int CursorLine() const;
  // Whether the syntax check reports the line. The empty line behind a final line break is
  // no line of the text, as for Check syntax.
  bool Faulty(std::size_t line) const;
  // The first faulty line after `line`, going round to the top.
  std::optional<std::size_t> NextFaulty(std::size_t line) const;
  // The tooltip of a faulty line: its error and why.
  QString ErrorTip(std::size_t line) const;
  void GoToLine(std::size_t line);
  // In a symbolic program, to the line that defines the label or .set name at the cursor (F12,
  // Ctrl+click); false where no name stands there.
  bool GoToDefinition(const QTextCursor& at);
  // In a symbolic program, what the tooltip tells of the name at the cursor: "sum ($004) = 12".
  std::optional<QString> HoveredName(const QTextCursor& at) const;
  // The gutter's width and what it shows.
  int GutterWidth() const;
  void RepaintGutter();
  QWidget& Gutter() const { return *gutter_; }

signals:
  // A key that would change the text, pressed while the editor is read-only.
  void TypedWhileReadOnly();
  // A click in the gutter beside the line.
  void GutterClicked(int line);
  // After the live check took in an edit.
  void LinesChecked();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  friend class TGutter;
  void TakeEdit(int position, int removed, int added);
  // A block's text as the live check takes it, in the text's encoding.
  void LiveLine(const QString& text, std::string& line) const;
  void PaintGutter(QPaintEvent* event);
  void FitGutter();
  // Tells the highlighter which blocks are in view and has it catch up on them.
  void HighlightInView();
  // In a symbolic program, the definition and uses of the label or .set name at the cursor;
  // in a long text once the cursor rests.
  void CursorMoved();
  void ShowNameUses();
  void ShowSelections();

  QWidget* gutter_;
  TProgramHighlighter* highlighter_;
  TLiveText live_;
  int blocks_ = 1;
  int digits_ = 0;
  const TBreakpoints* breakpoints_ = nullptr;
  const std::array<TWord, kMemorySize>* memory_ = nullptr;
  const TDebugColours* colours_ = &DebugColours(TScheme::Classic);
  TLanguage language_ = TLanguage::English;
  // The document's revision also moves when the highlighter recolours it, so edits are noted.
  bool loaded_ = false;
  bool edited_ = false;
  std::optional<TPosition> current_;
  QList<QTextEdit::ExtraSelection> currentLine_;
  QList<QTextEdit::ExtraSelection> nameUses_;
  QTimer* namesSoon_ = nullptr;
  bool catchingUp_ = false;
};

}  // namespace karvel
