// --make-autograder: the zip for Gradescope and the question for PrairieLearn, unpacked as those
// graders unpack them, their root folders moved into a temporary folder, their scripts run by
// the shell on handed-in programs, and the results files read back.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/temp_dir.h"
#include "text/file_io.h"
#include "text/lines.h"

namespace karvel {
namespace {

namespace fs = std::filesystem;
using testing::Slurp;
using testing::TTempDir;
using TJson = nlohmann::json;

constexpr const char* kCases = R"(title = "Sum"
[[case]]
name = "2 + 3"
points = 2
set = { "$010" = 2, "$011" = 3 }
expect = { "$012" = 5 }
[[case]]
name = "secret"
hidden = true
set = { "$010" = 7 }
expect = { "$012" = 7 }
)";
constexpr const char* kGood = "LOAD M($010)\nADD M($011)\nSTOR M($012)\nHALT\n";
constexpr const char* kFaulty = "LOAD M($010)\nSUB M($011)\nSTOR M($012)\nHALT\n";
constexpr const char* kNotLoaded = "LOAD M($1x)\n";

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

// Every file of the zip into folder, with the modes the zip gives them, as unzip does.
void Unzip(const std::string& zip, const fs::path& folder) {
  unzFile file = unzOpen64(zip.c_str());
  ASSERT_NE(file, nullptr);
  for (int more = unzGoToFirstFile(file); more == UNZ_OK; more = unzGoToNextFile(file)) {
    unz_file_info64 info{};
    char name[256];
    ASSERT_EQ(unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0),
              UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(file), UNZ_OK);
    std::string bytes(info.uncompressed_size, '\0');
    if (!bytes.empty()) {
      ASSERT_EQ(unzReadCurrentFile(file, bytes.data(), static_cast<unsigned>(bytes.size())),
                static_cast<int>(bytes.size()));
    }
    unzCloseCurrentFile(file);
    const fs::path target = folder / name;
    ASSERT_TRUE(WriteFileBytes(target.string(), bytes).Ok());
    ::chmod(target.c_str(), static_cast<mode_t>((info.external_fa >> 16) & 0777));
  }
  unzClose(file);
}

// A generated script with its root folder moved to root.
void Relocate(const fs::path& script, std::string_view from, const fs::path& root) {
  std::string text = Slurp(script);
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos;) {
    text.replace(at, from.size(), root.string());
    at += root.string().size();
  }
  ASSERT_TRUE(WriteFileBytes(script.string(), text).Ok());
  ::chmod(script.c_str(), 0755);
}

class Autograder : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(WriteFileBytes(dir_.File("cases.toml"), kCases).Ok()); }
  int Make(const std::string& platform, const std::string& out) {
    return Shell(Quoted(KARVEL_RUN_EXE) + " --make-autograder " + platform + " " +
                 Quoted(dir_.File("cases.toml")) + " " + Quoted(out) + " >" +
                 Quoted(dir_.File("made")) + " 2>&1");
  }
  // The submission folder holds these programs; the results file is read back.
  TJson Grade(const fs::path& script, const fs::path& submission, const fs::path& results,
              const std::vector<std::pair<std::string, std::string>>& programs) {
    fs::remove_all(submission);
    fs::create_directories(submission);
    for (const auto& [name, text] : programs) {
      fs::create_directories((submission / name).parent_path());
      EXPECT_TRUE(WriteFileBytes((submission / name).string(), text).Ok());
    }
    fs::remove(results);
    EXPECT_EQ(Shell("sh " + Quoted(script.string())), 0);
    return TJson::parse(Slurp(results));
  }

  TTempDir dir_;
};

