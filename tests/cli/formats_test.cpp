#include <gtest/gtest.h>

#include <fstream>

#include "batch.h"
#include "cli/runner.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "text/program_format.h"

namespace karvel {
namespace {

using testing::Batch;
using testing::TArgs;
using testing::TResult;
using testing::TTempDir;

std::string Write(const TTempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.File(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

const std::string kSymbolic =
    "# AC := a + b, kept in sum\n"
    "start: LOAD M(a)\n"
    "       ADD M(b)\n"
    "       STOR M(sum)\n"
    "       HALT\n"
    ".org 0x10\n"
    "a:     .word 2\n"
    "b:     .word 3\n"
    "sum:   .word 0\n";

// The extension decides in any letter case, as the window's Open does; a dot in a folder's name
// is no extension.
TEST(RunnerFormats, TheFormatOfAFileByItsExtension) {
  const struct {
    const char* Path;
    TProgramFormat Format;
  } cases[] = {
      {"sum.ias", TProgramFormat::Symbolic},     {"SUM.IAS", TProgramFormat::Symbolic},
      {"a/b.Map", TProgramFormat::Map},          {"x.HEX", TProgramFormat::Map},
      {"sum.txt", TProgramFormat::Notation},     {"lab.ias/sum", TProgramFormat::Notation},
      {"sum.ias.txt", TProgramFormat::Notation}, {"sum", TProgramFormat::Notation},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatOfFile(c.Path), c.Format) << c.Path;
}

TEST(RunnerFormats, SymbolicProgramsRunCheckAndExport) {
  TTempDir dir;
  const std::string program = Write(dir, "sum.ias", kSymbolic);
  const std::string dump = dir.File("dump.txt");
  TResult r = Batch({"--dump", dump, program});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.out, "Program was successfully executed\n");
  std::ifstream in(dump);
  std::string state;
  std::getline(in, state);
  EXPECT_EQ(state, ";@S$400L@A$0000000005@M$0000000000\r");

  r = Batch({"--check", program});
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(r.out, "The symbolic program is correct\n");

  r = Batch({"--export", "notation", program});
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(
      r.out,
      "; AC := a + b, kept in sum\n; start:\nLOAD M($010)\nADD M($011)\nSTOR M($012)\nHALT\n"
      "; $002..$00F not used\n" +
          [] {
            std::string zeros;
            for (int k = 2; k < 16; ++k) zeros += "$0000000000\n";
            return zeros;
          }() +
          "; a:\n$0000000002\n; b:\n$0000000003\n; sum:\n$0000000000\n");

  r = Batch({"--export=map", program});
  EXPECT_EQ(r.out, "000 01 010 05 011\n001 21 012 FF 000\n010 00 000 00 002\n011 00 000 00 003\n");

  // The extension decides unless --format says otherwise.
  const std::string plain = Write(dir, "sum.txt", kSymbolic);
  EXPECT_EQ(Batch({"--check", "--format", "symbolic", plain}).out,
            "The symbolic program is correct\n");
  EXPECT_EQ(Batch({"--check", plain}).code, kExitSyntaxErrors);
}

// What the runner writes of a symbolic program whose first byte that is not UTF-8 is on line.
std::string ForeignWarning(const std::string& program, int line) {
  return "karvel-run: " + program + ": line " + std::to_string(line) +
         " is the first with bytes that are not UTF-8, read as Windows-1251 letters\n";
}

// The notation is Windows-1251: what it cannot hold of the comments is "?", named on stderr.
TEST(RunnerFormats, ExportedCommentsReplaceWhatWindows1251CannotHold) {
  TTempDir dir;
  const std::string program =
      Write(dir, "soma.ias", "soma: HALT ; a\xC3\xA7\xC3\xA3o\n# \xD0\x96\n# \xC3\xA9\n");
  TResult r = Batch({"--export", "notation", program});
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(r.out, "; a??o\n; soma:\nHALT\n; \xC6\n; ?\n");
  EXPECT_EQ(r.err,
            "Lines whose comments hold characters that cannot be written in the Windows-1251 "
            "code page: 1, 3; each such character was written as \"?\".\n");
  r = Batch({"--export", "notation", "--lang", "ru", "--encoding", "utf-8", program});
  EXPECT_EQ(r.out, "; a??o\n; soma:\nHALT\n; \xC6\n; ?\n");
  EXPECT_TRUE(r.err.starts_with("Строки, в комментариях которых")) << r.err;
  // A run or a map says nothing of it.
  EXPECT_EQ(Batch({program}).err, "");
  EXPECT_EQ(Batch({"--export", "map", program}).err, "");
  // A file that is not UTF-8 is read as Windows-1251, which is told, and its letters stay.
  const std::string old = Write(dir, "old.ias", "HALT # \xC6\r\n");
  r = Batch({"--export", "notation", old});
  EXPECT_EQ(r.out, "; \xC6\nHALT\n");
  EXPECT_EQ(r.err, ForeignWarning(old, 1));
}

// A byte that is not UTF-8 is read as Windows-1251 and told on one line of stderr; the report,
// the output and the exit code are those of the same program in clean UTF-8.
TEST(RunnerFormats, BytesThatAreNotUtf8AreToldOnStderrOnly) {
  TTempDir dir;
  const std::string stray =
      "LOAD M(a) # soma a\xC3\xA7\xC3\xA3o\nHALT\na: .word 3 # \xA0"
      "fim\n";
  const std::string program = Write(dir, "mix.ias", stray);
  const std::string clean = Write(dir, "clean.ias",
                                  "LOAD M(a) # soma a\xC3\xA7\xC3\xA3o\nHALT\na: .word 3 # \xC2\xA0"
                                  "fim\n");
  const std::string cases =
      Write(dir, "cases.toml", "[[case]]\nname = \"three\"\nexpect = { AC = 3 }\n");
  const std::vector<TArgs> runs = {
      {"--check"}, {}, {"--export", "notation"}, {"--export", "map"}, {"--test", cases}};
  for (const TArgs& run : runs) {
    SCOPED_TRACE(run.empty() ? "run" : run[0]);
    TArgs args = run, cleanArgs = run;
    args.push_back(program);
    cleanArgs.push_back(clean);
    const TResult r = Batch(args), expected = Batch(cleanArgs);
    EXPECT_EQ(r.code, expected.code);
    EXPECT_EQ(r.err, ForeignWarning(program, 3) + expected.err);
    if (run.size() == 2 && run[0] == "--test") {
      EXPECT_EQ(r.out, program + ": 1 of 1 point\n1 passed, 0 failed\n");
    } else {
      EXPECT_EQ(r.out, expected.out);
    }
  }
  EXPECT_EQ(Batch({"--check", program}).out, "The symbolic program is correct\n");

  const TResult ru = Batch({"--lang", "ru", "--encoding", "utf-8", "--check", program});
  EXPECT_EQ(ru.err, "karvel-run: " + program +
                        ": строка 3 - первая с байтами не из UTF-8, прочитанными как буквы "
                        "Windows-1251\n");
}

TEST(RunnerFormats, SymbolicErrorsWithLineAndColumn) {
  TTempDir dir;
  const std::string program =
      Write(dir, "bad.ias", "LOAD M(nowhere)\n.word 0x10000000000\n.org 0\nHALT\n");
  const std::string expected =
      "The symbolic program is incorrect - 3 error(s)\n"
      "line 1, column 8: unknown label 'nowhere'\n"
      "line 2, column 7: value '0x10000000000' does not fit in 40 bits\n"
      "line 4, column 1: word $000 is filled by lines 1 and 4\n";
  TResult r = Batch({"--check", program});
  EXPECT_EQ(r.code, kExitSyntaxErrors);
  EXPECT_EQ(r.out, expected);
  r = Batch({program});
  EXPECT_EQ(r.code, kExitSyntaxErrors);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, expected);
  r = Batch({"--check", "--lang", "ru", program});
  EXPECT_TRUE(Cp1251ToUtf8(r.out).starts_with(
      "Символьная программа некорректна - 3 ошибок\nстрока 1, столбец 8: неизвестная метка"));
}

// --normalize prints a symbolic program as the window's Normalize leaves it, errors or not.
TEST(RunnerFormats, ASymbolicProgramNormalizesAsWritten) {
  TTempDir dir;
  const std::string program = Write(
      dir, "soma.ias", "  soma:  load m(x)   # soma dos elementos\r\nx: .WORD y ; y falta\r\n");
  const TResult r = Batch({"--normalize", program});
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(r.out, "soma: LOAD M(x) # soma dos elementos\nx: .word y ; y falta\n");
  EXPECT_EQ(r.err, "");
}

TEST(RunnerFormats, MemoryMapsAndTheCourseOpcodes) {
  TTempDir dir;
  // AC := -M(2) - |M(3)| in the course's numbering: SUB |M(X)| is 8.
  const std::string map = Write(dir, "prog.map",
                                "# the course's map\n"
                                "000 02 002 08 003\n"
                                "001 FF 000 00 000\n"
                                "002 00 000 00 005\n"
                                "003 80 000 00 007\n");
  const std::string dump = dir.File("dump.txt");
  TResult r = Batch({"--export", "map", map});
  EXPECT_EQ(r.out, "000 02 002 08 003\n001 FF 000 00 000\n002 00 000 00 005\n003 80 000 00 007\n");
  EXPECT_EQ(r.err,
            "1 half(s) hold opcode 8, the course's SUB |M(X)|, which this machine numbers 17; "
            "--course-opcodes renumbers them\n");

  r = Batch({"--course-opcodes", "--dump", dump, map});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.err,
            "Renumbered SUB |M(X)| from the course's opcode 8 to 17 in 1 half(s):\n"
            "$000:R SUB |M($003)|\n");
  std::ifstream in(dump);
  std::string state;
  std::getline(in, state);
  EXPECT_EQ(state, ";@S$400L@A$800000000C@M$0000000000\r");

