#include "cli/autograder_scripts.h"

#include <nlohmann/json.hpp>

namespace karvel {
namespace {

constexpr TText kNoProgram{"Hand in one program, a .txt or .ias file; none was found.",
                           "Сдайте одну программу, файл .txt или .ias; не найдено ни одной.",
                           "Envie um programa, um arquivo .txt ou .ias; nenhum foi encontrado."};
constexpr TText kSeveralPrograms{
    "Hand in one program, a .txt or .ias file; several were found.",
    "Сдайте одну программу, файл .txt или .ias; найдено несколько.",
    "Envie um programa, um arquivo .txt ou .ias; foram encontrados vários."};
// The exit code follows.
constexpr TText kNotGraded{
    "The program could not be graded: karvel-run ended with exit code ",
    "Программу не удалось проверить: karvel-run завершился с кодом ",
    "Não foi possível avaliar o programa: karvel-run terminou com o código "};
constexpr TText kQuestion{
    "Write the program for the IAS computer and submit it: it is graded against the test cases "
    "of the exercise, each in a fresh machine.",
    "Напишите программу для компьютера IAS и отправьте её: она проверяется тестами задания, каждый "
    "тест в новой машине.",
    "Escreva o programa para o computador IAS e envie-o: ele é avaliado pelos casos de teste do "
    "exercício, cada um em uma máquina nova."};

// A text inside a single-quoted shell word.
std::string ShellQuoted(std::string_view text) {
  std::string quoted;
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted;
}

// A JSON string of the text, opened and closed, for a shell's single-quoted word.
std::string JsonText(std::string_view utf8) {
  return ShellQuoted(nlohmann::json(std::string(utf8)).dump());
}

// The part both graders share: find the one program, grade it, and write a results file of
// the grader's own when there is none to grade: failureBefore, the message as JSON, failureAfter.
std::string GradeScript(std::string_view header, std::string_view root, std::string_view programs,
                        std::string_view cases, std::string_view results, std::string_view format,
                        std::string_view failureBefore, std::string_view failureAfter,
                        TLanguage language) {
  const std::string noProgram(kNoProgram(language));
  const std::string several(kSeveralPrograms(language));
  const std::string notGraded(kNotGraded(language));
  const auto failure = [&](const std::string& jsonMessage) {
    return "'" + ShellQuoted(failureBefore) + jsonMessage + ShellQuoted(failureAfter) + "'";
  };
  std::string script =
      "#!/bin/sh\n" + std::string(header) + "root=" + std::string(root) +
      "\n"
      "results=\"" +
      std::string(results) +
      "\"\n"
      "mkdir -p \"$(dirname \"$results\")\"\n"
      "fail() {\n"
      "  printf '%s\\n' \"$1\" >\"$results\"\n"
      "  exit 0\n"
      "}\n"
      "cd \"" +
      std::string(programs) + "\" || fail " + failure(JsonText(noProgram)) +
      "\n"
      "programs=$(find . -type f \\( -name '*.txt' -o -name '*.ias' \\) | sort)\n"
      "count=$(printf '%s' \"$programs\" | grep -c '^')\n"
      "[ \"$count\" -eq 0 ] && fail " +
      failure(JsonText(noProgram)) +
      "\n"
      "[ \"$count\" -gt 1 ] && fail " +
      failure(JsonText(several)) +
      "\n"
      "runner=\"" +
      std::string(cases) +
      "/karvel-run\"\n"
      "chmod +x \"$runner\" 2>/dev/null\n"
      "\"$runner\" --test \"" +
      std::string(cases) + "/cases.toml\" --lang " + std::string(Info(language).Code) +
      " --report-format " + std::string(format) +
      " --report \"$results\" -- \"${programs#./}\"\n"
      "status=$?\n"
      "[ \"$status\" -gt 1 ] && fail " +
      failure(JsonText(notGraded).substr(0, JsonText(notGraded).size() - 1) + "'\"$status\"'.\"") +
      "\n"
      "exit 0\n";
  return script;
}

}  // namespace

std::string GradescopeSetup() {
  return "#!/bin/sh\n"
         "# Gradescope runs this once, as it builds the autograder's image: karvel-run needs no\n"
         "# package beyond the C runtime, so only the modes of the files are set.\n"
         "root=/autograder\n"
         "chmod +x \"$root/source/karvel-run\" \"$root/source/run_autograder\"\n";
}

std::string GradescopeRun(TLanguage language) {
  return GradeScript(
      "# Gradescope runs this for every submission: the one .txt or .ias program handed in is\n"
      "# graded against cases.toml into results.json.\n",
      "/autograder", "$root/submission", "$root/source", "$root/results/results.json", "gradescope",
      "{\"score\": 0, \"output\": ", "}", language);
}

std::string PrairieLearnRun(TLanguage language) {
  return GradeScript(
      "# PrairieLearn's external grader runs this for every submission: the one .txt or .ias\n"
      "# program in /grade/student is graded against cases.toml into results.json. A submission\n"
      "# that cannot be graded costs the student no attempt.\n",
      "/grade", "$root/student", "$root/tests", "$root/results/results.json", "prairielearn",
      "{\"gradable\": false, \"score\": 0, \"message\": ", ", \"tests\": []}", language);
}

std::string PrairieLearnInfo(const std::string& titleUtf8, const std::string& uuid) {
  nlohmann::ordered_json info;
  info["uuid"] = uuid;
  info["title"] = titleUtf8.empty() ? "IAS program" : titleUtf8;
  info["topic"] = "IAS computer";
  info["type"] = "v3";
  info["singleVariant"] = true;
  info["gradingMethod"] = "External";
  info["externalGradingOptions"] = {{"enabled", true},
                                    {"image", "prairielearn/grader-c"},
                                    {"entrypoint", "/grade/tests/run.sh"},
                                    {"timeout", 60}};
  return info.dump(2) + "\n";
}

std::string PrairieLearnQuestion(const std::string& titleUtf8, TLanguage language, bool symbolic) {
  std::string title;
  for (const char c : titleUtf8) {
    if (c == '<')
      title += "&lt;";
    else if (c == '>')
      title += "&gt;";
    else if (c == '&')
      title += "&amp;";
    else
      title += c;
  }
  return "<pl-question-panel>\n  <p><b>" + title + "</b></p>\n  <p>" +
         std::string(kQuestion(language)) +
         "</p>\n</pl-question-panel>\n\n"
         "<pl-file-editor file-name=\"program." +
         std::string(symbolic ? "ias" : "txt") +
         "\"></pl-file-editor>\n\n"
         "<pl-submission-panel>\n  <pl-external-grader-results></pl-external-grader-results>\n"
         "  <pl-file-preview></pl-file-preview>\n</pl-submission-panel>\n";
}

}  // namespace karvel
