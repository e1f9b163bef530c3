#include "ui/main/main_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <cstring>

#include "ui/debug/speed_control.h"
#include "ui/look/qt_text.h"
#include "ui/look/zoom.h"

namespace karvel {
namespace {

constexpr int kToolBarWidth = 783;
constexpr int kToolBarHeight = 24;
constexpr int kPictureSize = 16;

QAction* NewAction(QMainWindow& window, const char* name, const char* picture) {
  auto* action = new QAction(&window);
  action->setObjectName(name);
  if (picture != nullptr) action->setIcon(PictureIcon(picture));
  return action;
}

QAction* NewRadioItem(QMainWindow& window, const char* name) {
  QAction* action = NewAction(window, name, nullptr);
  action->setCheckable(true);
  return action;
}

}  // namespace

QString PicturePath(const char* picture) {
  return QStringLiteral(":/icons/%1.png").arg(QLatin1String(picture));
}

QIcon PictureIcon(const char* picture) {
  const QPixmap design(PicturePath(picture));
  QIcon icon(design);
  // An icon is never drawn larger than its largest picture, so each zoom step gets one.
  for (const int percent : kSessionZoomSteps) {
    if (percent == kDesignZoom) continue;
    const int size = Zoomed(kPictureSize, percent);
    const bool whole = percent % kDesignZoom == 0;
    icon.addPixmap(design.scaled(size, size, Qt::IgnoreAspectRatio,
                                 whole ? Qt::FastTransformation : Qt::SmoothTransformation));
  }
  return icon;
}

TMainActions::TMainActions(QMainWindow& window, QWidget& toolBarHost) {
  CreateActions(window);
  CreateChoices(window);
  FillToolBar(toolBarHost);
  FillMainMenu(window);
}

void TMainActions::CreateActions(QMainWindow& window) {
  for (const TCommandInfo& info : CommandTable()) {
    QAction* item = NewAction(window, info.MenuItem, info.Picture);
    if (std::strlen(info.Shortcut) > 0)
      item->setShortcuts(QKeySequence::listFromString(info.Shortcut));
    // A command without a tool button is handled by its menu item.
    QAction* button = item;
    if (info.Button != nullptr) {
      button = NewAction(window, info.Button, info.Picture);
      QObject::connect(item, &QAction::triggered, button, [button] { button->trigger(); });
    }
    buttons_[Index(info.Command)] = button;
    menuItems_[Index(info.Command)] = item;
  }
  exit_ = NewAction(window, kExitItem, kExitPicture);
  QObject::connect(exit_, &QAction::triggered, &window, &QMainWindow::close);
  speed_ = new TSpeedControl(&window);
  viewItems_.Create(window);
}

void TMainActions::CreateChoices(QMainWindow& window) {
  for (const TChoice choice : {TChoice::Scheme, TChoice::Language}) {
    TChoiceActions& actions = Choice(choice);
    actions.Menu = new QMenu(&window);
    actions.Menu->setObjectName(ChoiceInfo(choice).Menu);
    for (const TChoiceItem& row : ChoiceInfo(choice).Items) {
      actions.Items.push_back(NewRadioItem(window, row.Item));
      actions.MenuItems.push_back(NewRadioItem(window, row.MenuItem));
      actions.Menu->addAction(actions.Items.back());
    }
  }
  for (std::size_t i = 0; i < kSessionZoomSteps.size(); ++i)
    zoomItems_[i] =
        NewRadioItem(window, qPrintable(QStringLiteral("Zoom%1").arg(kSessionZoomSteps[i])));
  // Each choice is one group, drawn as radio items; the handlers still set the check marks.
  const auto group = [&window](std::span<QAction* const> items) {
    auto* exclusive = new QActionGroup(&window);
    exclusive->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* item : items) exclusive->addAction(item);
  };
  for (const TChoiceActions& actions : choices_) {
    group(actions.Items);
    group(actions.MenuItems);
  }
  group(zoomItems_);
}

void TMainActions::FillToolBar(QWidget& host) {
  toolBar_ = new QToolBar(&host);
  toolBar_->setObjectName("TopTB");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(kPictureSize, kPictureSize));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolBar_->setGeometry(0, 0, kToolBarWidth, kToolBarHeight);

  for (const TChoice choice : {TChoice::Scheme, TChoice::Language}) {
    const TChoiceInfo& info = ChoiceInfo(choice);
    TChoiceActions& actions = Choice(choice);
    actions.Button = new QAction(PictureIcon(info.Picture), {}, toolBar_);
    actions.Button->setObjectName(info.Button);
    actions.Button->setMenu(actions.Menu);
  }

  for (const TSlot& slot : ToolBarLayout()) {
    switch (slot.Kind) {
      case TSlotKind::Command: toolBar_->addAction(&Button(slot.Command)); break;
      case TSlotKind::ChoiceMenu: {
        QAction* action = Choice(slot.Choice).Button;
        toolBar_->addAction(action);
        // A drop-down button has no command of its own: a click only opens its menu.
        auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action));
        button->setPopupMode(QToolButton::InstantPopup);
        break;
      }
      case TSlotKind::Speed: toolBar_->addWidget(speed_)->setObjectName("SpeedAction"); break;
      case TSlotKind::Separator: toolBar_->addSeparator(); break;
      default: break;
    }
  }
}