  const std::string bad = Write(dir, "bad.hex", "000 00 000 00 001\n400 00 000 00 001\nxyz\n");
  r = Batch({"--check", bad});
  EXPECT_EQ(r.code, kExitSyntaxErrors);
  EXPECT_EQ(r.out,
            "The memory map is incorrect - 2 error(s)\n"
            "line 2: word $400 is beyond $3FF\n"
            "line 3 is not a word of a memory map: 'xyz'\n");

  // A quoted line goes out as UTF-8 when it is that, else read as Windows-1251.
  const std::string letters = Write(dir, "letters.map", "soma a\xC3\xA7\xC3\xA3o\nfoo \xE0\xE1\n");
  EXPECT_EQ(Batch({"--encoding", "utf-8", "--check", letters}).out,
            "The memory map is incorrect - 2 error(s)\n"
            "line 1 is not a word of a memory map: 'soma a\xC3\xA7\xC3\xA3o'\n"
            "line 2 is not a word of a memory map: 'foo \xD0\xB0\xD0\xB1'\n");

  // A notation text exports as the map of what it loads.
  const std::string text = Write(dir, "p.txt", "LOAD M($002)\nHALT\n$0000000007\n");
  EXPECT_EQ(Batch({"--export", "map", text}).out, "000 01 002 FF 000\n001 00 000 00 007\n");
  // A faulty one exports nothing, either way, and tells why in --check's report.
  const std::string faulty = Write(dir, "f.txt", "LOAD M($002)\nHALT X\n$0000000007\n");
  for (const char* as : {"map", "notation"}) {
    r = Batch({"--export", as, faulty});
    EXPECT_EQ(r.code, kExitSyntaxErrors) << as;
    EXPECT_EQ(r.out, "") << as;
    EXPECT_EQ(r.err,
              "The text of program is incorrect - 1 error(s)\n\r\n\r"
              "An error INVALID_COMMAND_FORMAT has been found on the line 2 - \"HALT X\"\n")
        << as;
  }
}

TEST(RunnerFormats, AMemoryMapRunsAndExportsAsDataLines) {
  TResult r = Batch({testing::Data("sum.map")});
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(r.out, "Program was successfully executed\n");
  r = Batch({"--export", "notation", testing::Data("sum.map")});
  EXPECT_EQ(r.out, "$0100205003\n$21004FF000\n$0000000007\n$0000000005\n");
  // Read as notation, its lines are no program text.
  EXPECT_EQ(Batch({"--check", "--format", "notation", testing::Data("sum.map")}).code,
            kExitSyntaxErrors);
}

TEST(RunnerFormats, UsageErrors) {
  const struct {
    testing::TArgs args;
    const char* message;
  } cases[] = {
      {{"--format", "asm", "p.ias"}, "--format must be notation, symbolic or map, not 'asm'"},
      {{"--export", "symbolic", "p.ias"}, "--export must be notation or map, not 'symbolic'"},
      {{"--export", "map", "--check", "p.ias"},
       "--export executes nothing, so it goes with none of --check, --normalize, --steps, "
       "--dump and --log"},
      {{"--course-opcodes", "p.ias"}, "--course-opcodes applies to a memory map only"},
  };
  for (const auto& c : cases) {
    const TResult r = Batch(c.args);
    EXPECT_EQ(r.code, kExitUsage) << c.message;
    EXPECT_TRUE(r.err.starts_with("karvel-run: " + std::string(c.message) + "\n")) << r.err;
  }
}

}  // namespace
}  // namespace karvel
