#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "session/text_state.h"
#include "text/language.h"

class QPlainTextEdit;

namespace karvel {

// Program texts are Windows-1251; the widgets speak Unicode.
QString FromCp1251(std::string_view bytes);
// A message of the core, in the language's bytes (MessageBytes).
QString FromMessage(std::string_view bytes, TLanguage language);

// The editor's lines as the session takes them (TypedText): Windows-1251 for the notation,
// where a character it cannot hold becomes "?" and is reported, UTF-8 for a symbolic program.
// A final line break gives no empty last line.
TTypedText EditorLines(const QPlainTextEdit& editor, bool symbolic = false);
// The editor's lines as it shows them, by the same rule.
QStringList EditorTextLines(const QPlainTextEdit& editor);
// Replaces the editor's whole text, also while it is read-only for the user.
void SetEditorLines(QPlainTextEdit& editor, const std::vector<std::string>& lines,
                    bool symbolic = false);
// A text that came from elsewhere: shown from line 1, column 1, with an undo history of its own.
void StartFresh(QPlainTextEdit& editor);
// Rewrites in place each line that differs between before, the editor's lines as EditorLines
// gave them, and after, as one step of the editor's undo. The notation's editor must hold only
// characters Windows-1251 can write.
void ReplaceChangedLines(QPlainTextEdit& editor, const std::vector<std::string>& before,
                         const std::vector<std::string>& after, bool symbolic = false);

}  // namespace karvel
