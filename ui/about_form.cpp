#include "ui/about_form.h"

namespace karvel {

TAbout_Form::TAbout_Form(QWidget* parent) : QDialog(parent) { setWindowTitle("About..."); }

}  // namespace karvel
