#pragma once

#include <QString>
#include <QStringList>

#include "text/language.h"

class QDialog;
class QWidget;

namespace karvel {

enum class TMessageKind { Warning, Error, Information };
// The answers to the question whether to save a changed program text.
enum class TSaveAnswer { Save, Discard, Cancel };

// A report of any length: its headline, then one entry a line.
struct TReport {
  QString Headline;
  QStringList Entries;

  // As one message text: the headline, an empty line and the entries.
  QString Text() const;
};

// Everything the window asks of the user or the desktop outside its own controls. The window
// opens no dialog itself, so tests replace this with a scripted one.
class TDialogs {
public:
  virtual ~TDialogs() = default;

  // A modal box with an OK button and the kind's standard caption.
  virtual void Message(TMessageKind kind, const QString& text) = 0;
  // A Yes/No box captioned "Confirm"; Yes is the default, Esc answers No.
  virtual bool Confirm(const QString& text) = 0;
  // The same with the answers named; by default Confirm's.
  virtual bool ConfirmAs(const QString& text, const QString& yes, const QString& no) {
    (void)yes, (void)no;
    return Confirm(text);
  }
  // A box with Save, Discard and Cancel, captioned "Confirm"; Save is the default, Esc cancels.
  virtual TSaveAnswer AskSave(const QString& text) = 0;
  // Empty when cancelled.
  virtual QString OpenFileName() = 0;
  // A case file (*.toml); starts on the last one chosen, if any. Empty when cancelled.
  virtual QString OpenCaseFileName(const QString& last) = 0;
  // Starts in folder, on the file name if given, with the filters if given (the first one
  // chosen; otherwise the text file's alone).
  virtual QString SaveFileName(const QString& folder, const QStringList& filters,
                               const QString& name) = 0;
  virtual void ShowModal(QDialog& dialog) = 0;
  // Hands a file to the desktop's viewer; false when none could take it, or only Karvel.
  virtual bool OpenDocument(const QString& path) = 0;
  // A text file's contents in a read-only window of Karvel's own, which stays open beside.
  virtual void ShowText(const QString& title, const QString& text) = 0;
  // An information box for the report; by default the message of its text.
  virtual void Report(const TReport& report) { Message(TMessageKind::Information, report.Text()); }
  // A small menu of the choices at the mouse; the index chosen, or -1 when dismissed.
  virtual int Choose(const QStringList& choices) = 0;
  // A line of text, starting as initial; empty when cancelled.
  virtual QString AskText(const QString& title, const QString& label, const QString& initial) {
    (void)title, (void)label, (void)initial;
    return {};
  }
  // A whole number from 1 to maximum, starting at value; 0 when cancelled.
  virtual int AskNumber(const QString& title, const QString& label, int value, int maximum) {
    (void)title, (void)label, (void)value, (void)maximum;
    return 0;
  }
  // The language of the boxes' own captions.
  virtual void SetLanguage(TLanguage /*language*/) {}
};

// The real dialogs: QMessageBox, QFileDialog and the desktop services, owned by the main window.
class TQtDialogs : public TDialogs {
public:
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void Message(TMessageKind kind, const QString& text) override;
  bool Confirm(const QString& text) override;
  bool ConfirmAs(const QString& text, const QString& yes, const QString& no) override;
  TSaveAnswer AskSave(const QString& text) override;
  QString OpenFileName() override;
  QString OpenCaseFileName(const QString& last) override;
  QString SaveFileName(const QString& folder, const QStringList& filters,
                       const QString& name) override;
  void ShowModal(QDialog& dialog) override;
  bool OpenDocument(const QString& path) override;
  void ShowText(const QString& title, const QString& text) override;
  // Every entry, in a box that scrolls.
  void Report(const TReport& report) override;
  int Choose(const QStringList& choices) override;
  QString AskText(const QString& title, const QString& label, const QString& initial) override;
  int AskNumber(const QString& title, const QString& label, int value, int maximum) override;
  void SetLanguage(TLanguage language) override { language_ = language; }

private:
  QWidget* Owner() const;

  QWidget* owner_ = nullptr;
  TLanguage language_ = TLanguage::English;
};

}  // namespace karvel
