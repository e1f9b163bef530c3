#include "ui/look/appearance.h"

#include "ui/look/palette.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

#include "ui/display/grid_view.h"
#include "ui/display/machine_models.h"

namespace karvel {
namespace {

void SetGridColour(const TSchemeTargets& targets, TColourTarget target, QRgb rgb) {
  for (TGridView* grid : targets.Grids) {
    switch (target) {
      case TColourTarget::GridCells: grid->SetCellColour(QColor(rgb)); break;
      case TColourTarget::GridFixed: grid->SetLabelColour(QColor(rgb)); break;
      default: grid->SetTextColour(QColor(rgb)); break;
    }
  }
}

const QObject* FindTarget(const QWidget& window, const QWidget* about, const char* name) {
  if (window.objectName() == QLatin1String(name)) return &window;
  if (about != nullptr && about->objectName() == QLatin1String(name)) return about;
  return window.findChild<QObject*>(name);
}

QObject* FindTarget(QWidget& window, QWidget* about, const char* name) {
  return const_cast<QObject*>(FindTarget(std::as_const(window), about, name));
}

}  // namespace

void ApplyColours(const TSchemeTargets& targets, TScheme scheme) {
  for (const TColourRow& row : ColourTable()) {
    const QRgb rgb = row.Colours[static_cast<int>(scheme)];
    switch (row.Target) {
      case TColourTarget::EditorBackground:
        SetPaletteColour(*targets.Editor, QPalette::Base, rgb);
        break;
      case TColourTarget::EditorText: SetPaletteColour(*targets.Editor, QPalette::Text, rgb); break;
      case TColourTarget::LabelText:
        SetPaletteColour(*targets.CurrentLabel, QPalette::WindowText, rgb);
        break;
      default: SetGridColour(targets, row.Target, rgb); break;
    }
  }
}

void AssignTexts(QWidget& window, QWidget* about, bool english, const QStringList& only) {
  for (const std::span<const TTextEntry> table : TextTables()) {
    for (const TTextEntry& entry : table) {
      if (!only.isEmpty() && !only.contains(QLatin1String(entry.Object))) continue;
      QObject* target = FindTarget(window, about, entry.Object);
      if (target == nullptr) continue;  // the About box is attached after start-up
      const QString text = QString::fromUtf8(english ? entry.English : entry.Russian);
      switch (entry.Kind) {
        case TTextKind::MenuCaption:
          if (auto* menu = qobject_cast<QMenu*>(target)) {
            menu->setTitle(text);
          } else {
            static_cast<QAction*>(target)->setText(text);
          }
          break;
        case TTextKind::Hint: {
          auto* action = static_cast<QAction*>(target);
          action->setText(text);
          action->setToolTip(text);
          break;
        }
        case TTextKind::PopupCaption: static_cast<QAction*>(target)->setText(text); break;
        case TTextKind::GroupCaption: static_cast<QGroupBox*>(target)->setTitle(text); break;
        case TTextKind::GridLabel: {
          auto* model = static_cast<TCurrentModel*>(static_cast<TGridView*>(target)->model());
          model->SetLabel(entry.Index, text);
          break;
        }
        case TTextKind::WindowCaption: static_cast<QWidget*>(target)->setWindowTitle(text); break;
      }
    }
  }
}

QString CurrentText(const QWidget& window, const QWidget* about, const TTextEntry& entry) {
  const QObject* target = FindTarget(window, about, entry.Object);
  if (target == nullptr) return {};
  switch (entry.Kind) {
    case TTextKind::MenuCaption:
      if (const auto* menu = qobject_cast<const QMenu*>(target)) return menu->title();
      return static_cast<const QAction*>(target)->text();
    case TTextKind::Hint: return static_cast<const QAction*>(target)->toolTip();
    case TTextKind::PopupCaption: return static_cast<const QAction*>(target)->text();
    case TTextKind::GroupCaption: return static_cast<const QGroupBox*>(target)->title();
    case TTextKind::GridLabel:
      return static_cast<const TGridView*>(target)
          ->model()
          ->headerData(entry.Index, Qt::Vertical)
          .toString();
    case TTextKind::WindowCaption: return static_cast<const QWidget*>(target)->windowTitle();
  }
  return {};
}

}  // namespace karvel
