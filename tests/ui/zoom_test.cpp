// Zoom: the design layout scaled by its edges at every step, and back at 100 % to the pixel.
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>

#include "ui/look/zoom.h"
#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

// The controls the design places, and where it places them in the client area.
struct TDesign {
  const char* Name;
  QRect Place;
  int FontPixels;  // 0: the base font of 11 pixels
};
constexpr TDesign kDesign[] = {
    {"TopTB", {0, 0, 783, 24}, 0},           {"TextGB", {4, 24, 251, 442}, 0},
    {"TextRE", {9, 39, 241, 422}, 13},       {"RegistersGB", {254, 24, 152, 62}, 0},
    {"RegistersSG", {259, 39, 142, 42}, 13}, {"CurrentGB", {405, 24, 374, 62}, 0},
    {"CurrentL", {417, 41, 126, 40}, 35},    {"CurrentSG", {554, 39, 220, 42}, 13},
    {"MemoryGB", {254, 89, 525, 377}, 0},    {"MemorySG", {259, 104, 515, 357}, 13},
};

QWidget& Client(TWindowFixture& w) {
  return *w.Form.findChild<QWidget*>("Client");
}

QRect ClientPlace(TWindowFixture& w, const char* name) {
  const auto* control = w.Form.findChild<QWidget*>(name);
  return {control->mapTo(&Client(w), QPoint()), control->size()};
}

// Every widget's place and font, to tell that nothing moved, once the window has laid out.
QStringList Layout(TWindowFixture& w) {
  w.Form.show();
  if (!QTest::qWaitForWindowExposed(&w.Form)) return {"not shown"};
  QCoreApplication::processEvents();
  QStringList layout;
  for (const QWidget* widget : w.Form.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&w.Form)) continue;
    const QRect r = widget->geometry();
    layout << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                  .arg(widget->metaObject()->className(), widget->objectName())
                  .arg(r.x())
                  .arg(r.y())
                  .arg(r.width())
                  .arg(r.height())
                  .arg(widget->font().pixelSize());
  }
  return layout;
}

// Where the grid lines of a grid stand, from the left of its label column.
QList<int> ColumnEdges(TWindowFixture& w, const char* grid) {
  const auto* view = w.Form.findChild<QTableView*>(grid);
  QList<int> edges{0, int(view->verticalHeader()->width())};
  for (int column = 0; column < view->model()->columnCount(); ++column)
    edges << edges.last() + view->columnWidth(column);
  return edges;
}

class TZoomTest : public QObject {
  Q_OBJECT

private slots:
  void designAtEveryStep_data() {
    QTest::addColumn<int>("percent");
    for (const int percent : kSessionZoomSteps) QTest::addRow("%d %%", percent) << percent;
  }

  void designAtEveryStep() {
    QFETCH(int, percent);
    auto w = MakeWindow();
    const QList<int> designEdges = ColumnEdges(*w, "MemorySG");
    QCOMPARE(designEdges, QList<int>({0, 22, 140, 258, 376, 494}));
    w->Form.SetZoom(percent);
    QCOMPARE(w->Form.Zoom(), percent);
    QCOMPARE(Client(*w).size(), QSize(Zoomed(783, percent), Zoomed(470, percent)));
    for (const TDesign& design : kDesign) {
      // Each edge lies within half a pixel of the exact scaled edge, so what meets or lines
      // up in the design still does.
      const QRect place = ClientPlace(*w, design.Name);
      QCOMPARE(place, Zoomed(design.Place, percent));
      const double scale = percent / 100.0;
      QVERIFY(std::abs(place.left() - design.Place.left() * scale) <= 0.5);
      QVERIFY(std::abs(place.left() + place.width() -
                       (design.Place.left() + design.Place.width()) * scale) <= 0.5);
      if (percent == 200) QCOMPARE(place.size(), design.Place.size() * 2);
      const int font = design.FontPixels > 0 ? design.FontPixels : 11;
      QCOMPARE(w->Form.findChild<QWidget*>(design.Name)->font().pixelSize(), Zoomed(font, percent));
    }
    QList<int> edges;
    for (const int edge : designEdges) edges << Zoomed(edge, percent);
    QCOMPARE(ColumnEdges(*w, "MemorySG"), edges);
    QCOMPARE(ColumnEdges(*w, "CurrentSG"),
             QList<int>({0, Zoomed(62, percent), Zoomed(62 + 156, percent)}));
    const auto* memory = w->Form.findChild<QTableView*>("MemorySG");
    QCOMPARE(memory->rowHeight(0), 20 * percent / 100);
    QCOMPARE(memory->horizontalHeader()->height(), 20 * percent / 100);
    QCOMPARE(w->Form.findChild<QToolBar*>("TopTB")->iconSize(), QSize(16, 16) * percent / 100);
    QCOMPARE(w->Action(qPrintable(QStringLiteral("Zoom%1").arg(percent))).isChecked(), true);
  }

