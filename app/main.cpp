#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "machine/ias.h"
#include "ui/dialogs/dialogs.h"
#include "ui/help/about_form.h"
#include "ui/look/fonts.h"
#include "ui/main/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Karvel");
  QApplication::setApplicationVersion("1.0.0.0");
  QCommandLineParser parser;
  parser.setApplicationDescription("Emulator of IAS-Computer");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(app);
  QApplication::setWindowIcon(QIcon(":/karvel.png"));
  // Menus, message boxes and the About box share the main window's base font.
  karvel::SubstituteFonts();
  QApplication::setFont(karvel::BaseFont());

  karvel::TIAS machine;
  karvel::TQtDialogs dialogs;
  karvel::TMain_Form mainForm(machine, dialogs);
  dialogs.SetOwner(&mainForm);
  karvel::TAbout_Form aboutForm;
  mainForm.SetAboutForm(&aboutForm);
  mainForm.show();
  return QApplication::exec();
}
