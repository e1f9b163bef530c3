#pragma once

#include <QString>
#include <QWidget>

namespace karvel {

// Path of the manual's start page for the language, found from the executable's folder.
QString HelpFilePath(bool english);

// Shows the manual (contents, index, search); the caller has checked that the file exists.
void ShowHelpWindow(QWidget* owner, const QString& path);

}  // namespace karvel
