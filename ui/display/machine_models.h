#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>
#include <bitset>
#include <functional>
#include <memory>

#include "machine/breakpoints.h"
#include "machine/history.h"
#include "machine/word.h"
#include "session/cell_marks.h"
#include "text/language.h"
#include "text/symbolic/word_labels.h"
#include "text/value_format.h"

namespace karvel {

// The grids show the machine as of the last ShowState, so each model keeps its own copy of
// what it shows and announces one change when that copy is replaced. Label cells are the
// header data of the views.

// How the grids show words: the value view, the tooltip's language and the background of what
// the last command changed (none when invalid).
struct TWordLook {
  TValueView View = TValueView::Hex;
  TLanguage Language = TLanguage::English;
  QColor Changed;
};

// Marks of a memory cell (the session's TMarkBit), as data of this role.
inline constexpr int kMarksRole = Qt::UserRole + 1;

// AC and MQ: two rows, one column.
class TRegistersModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TRegistersModel(QObject* parent = nullptr);

  // highlight keeps the registers that differ from the ones shown before marked as changed.
  void SetRegisters(const TWord& ac, const TWord& mq, bool highlight = false);
  void SetLook(const TWordLook& look);
  void ClearChanged();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::array<TWord, 2> registers_{};
  std::array<bool, 2> changed_{};
  TWordLook look_;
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

  // Announces only the cells that changed, so that the grid repaints only those.
  void SetMemory(const std::array<TWord, kMemorySize>& memory, bool highlight = false);
  void SetLook(const TWordLook& look);
  void ClearChanged();
  // The breakpoints and watched cells the marks show; null for none.
  void SetBreakpoints(const TBreakpoints* breakpoints) { breakpoints_ = breakpoints; }
  // The half that runs next; a cell past memory marks none.
  void SetCurrent(TPosition at);
  // After breakpoints or watches of the cell changed.
  void MarksChanged(std::uint16_t cell);
  void AllMarksChanged();
  // For each cell the last step that stored into one of its address fields, 0 for none; the
  // tooltip then tells that step as tip gives it.
  void SetCodeChanges(const std::array<std::uint32_t, kMemorySize>& steps);
  void SetCodeChangedTip(std::function<QString(std::uint32_t step)> tip);
  // The labels of the symbolic program loaded, which the tooltips name; empty for a program
  // in the notation.
  void SetWordLabels(std::shared_ptr<const TWordLabels> labels) { labels_ = std::move(labels); }
  QModelIndex CellIndex(std::uint16_t cell) const { return index(cell % kRows, cell / kRows); }
  bool Changed(std::uint16_t cell) const { return changed_[cell]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  void CellChanged(std::uint16_t cell);
  int Marks(std::uint16_t cell) const;

  std::array<TWord, kMemorySize> memory_{};
  std::bitset<kMemorySize> changed_;
  TWordLook look_;
  const TBreakpoints* breakpoints_ = nullptr;
  TPosition current_;
  std::array<std::uint32_t, kMemorySize> codeChanges_{};
  std::function<QString(std::uint32_t)> codeChangedTip_;
  std::shared_ptr<const TWordLabels> labels_;
};

// Display text of a word: five bytes of two digits with blanks between them.
QString WordText(const TWord& word);

}  // namespace karvel
