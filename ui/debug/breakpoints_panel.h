#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "text/language.h"
#include "text/symbolic/labelled_text.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace karvel {

class TBreakpoints;

// A panel listing the breakpoints (checked while enabled) and the watched cells, with
// Remove and Clear all. It works on the set it is given, which the main window owns.
class TBreakpointsPanel : public QWidget {
  Q_OBJECT

public:
  TBreakpointsPanel(TBreakpoints& breakpoints, QWidget* parent);

  // The controls it names for the control texts.
  std::vector<QObject*> NamedControls() const;

  // After the set changed elsewhere.
  void Refresh();
  void SetLanguage(TLanguage language);
  // A symbolic program's labels, which name the rows; none for the notation.
  void SetLabels(std::shared_ptr<const TProgramLabels> labels);

signals:
  // After the panel changed the set.
  void Changed();

private:
  void ItemChanged(QListWidgetItem* item);
  void RemoveChosen();

  TBreakpoints& breakpoints_;
  QListWidget* list_;
  QPushButton* remove_;
  QPushButton* clear_;
  TLanguage language_ = TLanguage::English;
  std::shared_ptr<const TProgramLabels> labels_;
  bool filling_ = false;
};

}  // namespace karvel