TEST_F(Autograder, GradescopeZipGradesTheSubmission) {
  ASSERT_EQ(Make("gradescope", dir_.File("ag.zip")), 0) << Slurp(dir_.File("made"));
  const fs::path root = dir_.File("autograder");
  fs::create_directories(root / "source");
  Unzip(dir_.File("ag.zip"), root / "source");
  for (const char* name : {"setup.sh", "run_autograder", "cases.toml", "karvel-run"}) {
    EXPECT_TRUE(fs::exists(root / "source" / name)) << name;
  }
  EXPECT_EQ(Slurp(root / "source/cases.toml"), kCases);
  EXPECT_EQ(Slurp(root / "source/karvel-run"), Slurp(KARVEL_RUN_EXE));
  // Gradescope runs setup.sh from the source folder and puts run_autograder beside it.
  Relocate(root / "source/setup.sh", "/autograder", root);
  ASSERT_EQ(Shell("sh " + Quoted((root / "source/setup.sh").string())), 0);
  fs::copy_file(root / "source/run_autograder", root / "run_autograder");
  Relocate(root / "run_autograder", "/autograder", root);

  const fs::path script = root / "run_autograder", submission = root / "submission";
  const fs::path results = root / "results/results.json";
  const TJson good = Grade(script, submission, results, {{"sum.txt", kGood}});
  EXPECT_EQ(good["score"], 3);
  EXPECT_EQ(good["output"], "sum.txt: 3 of 3 points; cases passed: 2 of 2");
  ASSERT_EQ(good["tests"].size(), 2u);
  EXPECT_EQ(good["tests"][1]["visibility"], "after_published");

  const TJson faulty = Grade(script, submission, results, {{"dir/sum.ias", kFaulty}});
  EXPECT_EQ(faulty["score"], 1);
  EXPECT_EQ(faulty["tests"][0]["status"], "failed");
  EXPECT_EQ(faulty["output"], "dir/sum.ias: 1 of 3 points; cases passed: 1 of 2");

  const TJson none = Grade(script, submission, results, {{"notes.pdf", "x"}});
  EXPECT_EQ(none["score"], 0);
  EXPECT_EQ(none["output"], "Hand in one program, a .txt or .ias file; none was found.");
  const TJson two = Grade(script, submission, results, {{"a.txt", kGood}, {"b.txt", kGood}});
  EXPECT_EQ(two["output"], "Hand in one program, a .txt or .ias file; several were found.");
  const TJson broken = Grade(script, submission, results, {{"sum.txt", kNotLoaded}});
  EXPECT_EQ(broken["score"], 0);
}

TEST_F(Autograder, PrairieLearnQuestionGradesTheSubmission) {
  ASSERT_EQ(Make("prairielearn", dir_.File("question")), 0) << Slurp(dir_.File("made"));
  const TJson info = TJson::parse(Slurp(dir_.File("question/info.json")));
  EXPECT_EQ(info["title"], "Sum");
  EXPECT_EQ(info["gradingMethod"], "External");
  EXPECT_EQ(info["externalGradingOptions"]["entrypoint"], "/grade/tests/run.sh");
  EXPECT_EQ(info["uuid"].get<std::string>().size(), 36u);
  EXPECT_NE(Slurp(dir_.File("question/question.html")).find("pl-external-grader-results"),
            std::string::npos);
  // PrairieLearn puts the question's tests/ in /grade/tests and the student's files in
  // /grade/student.
  const fs::path root = dir_.File("grade");
  fs::create_directories(root);
  fs::copy(dir_.File("question/tests"), root / "tests");
  Relocate(root / "tests/run.sh", "/grade", root);
  const fs::path script = root / "tests/run.sh", submission = root / "student";
  const fs::path results = root / "results/results.json";

  const TJson faulty = Grade(script, submission, results, {{"program.txt", kFaulty}});
  EXPECT_EQ(faulty["gradable"], true);
  EXPECT_DOUBLE_EQ(faulty["score"].get<double>(), 1.0 / 3);
  EXPECT_EQ(faulty["tests"][1]["name"], "hidden case");
  EXPECT_DOUBLE_EQ(
      Grade(script, submission, results, {{"program.txt", kGood}})["score"].get<double>(), 1.0);
  const TJson broken = Grade(script, submission, results, {{"program.txt", kNotLoaded}});
  EXPECT_EQ(broken["gradable"], false);
  EXPECT_EQ(broken["message"], "program.txt: '$1X)' is not a valid integer value");
  const TJson none = Grade(script, submission, results, {});
  EXPECT_EQ(none["gradable"], false);
  EXPECT_EQ(none["message"], "Hand in one program, a .txt or .ias file; none was found.");
}

