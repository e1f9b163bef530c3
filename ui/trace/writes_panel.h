#pragma once

#include <QAbstractTableModel>
#include <QDockWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "machine/timeline.h"
#include "text/language.h"
#include "text/symbolic/labelled_text.h"

class QLabel;
class QTableView;

namespace karvel {

// What "who wrote this?" asks about: a memory cell, or AC or MQ.
struct TWriteTarget {
  std::optional<std::uint16_t> Cell;
  TRegister Register = TRegister::AC;
};

// Every executed step that wrote the target, oldest first, with the value before and after.
class TWritesModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum TColumn { Step, Position, Instruction, Change, kColumns };

  explicit TWritesModel(const TTimeline& timeline, QObject* parent = nullptr);

  void Show(const TWriteTarget& target);
  void SetLanguage(TLanguage language);
  // The labels of the program loaded, which the rows name; null for none.
  void SetLabels(std::shared_ptr<const TProgramLabels> labels);
  const TProgramLabels* Labels() const { return labels_.get(); }
  const std::vector<std::uint32_t>& Steps() const { return steps_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QString Text(std::uint32_t step, int column) const;

  const TTimeline& timeline_;
  TWriteTarget target_;
  std::vector<std::uint32_t> steps_;
  TLanguage language_ = TLanguage::English;
  std::shared_ptr<const TProgramLabels> labels_;
};

// Every write of the target in a list, each row a way to that step.
std::vector<std::uint32_t> WritesOf(const TTimeline& timeline, const TWriteTarget& target);
// "$00A" ("sum ($00A)" where a label names it), "AC" or "MQ".
QString TargetName(const TWriteTarget& target, const TProgramLabels* labels);

// The panel of the writes: a heading and the list; a double click or Enter on a row asks to
// stand after that step.
class TWritesPanel : public QDockWidget {
  Q_OBJECT

public:
  TWritesPanel(const TTimeline& timeline, QWidget* parent = nullptr);

  // The controls it names for the control texts.
  std::vector<QObject*> NamedControls() const;

  void Show(const TWriteTarget& target, TLanguage language);
  // After the timeline moved or was reset; a hidden panel catches up when shown.
  void Refresh();
  void SetLanguage(TLanguage language);
  void SetLabels(std::shared_ptr<const TProgramLabels> labels);
  TWritesModel& Model() const { return *model_; }

signals:
  void StepChosen(std::uint32_t steps);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Choose(int row);
  void ShowHeading();

  TWritesModel* model_;
  QLabel* heading_;
  QTableView* view_;
  TWriteTarget target_;
  TLanguage language_ = TLanguage::English;
  bool stale_ = false;
};

}  // namespace karvel
