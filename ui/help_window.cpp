#include "ui/help_window.h"

#include <QCoreApplication>

namespace karvel {

QString HelpFilePath(bool english) {
  return QCoreApplication::applicationDirPath() + (english ? "/Help/en/index.html" : "/Help/ru/index.html");
}

void ShowHelpWindow(QWidget*, const QString&) {}

}  // namespace karvel
