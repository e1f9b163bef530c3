#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <cstdint>
#include <memory>

#include "text/language.h"
#include "text/symbolic/labelled_text.h"
#include "text/trace.h"

namespace karvel {

class TTimeline;

// Every kept step of the timeline as a row, made only when the view asks for it, so that the
// longest history scrolls as smoothly as a short one. Row r is step r + 1; the step the
// machine stands after is the current row, and the undone steps after it are greyed.
class TTraceModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum TColumn { Step, Position, Instruction, AC, MQ, Change, kColumns };

  explicit TTraceModel(const TTimeline& timeline, QObject* parent = nullptr);

  // After the timeline moved or grew: a new length resets the rows, a move repaints the old
  // and the new current row.
  void Refresh();
  void SetLanguage(TLanguage language);
  void SetCurrentColour(const QColor& colour);
  // The labels of the program loaded, which the rows name; null for none.
  void SetLabels(std::shared_ptr<const TProgramLabels> labels);
  const TProgramLabels* Labels() const { return labels_.get(); }
  // The row of the step the machine stands after, -1 before the first.
  int CurrentRow() const { return static_cast<int>(now_) - 1; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const TTraceRow& Row(int row) const;

  const TTimeline& timeline_;
  std::uint32_t reach_ = 0;
  std::uint32_t now_ = 0;
  TLanguage language_ = TLanguage::English;
  QColor current_;
  std::shared_ptr<const TProgramLabels> labels_;
  // The rows of the last screens painted; a row costs a walk of the history's index.
  mutable QHash<int, TTraceRow> rows_;
};

}  // namespace karvel
