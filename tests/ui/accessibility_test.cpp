// Accessibility: every control is named and described in the interface language, the grids
// report their cells, and the keyboard reaches every command in the visual order.
#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

#include "ui_test_main.h"
#include "window_fixture.h"

namespace karvel {
namespace {

// The roles of what a user operates or reads; frames, panes and separators need no name.
bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
    case QAccessible::StaticText:
    case QAccessible::Grouping:
    case QAccessible::ToolBar:
    case QAccessible::MenuBar:
    case QAccessible::MenuItem:
    case QAccessible::PopupMenu:
    case QAccessible::ScrollBar: return true;
    default: return false;
  }
}

// The controls that a description explains; a cell, a menu item or a scroll bar says enough
// by its name.
bool IsDescribed(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::StaticText:
    case QAccessible::Grouping:
    case QAccessible::ToolBar:
    case QAccessible::MenuBar: return true;
    default: return false;
  }
}

struct TNode {
  QAccessible::Role Role;
  QString Name;
  QString Description;
  QString Path;
};

void Walk(QAccessibleInterface* node, const QString& path, QList<TNode>& nodes, int depth = 0) {
  if (node == nullptr || depth > 12) return;
  const QString here = path + "/" + QString::number(node->role(), 16) + ":" +
                       (node->object() ? node->object()->objectName() : QString());
  if (!node->state().invisible)
    nodes.append(
        {node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description), here});
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), here, nodes, depth + 1);
}

// The name of a cell's first heading. This Qt makes the heading interfaces anew on each call
// and leaves them to the caller; a Qt that keeps them in its cache has registered them.
QString HeadingName(const QList<QAccessibleInterface*>& headings) {
  const QString name = headings.isEmpty() ? QString() : headings.first()->text(QAccessible::Name);
  for (QAccessibleInterface* heading : headings)
    if (QAccessible::uniqueId(heading) == 0)
      QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(heading));
  return name;
}

