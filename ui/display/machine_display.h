#pragma once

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

private:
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
