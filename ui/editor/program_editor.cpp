#include "ui/editor/program_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include "text/line_reason.h"
#include "text/symbolic/word_labels.h"
#include "ui/editor/program_highlighter.h"
#include "ui/editor/program_text.h"
#include "ui/editor/symbolic_text.h"
#include "ui/look/palette.h"

namespace karvel {

// The gutter paints and takes clicks for its editor.
class TGutter : public QWidget {
public:
  explicit TGutter(TProgramEditor& editor) : QWidget(&editor), editor_(editor) {}

protected:
  void paintEvent(QPaintEvent* event) override { editor_.PaintGutter(event); }
  void mousePressEvent(QMouseEvent* event) override {
    const QTextCursor cursor =
        editor_.cursorForPosition(QPoint(0, event->position().toPoint().y()));
    emit editor_.GutterClicked(cursor.blockNumber());
  }

private:
  TProgramEditor& editor_;
};

namespace {

constexpr int kMarkWidth = 10;
constexpr int kPlaceChars = 6;  // "$00A:L"
// Marking a name's uses translates the whole text: a long one waits until the cursor rests.
constexpr int kNamesAtOnceLines = 5000;
constexpr int kNamesDelayMs = 150;

}  // namespace

TProgramEditor::TProgramEditor(QWidget* parent)
    : QPlainTextEdit(parent),
      gutter_(new TGutter(*this)),
      highlighter_(new TProgramHighlighter(document())) {
  gutter_->setObjectName("TextREGutter");
  live_.SetLines({std::string()});
  connect(document(), &QTextDocument::contentsChange, this, &TProgramEditor::TakeEdit);
  namesSoon_ = new QTimer(this);
  namesSoon_->setSingleShot(true);
  namesSoon_->setInterval(kNamesDelayMs);
  connect(namesSoon_, &QTimer::timeout, this, &TProgramEditor::ShowNameUses);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TProgramEditor::CursorMoved);
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    HighlightInView();
    if (dy != 0)
      gutter_->scroll(0, dy);
    else
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  });
  FitGutter();
}

void TProgramEditor::SetBreakpoints(const TBreakpoints* breakpoints) {
  breakpoints_ = breakpoints;
}

void TProgramEditor::SetSymbolic(bool symbolic) {
  if (symbolic == live_.Symbolic()) return;
  live_.SetSymbolic(symbolic);
  // Its lines are read again in the text's encoding.
  std::vector<std::string> lines(static_cast<std::size_t>(document()->blockCount()));
  QTextBlock block = document()->firstBlock();
  for (std::string& line : lines) {
    LiveLine(block.text(), line);
    block = block.next();
  }
  live_.SetLines(std::move(lines));
  highlighter_->SetSymbolic(symbolic);
  gutter_->update();
  ShowNameUses();
  emit LinesChecked();
}

void TProgramEditor::SetColours(const TDebugColours& colours) {
  colours_ = &colours;
  highlighter_->SetColours(colours);
  ShowCurrent(current_);
  ShowNameUses();
  gutter_->update();
}

void TProgramEditor::MarkLoaded() {
  loaded_ = true;
  edited_ = false;
}

bool TProgramEditor::UnchangedSinceLoad() const {
  return loaded_ && !edited_;
}

void TProgramEditor::ShowCurrent(std::optional<TPosition> at) {
  current_ = at;
  currentLine_.clear();
  std::optional<std::size_t> line;
  if (at && UnchangedSinceLoad()) line = live_.Placement().LineOf(*at);
  if (line) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document()->findBlockByNumber(static_cast<int>(*line)));
    selection.format.setBackground(Colour(colours_->CurrentLine));
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    currentLine_.append(selection);
  }
  ShowSelections();
}

void TProgramEditor::CursorMoved() {
  if (!live_.Symbolic() || document()->blockCount() <= kNamesAtOnceLines) {
    ShowNameUses();
    return;
  }
  // The marks of the place left go at once.
  if (!nameUses_.isEmpty()) {
    nameUses_.clear();
    ShowSelections();
  }
  namesSoon_->start();
}

