#include <QApplication>

#include "ui/about_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Karvel");
  karvel::TAbout_Form about;
  about.show();
  return QApplication::exec();
}
