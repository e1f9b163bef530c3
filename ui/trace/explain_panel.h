#pragma once

#include <QDockWidget>
#include <memory>
#include <vector>

#include "text/language.h"

class QCheckBox;
class QPlainTextEdit;

namespace karvel {

class TTimeline;
struct TProgramLabels;

// The Explain panel: the step just executed in plain words with its values, or, with the
// switch on, the register transfers of its fetch and execute cycle.
class TExplainPanel : public QDockWidget {
  Q_OBJECT

public:
  TExplainPanel(const TTimeline& timeline, QWidget* parent = nullptr);

  // The controls it names for the control texts.
  std::vector<QObject*> NamedControls() const;

  // After the timeline moved; a hidden panel catches up when shown.
  void Refresh();
  void SetLanguage(TLanguage language);
  // The labels of the program loaded, which the text names; null for none.
  void SetLabels(std::shared_ptr<const TProgramLabels> labels);
  QString Text() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  const TTimeline& timeline_;
  QCheckBox* cycle_;
  QPlainTextEdit* text_;
  TLanguage language_ = TLanguage::English;
  std::shared_ptr<const TProgramLabels> labels_;
  bool stale_ = true;
};

}  // namespace karvel
