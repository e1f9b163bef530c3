#pragma once

#include <QDialog>
#include <QPoint>

class QHideEvent;
class QShowEvent;

namespace karvel {

// The modal About box; created hidden at start-up and shown again and again.
class TAbout_Form : public QDialog {
  Q_OBJECT

public:
  explicit TAbout_Form(QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  bool placed_ = false;  // centred once; afterwards it reopens where it was closed
  QPoint lastPosition_;
};

}  // namespace karvel
