#pragma once

#include <QObject>
#include <QtTest>
#include <functional>

namespace karvel {

// The window tests share one executable; each class registers under a name, and the first
// argument picks one class (CTest runs them one by one), or none runs all.
bool RegisterUiTest(const char* name, std::function<int(int, char**)> run);

template <class TTest>
bool RegisterUiTest(const char* name) {
  return RegisterUiTest(name, [](int argc, char** argv) {
    TTest test;
    return QTest::qExec(&test, argc, argv);
  });
}

}  // namespace karvel
