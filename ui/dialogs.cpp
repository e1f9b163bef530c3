#include "ui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace karvel {
namespace {

// The captions stay English in both languages.
constexpr const char* kFilter = "Text File (*.txt)";
constexpr const char* kStartFolder = "Samples";

QWidget* Owner() {
  return QApplication::activeWindow();
}

}  // namespace

void TQtDialogs::Message(TMessageKind kind, const QString& text) {
  switch (kind) {
    case TMessageKind::Warning: QMessageBox::warning(Owner(), "Warning", text); break;
    case TMessageKind::Error: QMessageBox::critical(Owner(), "Error", text); break;
    case TMessageKind::Information: QMessageBox::information(Owner(), "Information", text); break;
  }
}

bool TQtDialogs::Confirm(const QString& text) {
  QMessageBox box(QMessageBox::Question, "Confirm", text, QMessageBox::Yes | QMessageBox::No,
                  Owner());
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QString TQtDialogs::OpenFileName() {
  return QFileDialog::getOpenFileName(Owner(), "Open", kStartFolder, kFilter);
}

QString TQtDialogs::SaveFileName() {
  // The file-name rule adds the extension afterwards; replacing a file needs no question.
  return QFileDialog::getSaveFileName(Owner(), "Save", kStartFolder, kFilter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

void TQtDialogs::ShowModal(QDialog& dialog) {
  dialog.exec();
}

void TQtDialogs::OpenDocument(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace karvel
