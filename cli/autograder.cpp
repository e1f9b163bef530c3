#include "cli/autograder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <random>

#include "cli/autograder_scripts.h"
#include "cli/option_scanner.h"
#include "cli/zip_writer.h"
#include "grading/case_file.h"
#include "text/file_io.h"

namespace karvel {
namespace {

namespace fs = std::filesystem;

enum class TPlatform { Gradescope, PrairieLearn };

struct TAutograderOptions {
  TPlatform Platform = TPlatform::Gradescope;
  std::string Cases;
  std::string Out;
  TConsoleOptions Console;
};

struct TAutograderParse {
  TAutograderOptions Options;
  std::string Error;
};

TAutograderParse ParseAutograderArgs(const std::vector<std::string>& args) {
  TAutograderParse parse;
  TAutograderOptions& o = parse.Options;
  std::optional<std::string> platform;
  TOptionScanner scan(args);
  while (scan.Next()) {
    const std::string& name = scan.Name();
    if (name == "--make-autograder") {
      if (platform) scan.Fail("option --make-autograder given twice");
      platform = scan.Value();
    } else if (o.Console.Scan(scan)) {
    } else {
      scan.Fail("--make-autograder cannot go with " + name);
    }
  }
  o.Console.Check(scan);
  if (platform && *platform != "gradescope" && *platform != "prairielearn") {
    scan.Fail("--make-autograder makes gradescope or prairielearn, not '" + *platform + "'");
  }
  if (platform)
    o.Platform = *platform == "gradescope" ? TPlatform::Gradescope : TPlatform::PrairieLearn;
  const std::vector<std::string>& operands = scan.Operands();
  if (operands.size() != 2) {
    scan.Fail("--make-autograder needs CASES and " +
              std::string(o.Platform == TPlatform::Gradescope ? "OUT.zip" : "DIR") + ", not " +
              std::to_string(operands.size()) + " names");
  } else {
    o.Cases = operands[0];
    o.Out = operands[1];
    std::error_code ignored;
    if (o.Cases == o.Out || fs::equivalent(o.Cases, o.Out, ignored)) {
      scan.Fail("--make-autograder would overwrite the case file");
    }
    if (o.Platform == TPlatform::Gradescope && !o.Out.ends_with(".zip")) {
      scan.Fail("--make-autograder gradescope writes a zip: OUT must end in .zip, not '" + o.Out +
                "'");
    }
  }
  parse.Error = scan.Error();
  return parse;
}

// A version 4 UUID, which PrairieLearn needs for every question.
std::string NewUuid() {
  std::random_device random;
  std::string uuid;
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) {
    unsigned digit = random() % 16;
    if (i == 12) digit = 4;
    if (i == 16) digit = 8 + digit % 4;
    if (i == 8 || i == 12 || i == 16 || i == 20) uuid += '-';
    uuid += kDigits[digit];
  }
  return uuid;
}

TIoStatus WriteExecutable(const std::string& path, std::string_view bytes) {
  if (TIoStatus status = WriteFileBytes(path, bytes); !status.Ok()) return status;
  if (::chmod(path.c_str(), 0755) != 0) return IoFailure("change the mode of", path, errno);
  return {};
}

// Cases that name labels are written for symbolic programs.
bool NamesLabels(const TCaseFile& cases) {
  return std::any_of(cases.Cases.begin(), cases.Cases.end(), [](const TCase& c) {
    return !c.Set.Labels.empty() || !c.Expect.Labels.empty();
  });
}

TIoStatus WritePrairieLearn(const TAutograderOptions& o, const TCaseFile& cases,
                            const std::string& caseBytes, const std::string& runner) {
  const fs::path dir(o.Out);
  std::error_code error;
  fs::create_directories(dir / "tests", error);
  if (error) return IoFailure("create", (dir / "tests").string(), error.value());
  const std::string tests = (dir / "tests").string();
  TIoStatus status =
      WriteFileBytes((dir / "info.json").string(), PrairieLearnInfo(cases.Title, NewUuid()));
  if (status.Ok()) {
    status =
        WriteFileBytes((dir / "question.html").string(),
                       PrairieLearnQuestion(cases.Title, o.Console.Language, NamesLabels(cases)));
  }
  if (status.Ok()) status = WriteFileBytes(tests + "/cases.toml", caseBytes);
  if (status.Ok()) status = WriteExecutable(tests + "/run.sh", PrairieLearnRun(o.Console.Language));
  if (status.Ok()) status = WriteExecutable(tests + "/karvel-run", runner);
  return status;
}

constexpr TText kGradescopeDone{
    ": Gradescope's autograder, to be uploaded as the assignment's zip file",
    ": автопроверка для Gradescope, её загружают как zip-файл задания",
    ": o autograder do Gradescope, a ser enviado como o arquivo zip da tarefa"};
constexpr TText kPrairieLearnDone{
    ": a PrairieLearn question with its external grader; info.json names the grader's image",
    ": вопрос PrairieLearn с внешней проверкой; образ проверки задан в info.json",
    ": uma questão do PrairieLearn com seu avaliador externo; info.json indica a imagem do "
    "avaliador"};

}  // namespace

