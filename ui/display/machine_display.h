#pragma once

#include <QList>
#include <QRect>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace karvel {

class TCurrentModel;
class TGridView;
class TIAS;
class TMemoryModel;
class TRegistersModel;
struct TSchemeTargets;

// The program editor and the machine display, laid out at fixed places in the window's
// client area, with the models behind the grids.
class TMachineDisplay {
public:
  explicit TMachineDisplay(QWidget& client);

  // ShowState of the machine into this display.
  void Show(const TIAS& machine) const;
  TSchemeTargets SchemeTargets() const;

  QPlainTextEdit& Editor() const { return *editor_; }

  // Every control at its design place, size and font scaled by percent.
  void SetZoom(int percent) const;

private:
  // A control at its design place in the client area (absolute, so nested controls keep
  // their edges where the design has them) with its own font's design height, 0 for none.
  struct TPlaced {
    QWidget* Control;
    QRect Place;
    int FontPixels;
  };
  QWidget* Place(QWidget* control, const QRect& place, int fontPixels = 0);
  QRect ClientPlace(const QWidget* control) const;

  QList<TPlaced> placed_;
  QPlainTextEdit* editor_;
  TRegistersModel* registers_;
  TCurrentModel* current_;
  TMemoryModel* memory_;
  TGridView* registersGrid_;
  TGridView* currentGrid_;
  TGridView* memoryGrid_;
  QLabel* currentLabel_;
};

}  // namespace karvel
