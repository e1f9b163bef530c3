#pragma once

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "machine/ias.h"
#include "scripted_dialogs.h"
#include "ui/main/main_form.h"

namespace karvel {

// A main window on its own machine, with scripted dialogs.
struct TWindowFixture {
  TIAS Machine;
  TScriptedDialogs Dialogs;
  TMain_Form Form{Machine, Dialogs};

  QAction& Action(const char* name) {
    auto* action = Form.findChild<QAction*>(name);
    if (action == nullptr) qFatal("no action %s", name);
    return *action;
  }
  QPlainTextEdit& Editor() { return *Form.findChild<QPlainTextEdit*>("TextRE"); }
  QAbstractItemModel& Grid(const char* name) { return *Form.findChild<QTableView*>(name)->model(); }
  QString Cell(const char* grid, int row, int column = 0) {
    return Grid(grid).index(row, column).data().toString();
  }
  QString Label() { return Form.findChild<QLabel*>("CurrentL")->text(); }

  // Puts the text into the editor and loads it.
  void Load(const QString& text) {
    Editor().setPlainText(text);
    Action("LoadButton").trigger();
  }
  // Run tests with the case file chosen in its dialog, and wait until the cases have ended:
  // Run tests is unavailable while they run.
  bool RunTests(const QString& caseFile, int timeoutMs = 20000) {
    Dialogs.CaseFileNames << caseFile;
    Action("RunTests1").trigger();
    QElapsedTimer clock;
    clock.start();
    while (!Action("RunTests1").isEnabled() && clock.elapsed() < timeoutMs)
      QCoreApplication::processEvents();
    return Action("RunTests1").isEnabled();
  }
  // Execute, and wait until the run has ended.
  bool Execute(int timeoutMs = 20000) {
    Action("RunButton").trigger();
    QElapsedTimer clock;
    clock.start();
    while (Form.Running() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents();
    return !Form.Running();
  }
};

inline std::unique_ptr<TWindowFixture> MakeWindow() {
  return std::make_unique<TWindowFixture>();
}

}  // namespace karvel
