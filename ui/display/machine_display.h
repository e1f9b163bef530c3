#pragma once

#include "text/value_format.h"
#include "ui/look/scheme_table.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace karvel {

class TBreakpoints;
class TCellMarks;
class TCurrentModel;
class TProgramEditor;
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

  // ShowState of the machine into this display; highlight marks what the command changed and
  // brings the current cell into view.
  void Show(const TIAS& machine, bool highlight = false) const;
  TSchemeTargets SchemeTargets() const;

  QPlainTextEdit& Editor() const;
  TProgramEditor& ProgramEditor() const { return *editor_; }
  TGridView& MemoryGrid() const { return *memoryGrid_; }
  TMemoryModel& Memory() const { return *memory_; }
  // The debugger's look: marks of the breakpoints, value view, tooltips' language, colours.
  void SetBreakpoints(const TBreakpoints* breakpoints) const;
  void SetLook(TValueView view, bool english, TScheme scheme) const;
  // Ends the highlights of the last command.
  void ClearHighlights() const;
  // Selects the cell in the memory grid and scrolls it into view.
  void SelectCell(std::uint16_t cell) const;

private:
  TProgramEditor* editor_;
  TCellMarks* marks_;
  TRegistersModel* registers_;
  TCurrentModel* current_;
  TMemoryModel* memory_;
  TGridView* registersGrid_;
  TGridView* currentGrid_;
  TGridView* memoryGrid_;
  QLabel* currentLabel_;
};

}  // namespace karvel