  // Ctrl++ and Ctrl+- walk the steps and stop at the ends; Ctrl+0 goes back to the design,
  // where nothing stands a pixel away from a window that never zoomed.
  void stepsAndBackToTheDesign() {
    auto fresh = MakeWindow();
    auto w = MakeWindow();
    const QStringList design = Layout(*fresh);
    QCOMPARE(Layout(*w), design);
    w->Action("ZoomOut1").trigger();
    QCOMPARE(w->Form.Zoom(), 100);
    QList<int> seen;
    for (int i = 0; i < 6; ++i) {
      w->Action("ZoomIn1").trigger();
      seen << w->Form.Zoom();
    }
    QCOMPARE(seen, QList<int>({125, 150, 175, 200, 200, 200}));
    w->Action("ZoomOut1").trigger();
    QCOMPARE(w->Form.Zoom(), 175);
    QCOMPARE(w->Action("Zoom175").isChecked(), true);
    QCOMPARE(w->Action("Zoom100").isChecked(), false);
    w->Action("ZoomReset1").trigger();
    QCOMPARE(w->Form.Zoom(), 100);
    QCOMPARE(Layout(*w), design);
    w->Action("Zoom150").trigger();
    QCOMPARE(w->Form.Zoom(), 150);
    QCOMPARE(w->Action("Zoom150").isChecked(), true);
    QCOMPARE(w->Action("ZoomIn1").shortcuts(),
             QList<QKeySequence>({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}));
    QCOMPARE(w->Action("ZoomOut1").shortcut(), QKeySequence("Ctrl+-"));
    QCOMPARE(w->Action("ZoomReset1").shortcut(), QKeySequence("Ctrl+0"));
  }

  void keys() {
    auto w = MakeWindow();
    w->Form.show();
    w->Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w->Form));
    QList<int> seen;
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Minus, Qt::Key_0}) {
      QTest::keyClick(&w->Form, key, Qt::ControlModifier);
      seen << w->Form.Zoom();
    }
    QCOMPARE(seen, QList<int>({125, 150, 125, 100}));
  }

  // The debugger's parts grow with the rest: the wide columns of the instruction view, the
  // gutter and the panels docked beside the layout.
  void debuggerPartsZoomToo() {
    auto w = MakeWindow();
    w->Form.show();
    w->Action("InstructionsView1").trigger();
    const QList<int> design = ColumnEdges(*w, "MemorySG");
    const int gutter = w->Form.findChild<QWidget*>("TextREGutter")->width();
    w->Action("BreakpointsButton").trigger();
    auto* panel = w->Form.findChild<QWidget*>("BreakpointsPanel");
    QCoreApplication::processEvents();
    const int panelDesign = panel->width();
    w->Form.SetZoom(200);
    QList<int> edges;
    for (const int edge : design) edges << 2 * edge;
    QCOMPARE(ColumnEdges(*w, "MemorySG"), edges);
    QVERIFY(w->Form.findChild<QWidget*>("TextREGutter")->width() > gutter * 3 / 2);
    for (const char* name : {"BreakpointsPanel", "ReportPanel"})
      QCOMPARE(w->Form.findChild<QWidget*>(name)->font().pixelSize(), Zoomed(11, 200));
    QCoreApplication::processEvents();
    QCOMPARE(panel->width(), panelDesign * 2);
    w->Action("HexView1").trigger();
    QCOMPARE(ColumnEdges(*w, "MemorySG"), QList<int>({0, 44, 280, 516, 752, 988}));
  }

  // Zooming leaves the machine, the text and the commands as they were.
  void zoomChangesOnlyTheLook() {
    auto w = MakeWindow();
    w->Load("LSH\nLSH");
    w->Action("StepButton").trigger();
    w->Action("Zoom200").trigger();
    QCOMPARE(w->Editor().toPlainText(), QStringLiteral("LSH\nLSH"));
    QVERIFY(w->Editor().isReadOnly());
    QCOMPARE(w->Machine.History.Count(), 1u);
    QVERIFY(w->Action("UndoButton").isEnabled());
    QVERIFY(!w->Action("LoadButton").isEnabled());
    QCOMPARE(w->Label(), QStringLiteral("$000:R"));
  }
};

const bool kRegistered = RegisterUiTest<TZoomTest>("zoom");

}  // namespace
}  // namespace karvel

#include "zoom_test.moc"