bool IsAutograderRun(const std::vector<std::string>& args) {
  return AsksFor(args, "--make-autograder");
}

TRunExit MakeAutograder(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        TConsoleEncoding locale) {
  const TAutograderParse parse = ParseAutograderArgs(args);
  if (!parse.Error.empty()) {
    err << "karvel-run: " << parse.Error << '\n' << AutograderUsageLine();
    return kExitUsage;
  }
  const TAutograderOptions& o = parse.Options;
  const TConsole console = o.Console.Console(locale);
  // The case file is checked now, so that a fault shows here rather than to every student.
  const TCaseFileParse cases = ReadCaseFile(o.Cases, o.Console.Language);
  if (!cases.Cases) {
    err << "karvel-run: "
        << (cases.Unreadable ? cases.Error.Reason : console.Message(CaseFileErrorText(cases.Error)))
        << '\n';
    return cases.Unreadable ? kExitNoInput : kExitFaultyCases;
  }
  std::string caseBytes, runner;
  TIoStatus read = ReadFileBytes(o.Cases, caseBytes, kMaxCaseFileBytes);
  if (read.Ok()) read = ReadFileBytes("/proc/self/exe", runner);
  if (!read.Ok()) {
    err << "karvel-run: " << read.Error << '\n';
    return kExitNoInput;
  }
  TIoStatus written;
  if (o.Platform == TPlatform::Gradescope) {
    const std::vector<TZipEntry> entries = {
        {"setup.sh", GradescopeSetup(), true},
        {"run_autograder", GradescopeRun(o.Console.Language), true},
        {"cases.toml", caseBytes, false},
        {"karvel-run", runner, true}};
    written = WriteZip(o.Out, entries);
  } else {
    written = WritePrairieLearn(o, *cases.Cases, caseBytes, runner);
  }
  if (!written.Ok()) {
    err << "karvel-run: " << written.Error << '\n';
    return kExitCannotCreate;
  }
  out << o.Out
      << console.Message(
             MessageBytes(o.Platform == TPlatform::Gradescope ? kGradescopeDone : kPrairieLearnDone,
                          o.Console.Language))
      << '\n';
  if (!out.flush()) {
    err << "karvel-run: cannot write standard output\n";
    return kExitIoError;
  }
  return kExitOk;
}

std::string AutograderUsageLine() {
  return "Usage: karvel-run --make-autograder gradescope|prairielearn [--lang en|ru|pt] "
         "[--encoding utf-8|cp1251] CASES OUT.zip|DIR\n";
}

std::string AutograderHelpText() {
  return "With --make-autograder, the files a grader runs are made from the case file CASES:\n"
         "  gradescope CASES OUT.zip    the zip of Gradescope's autograder: setup.sh,\n"
         "                              run_autograder, the case file and karvel-run\n"
         "  prairielearn CASES DIR      a PrairieLearn question: info.json, question.html and\n"
         "                              tests/ with run.sh, the case file and karvel-run\n"
         "Each grades the one .txt or .ias program handed in; --lang sets the language of the\n"
         "results.\n";
}

}  // namespace karvel
