#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/dialogs/dialogs.h"

namespace karvel {

// Answers the window's dialogs from a script and records what it was shown.
class TScriptedDialogs : public TDialogs {
public:
  struct TShown {
    TMessageKind Kind;
    QString Text;
  };

  void Message(TMessageKind kind, const QString& text) override {
    if (OnMessage) OnMessage();
    Messages.append({kind, text});
  }
  // An unscripted question is answered No.
  bool Confirm(const QString& text) override {
    Questions.append(text);
    return !Answers.isEmpty() && Answers.takeFirst();
  }
  // An unscripted save question is answered Discard, as the window did before it asked.
  TSaveAnswer AskSave(const QString& text) override {
    SaveQuestions.append(text);
    return SaveAnswers.isEmpty() ? TSaveAnswer::Discard : SaveAnswers.takeFirst();
  }
  // An unscripted dialog is cancelled.
  QString OpenFileName() override {
    ++OpenDialogs;
    return OpenNames.isEmpty() ? QString() : OpenNames.takeFirst();
  }
  QString OpenCaseFileName(const QString& last) override {
    CaseFileStarts.append(last);
    return CaseFileNames.isEmpty() ? QString() : CaseFileNames.takeFirst();
  }
  QString SaveFileName(const QString& folder, const QStringList& filters,
                       const QString& name) override {
    ++SaveDialogs;
    SaveFolders.append(folder);
    SaveFilters.append(filters);
    SaveStarts.append(name);
    return SaveNames.isEmpty() ? QString() : SaveNames.takeFirst();
  }
  void ShowModal(QDialog& dialog) override { Modal.append(&dialog); }
  bool OpenDocument(const QString& path) override {
    Documents.append(path);
    return ViewerSetUp;
  }
  void ShowText(const QString& title, const QString& text) override {
    ShownTexts.append({title, text});
  }
  // An unscripted choice is dismissed.
  int Choose(const QStringList& choices) override {
    Choices.append(choices);
    return Chosen.isEmpty() ? -1 : Chosen.takeFirst();
  }

  // An unscripted question for a text or a number is cancelled.
  QString AskText(const QString& title, const QString& label, const QString& initial) override {
    Asked.append({title, label, initial});
    return Texts.isEmpty() ? QString() : Texts.takeFirst();
  }
  int AskNumber(const QString& title, const QString& label, int value, int maximum) override {
    Asked.append({title, label, QString::number(value), QString::number(maximum)});
    return Numbers.isEmpty() ? 0 : Numbers.takeFirst();
  }

  QString LastText() const { return Messages.isEmpty() ? QString() : Messages.last().Text; }

  QList<TShown> Messages;
  std::function<void()> OnMessage;  // runs before a message is recorded
  QStringList Questions;
  QList<bool> Answers;
  QStringList SaveQuestions;
  QList<TSaveAnswer> SaveAnswers;
  QStringList SaveFolders;
  QList<QStringList> SaveFilters;  // each save dialog's filters, the chosen one first
  QStringList SaveStarts;          // the file name each save dialog started on
  QStringList OpenNames;
  QStringList CaseFileNames;
  QStringList CaseFileStarts;  // what each case-file dialog started on
  QStringList SaveNames;
  int OpenDialogs = 0;
  int SaveDialogs = 0;
  QList<QDialog*> Modal;
  QStringList Documents;
  bool ViewerSetUp = true;  // whether the desktop has a viewer for the documents
  QList<QStringList> Choices;
  QList<int> Chosen;
  QList<QStringList> ShownTexts;  // title and text of each read-only text window
  QList<QStringList> Asked;       // title, label and the starting value of each text or number
  QStringList Texts;
  QList<int> Numbers;
};

}  // namespace karvel
