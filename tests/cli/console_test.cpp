#include "cli/console.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "batch.h"
#include "cli/runner.h"
#include "support/temp_dir.h"
#include "text/file_io.h"

namespace karvel {
namespace {

TEST(Console, EncodingFromTheLocalesCodeset) {
  const struct {
    const char* codeset;
    TConsoleEncoding encoding;
  } cases[] = {
      {"UTF-8", TConsoleEncoding::Utf8},
      {"utf8", TConsoleEncoding::Utf8},
      {"ANSI_X3.4-1968", TConsoleEncoding::Cp1251},  // the C locale
      {"CP1251", TConsoleEncoding::Cp1251},
      {"KOI8-R", TConsoleEncoding::Cp1251},
      {"", TConsoleEncoding::Cp1251},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConsoleEncodingFromCodeset(c.codeset), c.encoding) << c.codeset;
  }
  EXPECT_EQ(ConsoleEncodingFromName("utf-8"), TConsoleEncoding::Utf8);
  EXPECT_EQ(ConsoleEncodingFromName("cp1251"), TConsoleEncoding::Cp1251);
  EXPECT_EQ(ConsoleEncodingFromName("UTF8"), std::nullopt);
  EXPECT_EQ(ConsoleEncodingFromName("koi8-r"), std::nullopt);
}

TEST(Console, MessagesAndUtf8TextsInEitherEncoding) {
  // "Да" in Windows-1251 and in UTF-8.
  const std::string cp1251 = "\xC4\xE0";
  const std::string utf8 = "\xD0\x94\xD0\xB0";
  const TConsole russianUtf8(TLanguage::Russian, TConsoleEncoding::Utf8);
  const TConsole russianCp1251(TLanguage::Russian, TConsoleEncoding::Cp1251);
  EXPECT_EQ(russianUtf8.Message(cp1251), utf8);
  EXPECT_EQ(russianCp1251.Message(cp1251), cp1251);
  EXPECT_EQ(russianUtf8.FromUtf8(utf8), utf8);
  EXPECT_EQ(russianCp1251.FromUtf8(utf8), cp1251);
  // A case name Windows-1251 cannot hold keeps its letters on a UTF-8 console.
  EXPECT_EQ(russianUtf8.FromUtf8("tr\xC3\xAAs"), "tr\xC3\xAAs");
  EXPECT_EQ(russianCp1251.FromUtf8("tr\xC3\xAAs"), "tr?s");

  // Portuguese messages are UTF-8 and stay so on either console.
  for (const TConsoleEncoding encoding : {TConsoleEncoding::Utf8, TConsoleEncoding::Cp1251}) {
    const TConsole portuguese(TLanguage::Portuguese, encoding);
    EXPECT_TRUE(portuguese.Utf8());
    EXPECT_EQ(portuguese.Message("execu\xC3\xA7\xC3\xA3o"), "execu\xC3\xA7\xC3\xA3o");
    EXPECT_EQ(portuguese.FromUtf8("tr\xC3\xAAs"), "tr\xC3\xAAs");
  }
}

// The real executable under a locale: what it prints depends on the locale's character set,
// what it writes into files does not.
struct TLocaleRun {
  int code = -1;
  std::string out, err, dump;
};

TLocaleRun RunUnder(const std::string& locale, const std::string& args, bool dump = false) {
  const testing::TTempDir dir;
  const std::string command = "LC_ALL=" + locale + " " + KARVEL_RUN_EXE + " " + args +
                              (dump ? " --dump " + dir.File("dump") : "") + " >" + dir.File("out") +
                              " 2>" + dir.File("err");
  const int raw = std::system(command.c_str());
  TLocaleRun run;
  run.code = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = testing::Slurp(dir.File("out"));
  run.err = testing::Slurp(dir.File("err"));
  if (dump) run.dump = testing::Slurp(dir.File("dump"));
  return run;
}

TEST(Console, TheLocaleOrEncodingChoosesTheBytesOfMessagesNotOfFiles) {
  const std::string russianUtf8 =
      "\u041E\u0448\u0438\u0431\u043A\u0430 \u0432\u0440\u0435\u043C\u0435\u043D\u0438 "
      "\u0432\u044B\u043F\u043E\u043B\u043D\u0435\u043D\u0438\u044F DIVISION_BY_ZERO";
  const std::string russianCp1251 =
      "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2\xF0\xE5\xEC\xE5\xED\xE8 "
      "\xE2\xFB\xEF\xEE\xEB\xED\xE5\xED\xE8\xFF DIVISION_BY_ZERO";
  const std::string program = "--lang ru " + testing::Data("div.txt");
  const struct {
    const char* locale;
    const char* encoding;
    const std::string& start;
  } cases[] = {
      {"C.UTF-8", "", russianUtf8},
      {"C", "", russianCp1251},
      {"C", "--encoding utf-8", russianUtf8},
      {"C.UTF-8", "--encoding cp1251", russianCp1251},
      {"C.UTF-8", "--encoding=utf-8", russianUtf8},
  };
  std::string dump;
  for (const auto& c : cases) {
    const TLocaleRun run = RunUnder(c.locale, std::string(c.encoding) + " " + program, true);
    const std::string what = std::string(c.locale) + " " + c.encoding;
    EXPECT_EQ(run.code, kExitRuntimeError) << what;
    EXPECT_TRUE(run.err.starts_with(c.start)) << what << ": " << run.err;
    if (dump.empty()) dump = run.dump;
    EXPECT_EQ(run.dump, dump) << what;
  }
  EXPECT_EQ(dump.size(), 17444u);
}

TEST(Console, PortugueseIsUtf8OnEveryLocale) {
  const std::string expected =
      "Erro de execu\xC3\xA7\xC3\xA3o DIVISION_BY_ZERO encontrado na posi\xC3\xA7\xC3\xA3o "
      "$000:R. A execu\xC3\xA7\xC3\xA3o ser\xC3\xA1 encerrada!\n";
  for (const char* locale : {"C", "C.UTF-8"}) {
    const TLocaleRun run = RunUnder(locale, "--lang pt " + testing::Data("div.txt"));
    EXPECT_EQ(run.code, kExitRuntimeError) << locale;
    EXPECT_EQ(run.err, expected) << locale;
  }
  const TLocaleRun refused = RunUnder("C.UTF-8", "--lang pt --encoding cp1251 x.txt");
  EXPECT_EQ(refused.code, kExitUsage);
}

// A Portuguese report quotes the program's Windows-1251 line in UTF-8, as the rest of it.
TEST(Console, PortugueseReportQuotesTheProgramLineInUtf8) {
  const testing::TTempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("p.txt"), "\xCB\xCE\xC0\xC4 M($001)\r\n").Ok());
  const testing::TResult r = testing::Batch({"--check", "--lang", "pt", dir.File("p.txt")});
  EXPECT_EQ(r.code, kExitSyntaxErrors);
  EXPECT_EQ(r.out,
            "O texto do programa est\xC3\xA1 incorreto - 1 erro(s)\n\r\n\rUm erro "
            "INVALID_COMMAND_FORMAT foi encontrado na linha 1 - "
            "\"\u041B\u041E\u0410\u0414 M($001)\"\n");
}