void TProgramEditor::ShowNameUses() {
  const bool had = !nameUses_.isEmpty();
  nameUses_.clear();
  if (live_.Symbolic()) {
    const QTextCursor at = textCursor();
    // As for hovering: Windows-1251 lines have a byte for each of the editor's characters.
    for (const TNameSpan& span :
         NameSpans(EditorLines(*this).Lines, static_cast<std::size_t>(at.blockNumber()),
                   static_cast<std::size_t>(at.positionInBlock()))) {
      const QTextBlock block = document()->findBlockByNumber(static_cast<int>(span.Line));
      QTextEdit::ExtraSelection selection;
      selection.cursor = QTextCursor(block);
      selection.cursor.setPosition(block.position() + static_cast<int>(span.Start));
      selection.cursor.setPosition(block.position() + static_cast<int>(span.Start + span.Length),
                                   QTextCursor::KeepAnchor);
      selection.format.setBackground(Colour(colours_->NameUse));
      nameUses_.append(selection);
    }
  }
  if (had || !nameUses_.isEmpty()) ShowSelections();
}

void TProgramEditor::ShowSelections() {
  // The uses of a name stand out on the current line too.
  setExtraSelections(currentLine_ + nameUses_);
}

void TProgramEditor::FollowCurrent() {
  if (!current_ || !UnchangedSinceLoad()) return;
  const std::optional<std::size_t> line = live_.Placement().LineOf(*current_);
  if (!line) return;
  // Without wrapping, the scroll bar counts lines.
  QScrollBar& bar = *verticalScrollBar();
  const int shown = std::max(1, viewport()->height() / std::max(1, fontMetrics().height()));
  const int at = static_cast<int>(*line);
  if (at < bar.value() || at >= bar.value() + shown) bar.setValue(at - shown / 2);
}

void TProgramEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier &&
      GoToDefinition(textCursor()))
    return;
  if (isReadOnly()) {
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int key = event->key();
    if (typed || key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Return ||
        key == Qt::Key_Enter || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut))
      emit TypedWhileReadOnly();
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TProgramEditor::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier))
    GoToDefinition(cursorForPosition(event->position().toPoint()));
}

std::optional<QString> TProgramEditor::HoveredName(const QTextCursor& at) const {
  if (!live_.Symbolic() || memory_ == nullptr) return std::nullopt;
  // Windows-1251 lines have a byte for each of the editor's characters, as the cursor counts.
  const auto name = NameAt(EditorLines(*this).Lines, static_cast<std::size_t>(at.blockNumber()),
                           static_cast<std::size_t>(at.positionInBlock()));
  if (!name) return std::nullopt;
  return QString::fromStdString(NameTip(*name, *memory_));
}

bool TProgramEditor::GoToDefinition(const QTextCursor& at) {
  if (!live_.Symbolic()) return false;
  const auto line =
      DefinitionLine(EditorLines(*this).Lines, static_cast<std::size_t>(at.blockNumber()),
                     static_cast<std::size_t>(at.positionInBlock()));
  if (!line) return false;
  GoToLine(*line);
  return true;
}

QString TProgramEditor::ErrorTip(std::size_t line) const {
  // The error's name, as the report gives it, and why.
  return FromMessage(LineErrorText(live_.ErrorCode(line), language_) + "\n" +
                         LineErrorReason(live_.Lines()[line], language_),
                     language_);
}

int TProgramEditor::CursorLine() const {
  return textCursor().blockNumber();
}

bool TProgramEditor::Faulty(std::size_t line) const {
  return live_.Faulty(line);
}

std::optional<std::size_t> TProgramEditor::NextFaulty(std::size_t line) const {
  return live_.NextFaulty(line);
}

void TProgramEditor::GoToLine(std::size_t line) {
  const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line));
  if (!block.isValid()) return;
  setTextCursor(QTextCursor(block));
  centerCursor();
  setFocus();
}

