// The main window's own part of the text, file, help and About commands: the desktop's
// printer, viewer and help window, and the syntax report's box. The session decides when.
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <variant>

#include "session/window_texts.h"
#include "text/file_io.h"
#include "ui/debug/error_panel.h"
#include "ui/dialogs/printing.h"
#include "ui/editor/check_report.h"
#include "ui/editor/program_text.h"
#include "ui/editor/symbolic_text.h"
#include "ui/help/about_form.h"
#include "ui/help/help_window.h"
#include "ui/look/fonts.h"
#include "ui/look/qt_text.h"
#include "ui/main/main_form.h"

namespace karvel {
namespace {

constexpr int kPrintFontPixels = 13;

TReport Shown(const TCheckReport& report, TLanguage language) {
  return ShownReport(report, language);
}
TReport Shown(const TSymbolicProgram& program, TLanguage language) {
  return ShownSymbolicReport(program, language);
}

}  // namespace

void TMain_Form::Print() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    dialogs_.Message(TMessageKind::Error, QText(kNoPrinter, Language()));
    return;
  }
  QPrinter printer(info);
  if (!PrintLines(printer, EditorTextLines(display_.Editor()), MonoFont(kPrintFontPixels)))
    dialogs_.Message(TMessageKind::Error, QText(kPrinterFailed, Language()));
}

void TMain_Form::ShowCheckReport() {
  const TTextCheck check = session_.Checked();
  if (reportPanel_->isVisible())
    std::visit([this](const auto& checked) { reportPanel_->Show(checked, Language()); }, check);
  dialogs_.Report(
      std::visit([this](const auto& checked) { return Shown(checked, Language()); }, check));
}

void TMain_Form::ShowDocument(const std::string& path) {
  const QString shown = QFile::decodeName(path.c_str());
  // Without a desktop viewer the file shows in a window of Karvel's own, as it was written.
  if (dialogs_.OpenDocument(shown)) return;
  std::string bytes;
  if (const TIoStatus status = ReadFileBytes(path, bytes); !status.Ok()) {
    ShowIoError(status);
    return;
  }
  dialogs_.ShowText(QDir::toNativeSeparators(shown), FromCp1251(bytes));
}

void TMain_Form::HelpButtonClick() {
  const QString path = HelpFilePath(Language());
  if (!QFile::exists(path)) {
    dialogs_.Message(TMessageKind::Error,
                     QText(kNoHelpFile, Language()).arg(QDir::toNativeSeparators(path)));
    return;
  }
  help_ = &ShowHelpWindow(this, path);
}

void TMain_Form::InfoButtonClick() {
  if (about_ != nullptr) dialogs_.ShowModal(*about_);
}

}  // namespace karvel