class TAccessibilityTest : public QObject {
  Q_OBJECT

private slots:
  void everyControlIsNamedAndDescribed() {
    auto w = MakeWindow();
    w->Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w->Form));
    // The debugger's panels are windows of their own.
    w->Action("BreakpointsButton").trigger();
    w->Action("ReportButton").trigger();
    QList<TNode> nodes;
    Walk(QAccessible::queryAccessibleInterface(&w->Form), "", nodes);
    for (const char* panel : {"BreakpointsPanel", "ReportPanel"}) {
      auto* window = w->Form.findChild<QWidget*>(panel);
      QVERIFY2(window != nullptr && window->isVisible(), panel);
      Walk(QAccessible::queryAccessibleInterface(window), "", nodes);
    }
    QStringList unnamed;
    QStringList undescribed;
    for (const TNode& node : nodes) {
      if (IsControl(node.Role) && node.Name.trimmed().isEmpty()) unnamed << node.Path;
      if (IsDescribed(node.Role) && node.Description.trimmed().isEmpty()) undescribed << node.Path;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    QVERIFY2(undescribed.isEmpty(), qPrintable(undescribed.join('\n')));
    // The cells on screen are in the tree, with their headings.
    const auto cells = std::count_if(nodes.begin(), nodes.end(), [](const TNode& node) {
      return node.Role == QAccessible::Cell;
    });
    QVERIFY(cells > 4 * 16);
    // The tool buttons are named and described by their hints.
    const auto* button = QAccessible::queryAccessibleInterface(
        w->Form.findChild<QToolBar*>("TopTB")->widgetForAction(&w->Action("SaveButton")));
    QCOMPARE(button->text(QAccessible::Description),
             QStringLiteral("Save text of program (Ctrl+S)"));
    w->Action("Russian").trigger();
    QCOMPARE(button->text(QAccessible::Description),
             QStringLiteral("Сохранить текст программы (Ctrl+S)"));
    const auto* memory =
        QAccessible::queryAccessibleInterface(w->Form.findChild<QTableView*>("MemorySG"));
    QCOMPARE(memory->text(QAccessible::Name), QStringLiteral("Содержимое памяти"));
  }

  // The Tests panel's controls too, in both languages, and every cell of its list, an empty
  // difference included.
  void testsPanelIsNamedAndDescribed() {
    auto w = MakeWindow();
    w->Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w->Form));
    w->Editor().setPlainText("HALT");
    QVERIFY(w->RunTests(QCoreApplication::applicationDirPath() + "/Samples/cases/01_sum.toml"));
    auto* panel = w->Form.findChild<QWidget*>("TestsPanel");
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    for (const char* language : {"English", "Russian"}) {
      w->Action(language).trigger();
      QList<TNode> nodes;
      Walk(QAccessible::queryAccessibleInterface(panel), "", nodes);
      QStringList unnamed;
      for (const TNode& node : nodes) {
        if (IsControl(node.Role) && node.Name.trimmed().isEmpty()) unnamed << node.Path;
        if (IsDescribed(node.Role) && node.Role != QAccessible::PushButton &&
            node.Description.trimmed().isEmpty())
          unnamed << node.Path + " (no description)";
      }
      QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
      QVERIFY(std::count_if(nodes.begin(), nodes.end(),
                            [](const TNode& node) { return node.Role == QAccessible::Cell; }) >= 4);
    }
  }

  // The grids tell assistive technology each cell with its headings, and follow the machine.
  void gridsReportTheirCells() {
    auto w = MakeWindow();
    w->Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w->Form));
    w->Load("LOAD M($20A)\nHALT\n;@C$20A$0102030405");
    QAccessibleInterface* memory =
        QAccessible::queryAccessibleInterface(w->Form.findChild<QTableView*>("MemorySG"));
    QAccessibleTableInterface* table = memory->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 256);
    QCOMPARE(table->columnCount(), 4);
    QAccessibleInterface* cell = table->cellAt(0x0A, 2);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("01 02 03 04 05"));
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QCOMPARE(HeadingName(place->columnHeaderCells()), QStringLiteral("2"));
    QCOMPARE(HeadingName(place->rowHeaderCells()), QStringLiteral("0A"));

    QAccessibleTableInterface* current =
        QAccessible::queryAccessibleInterface(w->Form.findChild<QTableView*>("CurrentSG"))
            ->tableInterface();
    QCOMPARE(current->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("LOAD M($20A)"));
    QCOMPARE(HeadingName(current->cellAt(1, 0)->tableCellInterface()->rowHeaderCells()),
             QStringLiteral("Command"));
    w->Action("StepButton").trigger();
    QCOMPARE(current->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("HALT"));
    QAccessibleTableInterface* registers =
        QAccessible::queryAccessibleInterface(w->Form.findChild<QTableView*>("RegistersSG"))
            ->tableInterface();
    QCOMPARE(registers->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("01 02 03 04 05"));
  }

  // Within the grids the arrows move; Tab goes on to the next control, in the order the
  // window shows them: left to right, top to bottom. The editor keeps Tab for the text and
  // leaves with Ctrl+Tab.
  void tabOrderIsTheVisualOrder() {
    auto w = MakeWindow();
    w->Form.show();
    w->Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w->Form));
    w->Editor().setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    order << QApplication::focusWidget()->objectName();
    QCOMPARE(order, QStringList({"TextRE", "RegistersSG", "CurrentSG", "MemorySG", "TextRE"}));
    QCOMPARE(w->Editor().toPlainText(), QString());
  }

  // Alt opens the main menu, which holds every command.
  void altReachesTheMenus() {
    auto w = MakeWindow();
    w->Form.show();
    w->Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w->Form));
    QTest::keyPress(&w->Form, Qt::Key_Alt);
    QTest::keyRelease(&w->Form, Qt::Key_Alt);
    QCOMPARE(w->Form.menuBar()->activeAction(), w->Form.menuBar()->actions().first());
  }
};

const bool kRegistered = RegisterUiTest<TAccessibilityTest>("accessibility");

}  // namespace
}  // namespace karvel

#include "accessibility_test.moc"