void TProgramEditor::TakeEdit(int position, int removed, int added) {
  if (removed > 0 || added > 0) edited_ = true;
  QTextDocument& text = *document();
  const int first = text.findBlock(position).blockNumber();
  QTextBlock end = text.findBlock(position + added);
  if (!end.isValid()) end = text.lastBlock();
  const int count = text.blockCount();
  const int inserted = end.blockNumber() - first + 1;
  const int replaced = inserted - (count - blocks_);
  blocks_ = count;
  std::vector<std::string> lines(static_cast<std::size_t>(inserted));
  QTextBlock block = text.findBlockByNumber(first);
  for (std::string& line : lines) {
    LiveLine(block.text(), line);
    block = block.next();
  }
  live_.Replace(static_cast<std::size_t>(first), static_cast<std::size_t>(std::max(replaced, 0)),
                std::move(lines));
  highlighter_->TakeChange(text.findBlockByNumber(first), inserted);
  FitGutter();
  gutter_->update();
  emit LinesChecked();
}

void TProgramEditor::LiveLine(const QString& text, std::string& line) const {
  // The session's lines: a symbolic program's error columns count its UTF-8 characters.
  if (live_.Symbolic())
    line = text.toStdString();
  else
    LineBytes(text, line);
}

void TProgramEditor::HighlightInView() {
  if (catchingUp_) return;
  catchingUp_ = true;
  const QTextBlock first = firstVisibleBlock();
  const int count = viewport()->height() / std::max(1, fontMetrics().height()) + 2;
  highlighter_->SetWindow(first.blockNumber(), first.blockNumber() + count);
  highlighter_->CatchUp(first, count);
  catchingUp_ = false;
}

int TProgramEditor::GutterWidth() const {
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
  return kMarkWidth + digit * (digits_ + 1 + kPlaceChars) + 4;
}

void TProgramEditor::FitGutter() {
  digits_ = static_cast<int>(QString::number(blocks_).size());
  // The width follows the number of lines and the font.
  if (GutterWidth() != viewportMargins().left()) setViewportMargins(GutterWidth(), 0, 0, 0);
  const QRect inside = contentsRect();
  gutter_->setGeometry(inside.left(), inside.top(), GutterWidth(), inside.height());
}

void TProgramEditor::RepaintGutter() {
  gutter_->update();
}

void TProgramEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  FitGutter();
  HighlightInView();
}

bool TProgramEditor::event(QEvent* event) {
  if (event->type() == QEvent::FontChange) FitGutter();
  if (event->type() != QEvent::ToolTip) return QPlainTextEdit::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QPoint at = viewport()->mapFromGlobal(help->globalPos());
  const auto line = static_cast<std::size_t>(cursorForPosition(at).blockNumber());
  if (const TSymbolicError* error = live_.SymbolicError(line)) {
    QToolTip::showText(help->globalPos(), ShownSymbolicError(*error, language_));
  } else if (Faulty(line)) {
    QToolTip::showText(help->globalPos(), ErrorTip(line));
  } else if (const auto name = HoveredName(cursorForPosition(at))) {
    QToolTip::showText(help->globalPos(), *name);
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void TProgramEditor::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), Colour(colours_->GutterBack));
  painter.setFont(font());
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
  const int height = fontMetrics().height();
  const TPlacement& placement = live_.Placement();
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    const auto line = static_cast<std::size_t>(block.blockNumber());
    if (block.isVisible() && bottom >= event->rect().top() && line < live_.Size()) {
      const QRect mark(2, top + (height - 7) / 2, 7, 7);
      if (Faulty(line)) {
        painter.fillRect(mark, Colour(colours_->ErrorMark));
      } else if (breakpoints_ != nullptr && line < placement.Size() &&
                 placement[line].Fill == TFill::Half && breakpoints_->Has(placement[line].At)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(breakpoints_->IsEnabled(placement[line].At) ? Colour(colours_->Breakpoint)
                                                                     : Colour(colours_->Disabled));
        painter.drawEllipse(mark);
      }
      painter.setPen(Colour(colours_->GutterText));
      const QRect number(kMarkWidth, top, digit * digits_, height);
      painter.drawText(number, Qt::AlignRight, QString::number(line + 1));
      if (line < placement.Size()) {
        painter.drawText(QRect(number.right() + digit, top, digit * kPlaceChars, height),
                         Qt::AlignLeft, QString::fromLatin1(placement.GutterText(line)));
      }
    }
    block = block.next();
    top = bottom;
  }
}

}  // namespace karvel
