#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace karvel {

enum class TMessageKind { Warning, Error, Information };

// Everything the window asks of the user or the desktop outside its own controls. The window
// opens no dialog itself, so tests replace this with a scripted one.
class TDialogs {
public:
  virtual ~TDialogs() = default;

  // A modal box with an OK button and the kind's standard caption.
  virtual void Message(TMessageKind kind, const QString& text) = 0;
  // A Yes/No box captioned "Confirm"; Yes is the default, Esc answers No.
  virtual bool Confirm(const QString& text) = 0;
  // Empty when cancelled.
  virtual QString OpenFileName() = 0;
  virtual QString SaveFileName() = 0;
  virtual void ShowModal(QDialog& dialog) = 0;
  // Hands a file to the desktop's viewer; the outcome is not reported.
  virtual void OpenDocument(const QString& path) = 0;
  // A small menu of the choices at the mouse; the index chosen, or -1 when dismissed.
  virtual int Choose(const QStringList& choices) = 0;
};

// The real dialogs: QMessageBox, QFileDialog and the desktop services, owned by the main window.
class TQtDialogs : public TDialogs {
public:
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void Message(TMessageKind kind, const QString& text) override;
  bool Confirm(const QString& text) override;
  QString OpenFileName() override;
  QString SaveFileName() override;
  void ShowModal(QDialog& dialog) override;
  void OpenDocument(const QString& path) override;
  int Choose(const QStringList& choices) override;

private:
  QWidget* Owner() const;

  QWidget* owner_ = nullptr;
};

}  // namespace karvel
