#pragma once

#include <QDockWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/language.h"

class QTableView;

namespace karvel {

class TTimeline;
class TTraceModel;
struct TProgramLabels;

// The Trace panel: one row per kept step, the current one highlighted and kept in view. A
// double click or Enter on a row asks to stand after that step.
class TTracePanel : public QDockWidget {
  Q_OBJECT

public:
  TTracePanel(const TTimeline& timeline, QWidget* parent = nullptr);

  // The controls it names for the control texts.
  std::vector<QObject*> NamedControls() const;

  // After the timeline moved or grew; a hidden panel catches up when shown.
  void Refresh();
  void SetLanguage(TLanguage language);
  void SetCurrentColour(const QColor& colour);
  // The labels of the program loaded, which the rows name; null for none.
  void SetLabels(std::shared_ptr<const TProgramLabels> labels);
  TTraceModel& Model() const { return *model_; }
  QTableView& View() const { return *view_; }

signals:
  void StepChosen(std::uint32_t steps);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void Choose(int row);
  void FitColumns();
  void FollowCurrent();

  TTraceModel* model_;
  QTableView* view_;
  bool stale_ = true;
};

}  // namespace karvel
