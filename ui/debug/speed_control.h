#pragma once

#include <QSpinBox>
#include <array>

#include "session/view_steps.h"
#include "text/language.h"

class QMenu;
class QAction;

namespace karvel {

// Execute's speed, as the session counts it (kMaxSpeed, kSpeedPresets): a spin box in the tool
// bar and a submenu of the Run menu.
class TSpeedControl : public QSpinBox {
  Q_OBJECT

public:
  explicit TSpeedControl(QWidget* parent);

  // The submenu's items, the session's kSpeedPresets in order, set the spin box.
  void FillMenu(QMenu& menu);
  void SetLanguage(TLanguage language);

private:
  void CheckPreset(int speed);

  std::array<QAction*, kSpeedPresets.size()> items_{};
  QMenu* menu_ = nullptr;
};

}  // namespace karvel