// Cases that name labels are for a symbolic program: the question's editor writes program.ias,
// which the grader reads as one; a notation question keeps its program.txt.
TEST_F(Autograder, PrairieLearnQuestionOfLabelledCasesTakesASymbolicProgram) {
  ASSERT_EQ(Make("prairielearn", dir_.File("plain")), 0) << Slurp(dir_.File("made"));
  EXPECT_NE(Slurp(dir_.File("plain/question.html")).find("file-name=\"program.txt\""),
            std::string::npos);
  ASSERT_TRUE(WriteFileBytes(dir_.File("cases.toml"),
                             "title = \"Sum\"\n[[case]]\nname = \"2 + 3\"\n"
                             "set = { a = 2, b = 3 }\nexpect = { sum = 5 }\n")
                  .Ok());
  ASSERT_EQ(Make("prairielearn", dir_.File("question")), 0) << Slurp(dir_.File("made"));
  const std::string question = Slurp(dir_.File("question/question.html"));
  EXPECT_NE(question.find("<pl-file-editor file-name=\"program.ias\"></pl-file-editor>"),
            std::string::npos)
      << question;
  const fs::path root = dir_.File("grade");
  fs::create_directories(root);
  fs::copy(dir_.File("question/tests"), root / "tests");
  Relocate(root / "tests/run.sh", "/grade", root);
  const TJson graded = Grade(root / "tests/run.sh", root / "student", root / "results/results.json",
                             {{"program.ias",
                               "load m(a)\nadd m(b)\nstor m(sum)\nhalt\n"
                               "a: .word 0\nb: .word 0\nsum: .word 0\n"}});
  EXPECT_EQ(graded["gradable"], true);
  EXPECT_DOUBLE_EQ(graded["score"].get<double>(), 1.0);
}

// The runner that travels in the zip needs no shared library beyond the C runtime.
TEST_F(Autograder, RunnerNeedsOnlyTheCRuntime) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sanitizer builds link their runtimes";
#endif
  ASSERT_EQ(Shell("ldd " + Quoted(KARVEL_RUN_EXE) + " >" + Quoted(dir_.File("ldd"))), 0);
  for (const std::string& line : SplitLines(Slurp(dir_.File("ldd")))) {
    const bool system = line.find("linux-vdso") != std::string::npos ||
                        line.find("ld-linux") != std::string::npos ||
                        line.find("libc.so") != std::string::npos ||
                        line.find("libm.so") != std::string::npos;
    EXPECT_TRUE(system) << line;
  }
}

TEST_F(Autograder, RefusedCommandLinesAndCaseFiles) {
  EXPECT_EQ(Make("moodle", dir_.File("x.zip")), 64);
  EXPECT_NE(Slurp(dir_.File("made"))
                .find("--make-autograder makes gradescope or prairielearn, not 'moodle'"),
            std::string::npos);
  EXPECT_EQ(Make("gradescope", dir_.File("x.tar")), 64);
  EXPECT_EQ(Make("gradescope", dir_.File("cases.toml")), 64);
  ASSERT_TRUE(
      WriteFileBytes(dir_.File("cases.toml"), "[[case]]\nexpect = { \"$400\" = 1 }\n").Ok());
  EXPECT_EQ(Make("gradescope", dir_.File("x.zip")), 65);
  EXPECT_FALSE(fs::exists(dir_.File("x.zip")));
}

}  // namespace
}  // namespace karvel
