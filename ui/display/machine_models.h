#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>

#include "machine/history.h"
#include "machine/word.h"

namespace karvel {

// The grids show the machine as of the last ShowState, so each model keeps its own copy of
// what it shows and announces one change when that copy is replaced. Label cells are the
// header data of the views.

// AC and MQ: two rows, one column.
class TRegistersModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TRegistersModel(QObject* parent = nullptr);

  void SetRegisters(const TWord& ac, const TWord& mq);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::array<TWord, 2> registers_{};
};

// The current cell: its code and its command, two rows of one column. The row labels follow
// the interface language.
class TCurrentModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TCurrentModel(QObject* parent = nullptr);

  void SetCurrent(const QString& code, const QString& command);
  void SetLabel(int row, const QString& label);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::array<QString, 2> texts_;
  std::array<QString, 2> labels_;
};

// The whole memory: four columns of 256 words; word (column * 256 + row). The column label
// and the row label together spell the address.
class TMemoryModel : public QAbstractTableModel {
  Q_OBJECT

public:
  static constexpr int kRows = 256;
  static constexpr int kColumns = kMemorySize / kRows;

  explicit TMemoryModel(QObject* parent = nullptr);

  void SetMemory(const std::array<TWord, kMemorySize>& memory);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::array<TWord, kMemorySize> memory_{};
};

// Display text of a word: five bytes of two digits with blanks between them.
QString WordText(const TWord& word);

}  // namespace karvel
