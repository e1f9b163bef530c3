// The main window's title, which names the text's file and marks a text the session counts as
// changed, and the folder the save dialogs start in.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/editor/program_editor.h"
#include "ui/main/main_form.h"

namespace karvel {

void TMain_Form::FollowFileName() {
  const std::string& name = session_.Text().FileName();
  if (name == shownFileName_) return;
  shownFileName_ = name;
  fileName_ =
      name.empty() ? QString() : QFileInfo(QFile::decodeName(name.c_str())).absoluteFilePath();
  display_.ProgramEditor().SetSymbolic(session_.Text().Symbolic());
}

void TMain_Form::UpdateTitle() {
  SyncText();
  // File names are UTF-8, as Qt takes them.
  const QString title = QString::fromStdString(session_.Title());
  if (title != windowTitle()) setWindowTitle(title);
}

QString TMain_Form::SaveFolder() const {
  // Where the text came from; a new text goes where the program was started, unless the
  // user may not write there (an installed program's folder).
  if (!fileName_.isEmpty()) {
    const QFileInfo folder(QFileInfo(fileName_).absolutePath());
    if (folder.isDir()) return folder.absoluteFilePath();
  }
  const QFileInfo current(QDir::currentPath());
  if (current.isDir() && current.isWritable()) return current.absoluteFilePath();
  return QDir::homePath();
}

}  // namespace karvel