TEST(Console, ReportOnAUtf8LocaleIsTheWindows1251OneConverted) {
  const std::string report = testing::Data("syntax_ru.out");
  const TLocaleRun c = RunUnder("C", "--check --lang ru " + testing::Data("syntax.txt"));
  const TLocaleRun utf8 = RunUnder("C.UTF-8", "--check --lang ru " + testing::Data("syntax.txt"));
  EXPECT_EQ(c.out, testing::Slurp(report));
  // iconv is the independent judge of the conversion.
  const testing::TTempDir dir;
  ASSERT_EQ(std::system(("iconv -f CP1251 -t UTF-8 " + report + " >" + dir.File("u")).c_str()), 0);
  EXPECT_EQ(utf8.out, testing::Slurp(dir.File("u")));
}

// --similar and --make-autograder print through the same console as the rest of the runner.
TEST(Console, SimilarAndAutograderFollowTheLocale) {
  const testing::TTempDir dir;
  // Eleven programs make 55 pairs, five more than the console shows; one fails to load and is
  // named with its Windows-1251 "Ж".
  std::string programs;
  for (int k = 0; k < 11; ++k) {
    const std::string name = dir.File("p" + std::to_string(k) + ".txt");
    ASSERT_TRUE(WriteFileBytes(name, "LOAD M($00" + std::to_string(k % 8) + ")\r\nHALT\r\n").Ok());
    programs += " " + name;
  }
  const std::string bad = dir.File("bad.txt");
  ASSERT_TRUE(WriteFileBytes(bad, "LOAD M($\xC6)\r\n").Ok());
  const std::string cases = testing::Data("../../../Samples/cases/01_sum.toml");
  const std::string zip = dir.File("a.zip");
  const struct {
    const char* locale;
    const char* encoding;
    const char* zhe;       // "Ж" in the console's bytes
    const char* more;      // the line after the first 50 pairs
    const char* uploaded;  // the start of what --make-autograder says after the zip's name
  } runs[] = {
      {"C", "", "\xC6", "... \xE5\xF9\xB8 \xEF\xE0\xF0: 5\n", ": \xE0\xE2\xF2\xEE"},
      {"C.UTF-8", "", "\xD0\x96", "... \xD0\xB5\xD1\x89\xD1\x91 \xD0\xBF\xD0\xB0\xD1\x80: 5\n",
       ": \xD0\xB0\xD0\xB2\xD1\x82\xD0\xBE"},
      {"C", "--encoding utf-8", "\xD0\x96",
       "... \xD0\xB5\xD1\x89\xD1\x91 \xD0\xBF\xD0\xB0\xD1\x80: 5\n",
       ": \xD0\xB0\xD0\xB2\xD1\x82\xD0\xBE"},
  };
  for (const auto& r : runs) {
    const std::string what = std::string(r.locale) + " " + r.encoding;
    const TLocaleRun similar =
        RunUnder(r.locale, std::string("--similar --lang ru ") + r.encoding + programs + " " + bad);
    EXPECT_EQ(similar.code, kExitOk) << what;
    EXPECT_TRUE(similar.out.ends_with(r.more)) << what << ": " << similar.out;
    EXPECT_EQ(similar.err,
              "karvel-run: " + bad + ": '$" + r.zhe + ")' is not a valid integer value\n")
        << what;
    const TLocaleRun made =
        RunUnder(r.locale, std::string("--make-autograder gradescope --lang ru ") + r.encoding +
                               " " + cases + " " + zip);
    EXPECT_EQ(made.code, kExitOk) << what << ": " << made.err;
    EXPECT_TRUE(made.out.starts_with(zip + r.uploaded)) << what << ": " << made.out;
  }
  // English stays as it was, and Portuguese is UTF-8 on a C locale too.
  EXPECT_TRUE(RunUnder("C", "--similar" + programs).out.ends_with("... 5 more pairs\n"));
  EXPECT_TRUE(RunUnder("C", "--similar --lang pt" + programs).out.ends_with("... mais 5 pares\n"));
  EXPECT_EQ(RunUnder("C", "--similar --lang pt --encoding cp1251" + programs).code, kExitUsage);
}

}  // namespace
}  // namespace karvel
