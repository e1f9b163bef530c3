#pragma once

#include <QDockWidget>
#include <QString>
#include <memory>
#include <vector>

#include "text/language.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace karvel {

struct TCaseFile;
struct TProgramResult;

// Lists a case file's cases with their results: pass or fail, points, the first difference,
// and the total. A double click (or Enter) on a case asks for it to be loaded for debugging.
class TTestsPanel : public QDockWidget {
  Q_OBJECT

public:
  explicit TTestsPanel(QWidget* parent);

  // The cases as they start to run; fileName is shown beside the title.
  void ShowRunning(std::shared_ptr<const TCaseFile> cases, const QString& fileName);
  // The run's end: its results, or null when it was stopped.
  void ShowResult(std::shared_ptr<const TProgramResult> result);
  void SetLanguage(TLanguage language);

signals:
  void CaseChosen(int index);
  void StopAsked();

protected:
  // A zoom's font reaches the rows, which carry fonts of their own, and their widths.
  void changeEvent(QEvent* event) override;

private:
  void Fill();
  void Choose(int row);

  QLabel* title_;
  QTableWidget* table_;
  QLabel* total_;
  QPushButton* stop_;
  std::shared_ptr<const TCaseFile> cases_;
  QString fileName_;
  std::shared_ptr<const TProgramResult> result_;
  std::vector<bool> loadable_;  // by row, as last shown
  bool running_ = false;
  TLanguage language_ = TLanguage::English;
};

}  // namespace karvel
