#include "ui/display/machine_display.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "text/mnemonics.h"
#include "text/notation.h"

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

// The current-cell grid ends here in its group box; it grows to the left, where the label
// CurrentL leaves room.
constexpr int kCurrentGridRight = 369;
constexpr int kCurrentLabelColumn = 62;

// Wide enough for every instruction text, of up to 19 characters, in the grid's font: the cell
// draws its text between two margins and gives one pixel to the grid line. Advances are
// fractional (13 pixels of Liberation Mono are 7.8 a character), and a text a fraction too
// wide is cut.
int CommandColumnWidth(const TGridView& grid) {
  const QFontMetricsF metrics(grid.font());
  qreal widest = metrics.horizontalAdvance(QStringLiteral("END_OF_MEMORY"));
  for (const TMnemonic& mnemonic : kMnemonics) {
    const QString text = QString::fromLatin1(HalfToText(mnemonic.Opcode, 0x3FF));
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  return static_cast<int>(std::ceil(widest)) + 2 * margin + 1;
}

}  // namespace

TMachineDisplay::TMachineDisplay(QWidget& client) {
  QGroupBox* textGroup = NewGroup(client, "TextGB", {4, 24, 251, 442});
  editor_ = new QPlainTextEdit(textGroup);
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
  currentGrid_ =
      NewGrid(*currentGroup, "CurrentSG", {151, 15, 218, 42}, kCurrentLabelColumn, false, current_);
  const int commandWidth = std::max(154, CommandColumnWidth(*currentGrid_));
  currentGrid_->setColumnWidth(0, commandWidth);
  const int gridWidth = kCurrentLabelColumn + commandWidth + 2;
  currentGrid_->setGeometry(kCurrentGridRight - gridWidth, 15, gridWidth, 42);

  QGroupBox* memoryGroup = NewGroup(client, "MemoryGB", {254, 89, 525, 377});
  memory_ = new TMemoryModel(memoryGroup);
  memoryGrid_ = NewGrid(*memoryGroup, "MemorySG", {5, 15, 515, 357}, 22, true, memory_);
  memoryGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMachineDisplay::Show(const TIAS& machine) const {
  ShowState(machine, *registers_, *memory_, *currentLabel_, *current_);
}

TSchemeTargets TMachineDisplay::SchemeTargets() const {
  return {editor_, {registersGrid_, memoryGrid_, currentGrid_}, currentLabel_};
}

}  // namespace karvel
