#include "ui/debug/speed_control.h"

#include <QActionGroup>
#include <QMenu>

#include "session/debug_texts.h"
#include "ui/look/qt_text.h"

namespace karvel {

TSpeedControl::TSpeedControl(QWidget* parent) : QSpinBox(parent) {
  setObjectName("SpeedSB");
  setRange(0, kMaxSpeed);
  setValue(0);
  setAccelerated(true);
  setFocusPolicy(Qt::ClickFocus);
  connect(this, &QSpinBox::valueChanged, this, &TSpeedControl::CheckPreset);
  SetLanguage(TLanguage::English);
}

void TSpeedControl::FillMenu(QMenu& menu) {
  menu_ = &menu;
  auto* group = new QActionGroup(&menu);
  for (std::size_t i = 0; i < kSpeedPresets.size(); ++i) {
    QAction* item = menu.addAction(QString());
    item->setObjectName(QStringLiteral("Speed%1").arg(kSpeedPresets[i]));
    item->setCheckable(true);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, i] { setValue(kSpeedPresets[i]); });
    items_[i] = item;
  }
  CheckPreset(value());
}

void TSpeedControl::CheckPreset(int speed) {
  for (std::size_t i = 0; i < kSpeedPresets.size(); ++i)
    if (items_[i] != nullptr) items_[i]->setChecked(kSpeedPresets[i] == speed);
}

void TSpeedControl::SetLanguage(TLanguage language) {
  setSpecialValueText(QText(kFullSpeed, language));
  setSuffix(QText(kSpeedSuffix, language));
  setToolTip(QText(kSpeedHint, language));
  if (menu_ != nullptr) menu_->setTitle(QText(kSpeedMenu, language));
  for (std::size_t i = 0; i < kSpeedPresets.size(); ++i) {
    if (items_[i] == nullptr) continue;
    items_[i]->setText(kSpeedPresets[i] == 0
                           ? QText(kFullSpeed, language)
                           : QString::number(kSpeedPresets[i]) + QText(kSpeedSuffix, language));
  }
}

}  // namespace karvel
