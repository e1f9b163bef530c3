#include "ui/display/machine_models.h"

#include "text/hex.h"
#include "text/symbolic/word_labels.h"
#include "ui/editor/program_text.h"

namespace karvel {
namespace {

bool IsDisplay(int role) {
  return role == Qt::DisplayRole;
}

// Past this many changed cells one announcement of the whole grid is cheaper.
constexpr int kFewChanges = 64;

// A word's display text, tooltip or changed-background, as the look asks; nothing otherwise.
QVariant WordData(const TWord& word, bool changed, const TWordLook& look, int role) {
  switch (role) {
    case Qt::DisplayRole:
      if (look.View == TValueView::Hex) return WordText(word);
      return QString::fromLatin1(ValueText(word, look.View));
    case Qt::ToolTipRole: return FromMessage(ValueTooltip(word, look.Language), look.Language);
    case Qt::BackgroundRole:
      if (changed && look.Changed.isValid()) return look.Changed;
      return {};
    default: return {};
  }
}

}  // namespace

QString WordText(const TWord& word) {
  return QString::fromLatin1(WordToHex(word, true));
}

TRegistersModel::TRegistersModel(QObject* parent) : QAbstractTableModel(parent) {}

void TRegistersModel::SetRegisters(const TWord& ac, const TWord& mq, bool highlight) {
  changed_ = {highlight && registers_[0] != ac, highlight && registers_[1] != mq};
  registers_ = {ac, mq};
  emit dataChanged(index(0, 0), index(1, 0), {Qt::DisplayRole});
}

void TRegistersModel::ClearChanged() {
  if (changed_ == std::array<bool, 2>{}) return;
  changed_ = {};
  emit dataChanged(index(0, 0), index(1, 0));
}

void TRegistersModel::SetLook(const TWordLook& look) {
  look_ = look;
  emit dataChanged(index(0, 0), index(1, 0));
}

int TRegistersModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

int TRegistersModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1;
}

QVariant TRegistersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return WordData(registers_[index.row()], changed_[index.row()], look_, role);
}

QVariant TRegistersModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Vertical || !IsDisplay(role)) return {};
  return section == 0 ? QStringLiteral("AC") : QStringLiteral("MQ");
}

TCurrentModel::TCurrentModel(QObject* parent) : QAbstractTableModel(parent) {}

void TCurrentModel::SetCurrent(const QString& code, const QString& command) {
  texts_ = {code, command};
  emit dataChanged(index(0, 0), index(1, 0), {Qt::DisplayRole});
}

void TCurrentModel::SetLabel(int row, const QString& label) {
  labels_[row] = label;
  emit headerDataChanged(Qt::Vertical, row, row);
}

int TCurrentModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

int TCurrentModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1;
}

QVariant TCurrentModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !IsDisplay(role)) return {};
  return texts_[index.row()];
}

QVariant TCurrentModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Vertical || !IsDisplay(role)) return {};
  return labels_[section];
}

TMemoryModel::TMemoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void TMemoryModel::SetMemory(const std::array<TWord, kMemorySize>& memory, bool highlight) {
  std::bitset<kMemorySize> changed;
  for (std::uint16_t cell = 0; cell < kMemorySize; ++cell)
    changed[cell] = memory_[cell] != memory[cell];
  // A cell repaints when its text or its highlight changes.
  const std::bitset<kMemorySize> repaint = changed | changed_;
  memory_ = memory;
  changed_ = highlight ? changed : std::bitset<kMemorySize>();
  if (repaint.count() > kFewChanges) {
    emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1), {Qt::DisplayRole});
    return;
  }
  for (std::uint16_t cell = 0; cell < kMemorySize; ++cell)
    if (repaint[cell]) CellChanged(cell);
}

void TMemoryModel::ClearChanged() {
  if (changed_.none()) return;
  const std::bitset<kMemorySize> repaint = changed_;
  changed_.reset();
  for (std::uint16_t cell = 0; cell < kMemorySize; ++cell)
    if (repaint[cell]) CellChanged(cell);
}

void TMemoryModel::SetLook(const TWordLook& look) {
  look_ = look;
  emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1));
}

void TMemoryModel::SetCurrent(TPosition at) {
  if (at == current_) return;
  const TPosition before = current_;
  current_ = at;
  if (before.Cell < kMemorySize) CellChanged(before.Cell);
  if (at.Cell < kMemorySize && at.Cell != before.Cell) CellChanged(at.Cell);
}

void TMemoryModel::MarksChanged(std::uint16_t cell) {
  if (cell < kMemorySize) CellChanged(cell);
}

void TMemoryModel::SetCodeChanges(const std::array<std::uint32_t, kMemorySize>& steps) {
  for (std::uint16_t cell = 0; cell < kMemorySize; ++cell) {
    if (steps[cell] == codeChanges_[cell]) continue;
    codeChanges_[cell] = steps[cell];
    CellChanged(cell);
  }
}

void TMemoryModel::SetCodeChangedTip(std::function<QString(std::uint32_t)> tip) {
  codeChangedTip_ = std::move(tip);
}

void TMemoryModel::AllMarksChanged() {
  emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1), {kMarksRole});
}

void TMemoryModel::CellChanged(std::uint16_t cell) {
  const QModelIndex at = CellIndex(cell);
  emit dataChanged(at, at);
}

int TMemoryModel::Marks(std::uint16_t cell) const {
  return CellMarksOf(cell, breakpoints_, current_, codeChanges_[cell]);
}

int TMemoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRows;
}

int TMemoryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant TMemoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto cell = static_cast<std::uint16_t>(index.column() * kRows + index.row());
  if (role == kMarksRole) return Marks(cell);
  if (role == Qt::ToolTipRole) {
    QString tip = WordData(memory_[cell], changed_[cell], look_, role).toString();
    if (labels_ && !(*labels_)[cell].empty())
      tip = QString::fromStdString(LabelledAddress(*labels_, cell)) + "\n" + tip;
    if (codeChanges_[cell] != 0 && codeChangedTip_)
      tip += "\n" + codeChangedTip_(codeChanges_[cell]);
    return tip;
  }
  return WordData(memory_[cell], changed_[cell], look_, role);
}

QVariant TMemoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!IsDisplay(role)) return {};
  if (orientation == Qt::Horizontal) return QString::number(section);
  return QString::fromLatin1(ByteToHex(static_cast<std::uint8_t>(section)));
}

}  // namespace karvel
