#include "ui/dialogs/dialogs.h"

#include "ui/dialogs/report_box.h"
#include "ui/dialogs/text_viewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "session/dialog_texts.h"
#include "ui/look/qt_text.h"

namespace karvel {
namespace {

// The captions stay English in both languages.
constexpr const char* kStartFolder = "Samples";
constexpr QSize kFileDialogSize(860, 520);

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

// A box or dialog in the font of the window that opens it, which is the zoomed one.
void OwnersFont(QWidget& dialog) {
  if (const QWidget* owner = dialog.parentWidget()) dialog.setFont(owner->font());
}

// Large enough for the name, size, type and date columns.
QString Chosen(QFileDialog& dialog) {
  OwnersFont(dialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.resize(dialog.sizeHint().expandedTo(kFileDialogSize));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString TReport::Text() const {
  if (Entries.isEmpty()) return Headline;
  return Headline + QStringLiteral("\n\n") + Entries.join(QLatin1Char('\n'));
}

QWidget* TQtDialogs::Owner() const {
  return owner_ != nullptr ? owner_ : QApplication::activeWindow();
}

void TQtDialogs::Message(TMessageKind kind, const QString& text) {
  static constexpr struct {
    QMessageBox::Icon Icon;
    const TText& Caption;
  } kKinds[] = {{QMessageBox::Warning, kWarningCaption},
                {QMessageBox::Critical, kErrorCaption},
                {QMessageBox::Information, kInformationCaption}};
  const auto& look = kKinds[static_cast<int>(kind)];
  QMessageBox box(look.Icon, QText(look.Caption, language_), text, QMessageBox::Ok, Owner());
  OwnersFont(box);
  // Messages quote the user's text and file names, which must never be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool TQtDialogs::Confirm(const QString& text) {
  QMessageBox box(QMessageBox::Question, QText(kConfirmCaption, language_), text,
                  QMessageBox::Yes | QMessageBox::No, Owner());
  OwnersFont(box);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool TQtDialogs::ConfirmAs(const QString& text, const QString& yes, const QString& no) {
  QMessageBox box(QMessageBox::Question, QText(kConfirmCaption, language_), text,
                  QMessageBox::Yes | QMessageBox::No, Owner());
  OwnersFont(box);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(yes);
  box.button(QMessageBox::No)->setText(no);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

TSaveAnswer TQtDialogs::AskSave(const QString& text) {
  QMessageBox box(QMessageBox::Question, QText(kConfirmCaption, language_), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Owner());
  OwnersFont(box);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return TSaveAnswer::Save;
    case QMessageBox::Discard: return TSaveAnswer::Discard;
    default: return TSaveAnswer::Cancel;
  }
}

QString TQtDialogs::OpenFileName() {
  // A symbolic program and a memory map open as well, each by its own filter.
  QFileDialog dialog(Owner(), QText(kOpenCaption, language_), StartFolder(),
                     QText(kTextFileFilter, language_) + ";;" +
                         QText(kSymbolicFileFilter, language_) + ";;" +
                         QText(kMapFileFilter, language_));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Chosen(dialog);
}

QString TQtDialogs::OpenCaseFileName(const QString& last) {
  // The samples' case files are in a folder beside them.
  const QString cases = StartFolder() + "/cases";
  QFileDialog dialog(Owner(), QText(kOpenCaption, language_),
                     QDir(cases).exists() ? cases : StartFolder(),
                     QText(kCaseFileFilter, language_));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!last.isEmpty()) dialog.selectFile(last);
  return Chosen(dialog);
}

QString TQtDialogs::SaveFileName(const QString& folder, const QStringList& filters,
                                 const QString& name) {
  QFileDialog dialog(Owner(), QText(kSaveCaption, language_), folder);
  dialog.setNameFilters(filters.isEmpty() ? QStringList{QText(kTextFileFilter, language_)}
                                          : filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
  if (!name.isEmpty()) dialog.selectFile(QFileInfo(name).fileName());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The file-name rule adds the extension afterwards; replacing a file needs no question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  return Chosen(dialog);
}

void TQtDialogs::ShowModal(QDialog& dialog) {
  dialog.exec();
}

bool TQtDialogs::OpenDocument(const QString& path) {
  // A desktop whose program for text files is Karvel would open the file as a program text.
  QProcess query;
  query.start("xdg-mime", {"query", "default", "text/plain"});
  if (query.waitForFinished(2000) &&
      QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed() == "karvel.desktop")
    return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TQtDialogs::ShowText(const QString& title, const QString& text) {
  auto* viewer = new TTextViewer(title, text, Owner());
  viewer->show();
}

void TQtDialogs::Report(const TReport& report) {
  if (report.Entries.isEmpty()) {
    Message(TMessageKind::Information, report.Headline);
    return;
  }
  TReportBox box(report, QText(kInformationCaption, language_), Owner());
  OwnersFont(box);
  box.exec();
}

int TQtDialogs::Choose(const QStringList& choices) {
  QMenu menu(Owner());
  OwnersFont(menu);
  for (const QString& choice : choices) menu.addAction(choice);
  const QAction* chosen = menu.exec(QCursor::pos());
  return chosen == nullptr ? -1 : static_cast<int>(menu.actions().indexOf(chosen));
}

QString TQtDialogs::AskText(const QString& title, const QString& label, const QString& initial) {
  QInputDialog dialog(Owner());
  OwnersFont(dialog);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setTextValue(initial);
  return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

int TQtDialogs::AskNumber(const QString& title, const QString& label, int value, int maximum) {
  QInputDialog dialog(Owner());
  OwnersFont(dialog);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setIntRange(1, maximum);
  dialog.setIntValue(value);
  return dialog.exec() == QDialog::Accepted ? dialog.intValue() : 0;
}

}  // namespace karvel