void TMainActions::FillMainMenu(QMainWindow& window) {
  window.menuBar()->setObjectName("MainMenu");
  for (const TMenuLayout& layout : MainMenuLayout()) {
    QMenu* menu = window.menuBar()->addMenu(QString());
    menu->setObjectName(layout.Menu);
    menus_.push_back(menu);
    for (const TSlot& slot : layout.Items) {
      switch (slot.Kind) {
        case TSlotKind::Command: menu->addAction(&MenuItem(slot.Command)); break;
        case TSlotKind::ChoiceItem: menu->addAction(MenuItems(slot.Choice)[slot.Index]); break;
        case TSlotKind::Exit: menu->addAction(exit_); break;
        case TSlotKind::ZoomStep: menu->addAction(zoomItems_[slot.Index]); break;
        case TSlotKind::ValueView:
          menu->addAction(viewItems_.Item(static_cast<TValueView>(slot.Index)));
          break;
        case TSlotKind::Speed: {
          QMenu* speedMenu = menu->addMenu(QString());
          speedMenu->setObjectName("SpeedMenu");
          speedMenu->menuAction()->setObjectName("Speed1");
          speed_->FillMenu(*speedMenu);
          break;
        }
        case TSlotKind::Separator: menu->addSeparator(); break;
        default: break;
      }
    }
  }
}

void TMainActions::OnZoom(const std::function<void(int)>& zoom) const {
  for (std::size_t i = 0; i < zoomItems_.size(); ++i) {
    QAction* item = zoomItems_[i];
    // As with the choices, only zoom sets the check marks.
    QObject::connect(item, &QAction::triggered, item, [item, i, zoom](bool checked) {
      item->setChecked(!checked);
      zoom(kSessionZoomSteps[i]);
    });
  }
}

void TMainActions::SetZoom(int percent, QStyle* style, const QFont& font) {
  toolBar_->setGeometry(Zoomed(QRect(0, 0, kToolBarWidth, kToolBarHeight), percent));
  toolBar_->setIconSize(QSize(Zoomed(kPictureSize, percent), Zoomed(kPictureSize, percent)));
  toolBar_->setStyle(style);
  for (QWidget* part : toolBar_->findChildren<QWidget*>()) part->setStyle(style);
  // The menus drop down as windows of their own, which take no font from the main window.
  for (const TChoiceActions& choice : choices_) {
    choice.Menu->setStyle(style);
    choice.Menu->setFont(font);
  }
}

void TMainActions::ShowZoom(int percent) {
  for (std::size_t i = 0; i < zoomItems_.size(); ++i)
    zoomItems_[i]->setChecked(kSessionZoomSteps[i] == percent);
}

void TMainActions::SetLanguage(TLanguage language) {
  for (std::size_t i = 0; i < menus_.size(); ++i)
    menus_[i]->setTitle(QText(MainMenuLayout()[i].Caption, language));
  exit_->setText(QText(kExitCaption, language));
  for (const TCommandInfo& info : CommandTable()) SetCommandTexts(info.Command, language);
  for (const TChoiceInfo& info : {ChoiceInfo(TChoice::Scheme), ChoiceInfo(TChoice::Language)}) {
    const TChoiceActions& actions = choices_[static_cast<int>(info.Choice)];
    actions.Button->setText(QText(info.Hint, language));
    actions.Button->setToolTip(QText(info.Hint, language));
    for (std::size_t i = 0; i < info.Items.size(); ++i) {
      actions.Items[i]->setText(QText(info.Items[i].Caption, language));
      actions.MenuItems[i]->setText(QText(info.Items[i].Caption, language));
    }
  }
  for (std::size_t i = 0; i < zoomItems_.size(); ++i)
    zoomItems_[i]->setText(QText(kZoomStepCaption, language).arg(kSessionZoomSteps[i]));
}

void TMainActions::SetCommandTexts(TCommand command, TLanguage language) {
  const TCommandInfo& info = CommandInfo(command);
  MenuItem(command).setText(QText(info.Caption, language));
  if (info.Button == nullptr) return;
  Button(command).setText(QText(info.Hint, language));
  Button(command).setToolTip(QText(info.Hint, language));
}

void TMainActions::SetAvailable(TCommand command, bool available) {
  Button(command).setEnabled(available);
  MenuItem(command).setEnabled(available);
}

std::span<QAction* const> TMainActions::Items(TChoice choice) const {
  return choices_[static_cast<int>(choice)].Items;
}

std::span<QAction* const> TMainActions::MenuItems(TChoice choice) const {
  return choices_[static_cast<int>(choice)].MenuItems;
}

void TMainActions::OnChoice(TChoice choice, const std::function<void(int)>& choose) const {
  const std::span<QAction* const> items = Items(choice);
  const std::span<QAction* const> mirrors = MenuItems(choice);
  for (std::size_t i = 0; i < items.size(); ++i) {
    QAction* item = items[i];
    // Qt toggles a checkable action before it reports the trigger; undo that, so the check
    // marks change only where choose sets them.
    QObject::connect(item, &QAction::triggered, item, [item, i, choose](bool checked) {
      item->setChecked(!checked);
      choose(static_cast<int>(i));
    });
    QAction* mirror = mirrors[i];
    QObject::connect(mirror, &QAction::triggered, mirror, [mirror, item](bool checked) {
      mirror->setChecked(!checked);
      item->trigger();
    });
  }
}

}  // namespace karvel
