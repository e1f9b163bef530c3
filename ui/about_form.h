#pragma once

#include <QDialog>

namespace karvel {

// The modal About box; created hidden at start-up and shown again and again.
class TAbout_Form : public QDialog {
  Q_OBJECT

public:
  explicit TAbout_Form(QWidget* parent = nullptr);
};

}  // namespace karvel
