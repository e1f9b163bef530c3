#include "ui/main/start_options.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>

#include "machine/ias.h"
#include "ui/dialogs/dialogs.h"
#include "ui/help/about_form.h"
#include "ui/look/fonts.h"
#include "ui/look/zoom.h"
#include "ui/main/main_form.h"

namespace karvel {
namespace {

constexpr const char* kProgram = "karvel";
constexpr const char* kSchemeNames[] = {"classic", "simple", "hardcore"};

TStartParse Mistake(const QString& reason) {
  TStartParse parse;
  parse.ExitCode = kUsageExitCode;
  parse.Error =
      QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(kProgram, reason);
  return parse;
}

QString ZoomSteps() {
  QStringList steps;
  for (const int step : kSessionZoomSteps) steps << QString::number(step);
  return steps.join(", ");
}

void Print(const QString& text, std::FILE* stream) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

TStartParse ParseStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Karvel, an emulator of the IAS computer for teaching.\n"
      "The options choose how the window starts; nothing is stored.");
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption lang(
      "lang", "Language of the window: en (the default), ru or pt (Brazilian Portuguese).",
      "en|ru|pt");
  const QCommandLineOption scheme(
      "scheme", "Colour scheme: classic (the default), simple or hardcore.", "name");
  const QCommandLineOption zoom("zoom", "Zoom of the window in per cent: " + ZoomSteps() + ".",
                                "percent");
  parser.addOptions({lang, scheme, zoom});
  parser.addPositionalArgument("FILE", "A program text to open, as File > Open opens it.",
                               "[FILE]");
  if (!parser.parse(arguments)) return Mistake(parser.errorText());

  TStartParse parse;
  if (parser.isSet(help) || parser.isSet("help-all")) {
    parse.ExitCode = 0;
    // The usage names the program as it is installed, whatever path started it.
    parse.Output = parser.helpText();
    const qsizetype lineEnd = parse.Output.indexOf('\n');
    parse.Output.replace(0, lineEnd, QStringLiteral("Usage: %1 [options] [FILE]").arg(kProgram));
    return parse;
  }
  if (parser.isSet(version)) {
    parse.ExitCode = 0;
    parse.Output = QStringLiteral("%1 %2\n").arg(kProgram, kApplicationVersion);
    return parse;
  }
  if (parser.isSet(lang)) {
    const QString value = parser.value(lang);
    const std::optional<TLanguage> language = LanguageFromCode(value.toStdString());
    if (!language)
      return Mistake(QStringLiteral("--lang takes en, ru or pt, not '%1'.").arg(value));
    parse.Options.Language = *language;
  }
  if (parser.isSet(scheme)) {
    const QString value = parser.value(scheme);
    int found = -1;
    for (int i = 0; i < 3; ++i)
      if (value == kSchemeNames[i]) found = i;
    if (found < 0)
      return Mistake(
          QStringLiteral("--scheme takes classic, simple or hardcore, not '%1'.").arg(value));
    parse.Options.Scheme = static_cast<TScheme>(found);
  }
  if (parser.isSet(zoom)) {
    QString value = parser.value(zoom);
    if (value.endsWith('%')) value.chop(1);
    bool number = false;
    const int percent = value.toInt(&number);
    if (!number || ZoomStepIndex(percent) < 0) {
      return Mistake(
          QStringLiteral("--zoom takes %1, not '%2'.").arg(ZoomSteps(), parser.value(zoom)));
    }
    parse.Options.Zoom = percent;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return Mistake("only one FILE can be opened.");
  if (!files.isEmpty()) parse.Options.File = files.first();
  return parse;
}

int RunKarvel(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Karvel");
  QApplication::setApplicationVersion(kApplicationVersion);
  QApplication::setWindowIcon(QIcon(":/karvel.png"));
  const TStartParse start = ParseStartOptions(QApplication::arguments());
  if (start.ExitCode) {
    Print(start.Output, stdout);
    Print(start.Error, stderr);
    return *start.ExitCode;
  }
  // Menus, message boxes and the About box share the main window's base font.
  SubstituteFonts();
  QApplication::setFont(BaseFont());

  TIAS machine;
  TQtDialogs dialogs;
  TMain_Form mainForm(machine, dialogs);
  dialogs.SetOwner(&mainForm);
  TAbout_Form aboutForm;
  mainForm.SetAboutForm(&aboutForm);
  mainForm.show();
  // After the window shows, so that a file's error box has the window behind it.
  mainForm.Start(start.Options);
  return QApplication::exec();
}

}  // namespace karvel
