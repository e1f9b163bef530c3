#include "ui/dialogs/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace karvel {
namespace {

// The captions stay English in both languages.
constexpr const char* kFilter = "Text File (*.txt)";
constexpr const char* kStartFolder = "Samples";

// "Samples" of the current folder, as a student started from the project folder expects; a
// program started from the desktop has its samples beside it or in its installed data.
QString StartFolder() {
  if (QDir(kStartFolder).exists()) return kStartFolder;
  const QString programFolder = QCoreApplication::applicationDirPath();
  for (const QString& folder :
       {programFolder + "/Samples", programFolder + "/../share/karvel/Samples"}) {
    if (QDir(folder).exists()) return QDir::cleanPath(folder);
  }
  return kStartFolder;
}

}  // namespace

QWidget* TQtDialogs::Owner() const {
  return owner_ != nullptr ? owner_ : QApplication::activeWindow();
}

void TQtDialogs::Message(TMessageKind kind, const QString& text) {
  static constexpr struct {
    QMessageBox::Icon Icon;
    const char* Caption;
  } kKinds[] = {{QMessageBox::Warning, "Warning"},
                {QMessageBox::Critical, "Error"},
                {QMessageBox::Information, "Information"}};
  const auto& look = kKinds[static_cast<int>(kind)];
  QMessageBox box(look.Icon, look.Caption, text, QMessageBox::Ok, Owner());
  // Messages quote the user's text and file names, which must never be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool TQtDialogs::Confirm(const QString& text) {
  QMessageBox box(QMessageBox::Question, "Confirm", text, QMessageBox::Yes | QMessageBox::No,
                  Owner());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QString TQtDialogs::OpenFileName() {
  return QFileDialog::getOpenFileName(Owner(), "Open", StartFolder(), kFilter);
}

QString TQtDialogs::SaveFileName() {
  // The file-name rule adds the extension afterwards; replacing a file needs no question.
  return QFileDialog::getSaveFileName(Owner(), "Save", StartFolder(), kFilter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

void TQtDialogs::ShowModal(QDialog& dialog) {
  dialog.exec();
}

void TQtDialogs::OpenDocument(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int TQtDialogs::Choose(const QStringList& choices) {
  QMenu menu(Owner());
  for (const QString& choice : choices) menu.addAction(choice);
  const QAction* chosen = menu.exec(QCursor::pos());
  return chosen == nullptr ? -1 : static_cast<int>(menu.actions().indexOf(chosen));
}

}  // namespace karvel
