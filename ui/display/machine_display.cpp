#include "ui/display/machine_display.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "machine/ias.h"
#include "ui/debug/cell_marks.h"
#include "ui/debug/program_editor.h"
#include "ui/display/grid_view.h"
#include "ui/display/machine_models.h"
#include "ui/display/show_state.h"
#include "ui/look/appearance.h"
#include "ui/look/fonts.h"

namespace karvel {
namespace {

constexpr int kGridFontPixels = 13;
constexpr int kLabelFontPixels = 35;

QGroupBox* NewGroup(QWidget& parent, const char* name, const QRect& place) {
  auto* group = new QGroupBox(&parent);
  group->setObjectName(name);
  group->setFlat(true);
  group->setGeometry(place);
  return group;
}

TGridView* NewGrid(QWidget& parent, const char* name, const QRect& place, int labelWidth,
                   bool labelRow, QAbstractItemModel* model) {
  auto* grid = new TGridView(labelWidth, labelRow, &parent);
  grid->setObjectName(name);
  grid->setFont(MonoFont(kGridFontPixels));
  grid->setModel(model);
  grid->setGeometry(place);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return grid;
}

}  // namespace

TMachineDisplay::TMachineDisplay(QWidget& client) {
  QGroupBox* textGroup = NewGroup(client, "TextGB", {4, 24, 251, 442});
  editor_ = new TProgramEditor(textGroup);
  editor_->setObjectName("TextRE");
  editor_->setGeometry(5, 15, 241, 422);
  editor_->setFrameShape(QFrame::NoFrame);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor_->setFont(MonoFont(kGridFontPixels));

  QGroupBox* registersGroup = NewGroup(client, "RegistersGB", {254, 24, 152, 62});
  registers_ = new TRegistersModel(registersGroup);
  registersGrid_ = NewGrid(*registersGroup, "RegistersSG", {5, 15, 142, 42}, 22, false, registers_);

  QGroupBox* currentGroup = NewGroup(client, "CurrentGB", {405, 24, 374, 62});
  currentLabel_ = new QLabel(QStringLiteral("$000:L"), currentGroup);
  currentLabel_->setObjectName("CurrentL");
  currentLabel_->setGeometry(12, 17, 126, 40);
  currentLabel_->setFont(MonoFont(kLabelFontPixels, true));
  current_ = new TCurrentModel(currentGroup);
  currentGrid_ = NewGrid(*currentGroup, "CurrentSG", {151, 15, 218, 42}, 62, false, current_);
  currentGrid_->setColumnWidth(0, 154);

  QGroupBox* memoryGroup = NewGroup(client, "MemoryGB", {254, 89, 525, 377});
  memory_ = new TMemoryModel(memoryGroup);
  memoryGrid_ = NewGrid(*memoryGroup, "MemorySG", {5, 15, 515, 357}, 22, true, memory_);
  memoryGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  marks_ = new TCellMarks(memoryGrid_);
  memoryGrid_->setItemDelegate(marks_);
}

QPlainTextEdit& TMachineDisplay::Editor() const {
  return *editor_;
}

void TMachineDisplay::Show(const TIAS& machine, bool highlight) const {
  ShowState(machine, *registers_, *memory_, *currentLabel_, *current_, highlight);
  const std::optional<TPosition> at =
      machine.Halted() ? std::nullopt : std::optional<TPosition>({machine.Cell, machine.Half});
  editor_->ShowCurrent(at);
  if (highlight && at)
    memoryGrid_->scrollTo(memory_->CellIndex(at->Cell), QAbstractItemView::EnsureVisible);
}

void TMachineDisplay::ClearHighlights() const {
  registers_->ClearChanged();
  memory_->ClearChanged();
}

void TMachineDisplay::SelectCell(std::uint16_t cell) const {
  const QModelIndex at = memory_->CellIndex(cell);
  memoryGrid_->setCurrentIndex(at);
  memoryGrid_->scrollTo(at, QAbstractItemView::EnsureVisible);
}

void TMachineDisplay::SetBreakpoints(const TBreakpoints* breakpoints) const {
  memory_->SetBreakpoints(breakpoints);
  editor_->SetBreakpoints(breakpoints);
}

void TMachineDisplay::SetLook(TValueView view, bool english, TScheme scheme) const {
  const TDebugColours& colours = DebugColours(scheme);
  const TWordLook look{view, english, colours.Changed};
  registers_->SetLook(look);
  memory_->SetLook(look);
  marks_->SetColours(colours);
  editor_->SetColours(colours);
  editor_->SetEnglish(english);
  // "STOR M($000,8:19) | JUMP M($000,0:19)" is the longest pair.
  // An instruction pair is twice as wide as five bytes: the memory columns widen and scroll.
  const bool wide = view == TValueView::Instructions;
  const int width =
      wide ? memoryGrid_->fontMetrics().horizontalAdvance(QString(37, QLatin1Char('M'))) + 6 : 118;
  for (int column = 0; column < TMemoryModel::kColumns; ++column)
    memoryGrid_->setColumnWidth(column, width);
  memoryGrid_->setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

TSchemeTargets TMachineDisplay::SchemeTargets() const {
  return {editor_, {registersGrid_, memoryGrid_, currentGrid_}, currentLabel_};
}

}  // namespace karvel
