#include "ui/display/machine_models.h"

#include "text/hex.h"

namespace karvel {
namespace {

bool IsDisplay(int role) {
  return role == Qt::DisplayRole;
}

}  // namespace

QString WordText(const TWord& word) {
  return QString::fromLatin1(WordToHex(word, true));
}

TRegistersModel::TRegistersModel(QObject* parent) : QAbstractTableModel(parent) {}

void TRegistersModel::SetRegisters(const TWord& ac, const TWord& mq) {
  registers_ = {ac, mq};
  emit dataChanged(index(0, 0), index(1, 0), {Qt::DisplayRole});
}

int TRegistersModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

int TRegistersModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1;
}

QVariant TRegistersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !IsDisplay(role)) return {};
  return WordText(registers_[index.row()]);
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

void TMemoryModel::SetMemory(const std::array<TWord, kMemorySize>& memory) {
  memory_ = memory;
  emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1), {Qt::DisplayRole});
}

int TMemoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRows;
}

int TMemoryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant TMemoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !IsDisplay(role)) return {};
  return WordText(memory_[index.column() * kRows + index.row()]);
}

QVariant TMemoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!IsDisplay(role)) return {};
  if (orientation == Qt::Horizontal) return QString::number(section);
  return QString::fromLatin1(ByteToHex(static_cast<std::uint8_t>(section)));
}

}  // namespace karvel
