// The main window's Edit menu on the program text, and Reset layout of the panels.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "session/workspace_texts.h"
#include "ui/editor/program_editor.h"
#include "ui/look/qt_text.h"
#include "ui/main/main_form.h"
#include "ui/main/panel_docks.h"

namespace karvel {
namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString Title(TCommand command, TLanguage language) {
  const std::string_view title = DialogTitle(command, language);
  return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

}  // namespace

void TMain_Form::ConnectEditing() {
  QPlainTextEdit& editor = display_.Editor();
  // The edits leave the machine and its highlights alone, as typing does.
  const auto on = [this, &editor](TCommand command, void (QPlainTextEdit::*edit)()) {
    // The editor is the connection's context, so Qt drops the connection when the editor is
    // destroyed. The lambda keeps the member pointer by value, since the parameter is gone when
    // the action fires.
    connect(&actions_.Button(command), &QAction::triggered, &editor, [&editor, edit] {
      (editor.*edit)();
      // Using a menu or button may have moved the focus; giving it back lets typing go on in the
      // text.
      editor.setFocus();
    });
  };
  on(TCommand::EditUndo, &QPlainTextEdit::undo);
  on(TCommand::EditRedo, &QPlainTextEdit::redo);
  on(TCommand::Cut, &QPlainTextEdit::cut);
  on(TCommand::Copy, &QPlainTextEdit::copy);
  on(TCommand::Paste, &QPlainTextEdit::paste);
  on(TCommand::SelectAll, &QPlainTextEdit::selectAll);
  connect(&actions_.Button(TCommand::Find), &QAction::triggered, this, &TMain_Form::FindClick);
  connect(&actions_.Button(TCommand::GoToLine), &QAction::triggered, this,
          &TMain_Form::GoToLineClick);
  connect(&actions_.Button(TCommand::ResetLayout), &QAction::triggered, this,
          [this] { docks_->Reset(); });
}

void TMain_Form::FindClick() {
  const TLanguage language = Language();
  const QString text =
      dialogs_.AskText(Title(TCommand::Find, language), QText(kFindLabel, language), lastFind_);
  if (text.isEmpty()) return;
  // Kept before the search, so a text that is not found is offered again too; an empty answer
  // leaves the former one.
  lastFind_ = text;
  QPlainTextEdit& editor = display_.Editor();
  // From the cursor on, then round from the top.
  QTextCursor found = editor.document()->find(text, editor.textCursor());
  if (found.isNull()) found = editor.document()->find(text, 0);
  if (found.isNull()) {
    Status(QText(kNotFound, language).arg(text));
    return;
  }
  editor.setTextCursor(found);
  editor.setFocus();
}

void TMain_Form::GoToLineClick() {
  const TLanguage language = Language();
  TProgramEditor& editor = display_.ProgramEditor();
  const int lines = editor.document()->blockCount();
  // The user counts lines from 1 and the editor from 0: with the cursor at index 4 the dialog
  // offers 5, and the answer 5 goes back to index 4. An answer of 0 or less moves nothing.
  const int line =
      dialogs_.AskNumber(Title(TCommand::GoToLine, language),
                         QText(kLineLabel, language).arg(lines), editor.CursorLine() + 1, lines);
  if (line > 0) editor.GoToLine(static_cast<std::size_t>(line - 1));
}

}  // namespace karvel
