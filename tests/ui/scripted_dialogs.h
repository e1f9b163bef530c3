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
  // An unscripted dialog is cancelled.
  QString OpenFileName() override {
    ++OpenDialogs;
    return OpenNames.isEmpty() ? QString() : OpenNames.takeFirst();
  }
  QString SaveFileName() override {
    ++SaveDialogs;
    return SaveNames.isEmpty() ? QString() : SaveNames.takeFirst();
  }
  void ShowModal(QDialog& dialog) override { Modal.append(&dialog); }
  void OpenDocument(const QString& path) override { Documents.append(path); }
  // An unscripted choice is dismissed.
  int Choose(const QStringList& choices) override {
    Choices.append(choices);
    return Chosen.isEmpty() ? -1 : Chosen.takeFirst();
  }

  QString LastText() const { return Messages.isEmpty() ? QString() : Messages.last().Text; }

  QList<TShown> Messages;
  std::function<void()> OnMessage;  // runs before a message is recorded
  QStringList Questions;
  QList<bool> Answers;
  QStringList OpenNames;
  QStringList SaveNames;
  int OpenDialogs = 0;
  int SaveDialogs = 0;
  QList<QDialog*> Modal;
  QStringList Documents;
  QList<QStringList> Choices;
  QList<int> Chosen;
};

}  // namespace karvel
