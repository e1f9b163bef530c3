// Similar submissions: a copy with rewritten comments, moved data and a swapped pair of
// independent instructions ranks above every pair of independent solutions of the same
// exercise, for the array-sum sample and a course-style exercise (the sum of 1 to N).
#include "grading/similarity.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/runner.h"
#include "support/temp_dir.h"
#include "text/file_io.h"

namespace karvel {
namespace {

const std::string kFolder = KARVEL_SIMILAR_DIR;

// The sample and its copy, two independent array sums, the sum of 1 to N counted up and its
// copy, counted down, and by the formula.
const std::vector<std::string> kPrograms = {
    KARVEL_SAMPLES_DIR "/05_array_sum.txt",
    kFolder + "/array_sum_copy.txt",
    kFolder + "/array_sum_unrolled.txt",
    kFolder + "/array_sum_right_half.txt",
    kFolder + "/sum_to_n.txt",
    kFolder + "/sum_to_n_copy.txt",
    kFolder + "/sum_to_n_down.txt",
    kFolder + "/sum_to_n_formula.txt",
};

TFingerprint Print(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes).Ok()) << path;
  return Fingerprint(bytes);
}

TEST(Similarity, CopiesRankAboveIndependentSolutions) {
  std::vector<TFingerprint> prints;
  for (const std::string& path : kPrograms) prints.push_back(Print(path));
  const std::vector<TSimilarPair> pairs = RankPairs(prints);
  ASSERT_EQ(pairs.size(), 28u);
  const auto pair = [](std::size_t a, std::size_t b) { return std::make_pair(a, b); };
  EXPECT_EQ(pair(pairs[0].First, pairs[0].Second), pair(0, 1));
  EXPECT_EQ(pair(pairs[1].First, pairs[1].Second), pair(4, 5));
  EXPECT_GT(pairs[1].Score, pairs[2].Score + 0.2);
  for (std::size_t k = 1; k < pairs.size(); ++k) EXPECT_GE(pairs[k - 1].Score, pairs[k].Score);
  for (const TSimilarPair& p : pairs) {
    EXPECT_GE(p.Score, 0.0);
    EXPECT_LE(p.Score, 1.0);
  }
}

// Comments, blank lines and where the data sits change nothing; a program is wholly like
// itself; a text that loads no instruction is like nothing.
TEST(Similarity, WhatDoesNotCount) {
  const TFingerprint plain =
      Fingerprint("LOAD M($002)\nADD M($003)\nHALT\n$0000000002\n$0000000005\n");
  const TFingerprint noted = Fingerprint(
      "; adds\n\nLOAD M($003)\n; the second\nADD M($002)\n\nHALT\n$0000000005\n$0000000002\n");
  EXPECT_DOUBLE_EQ(Similarity(plain, plain), 1.0);
  // The data swapped places and so did the addresses: LOAD now takes 2 and ADD 5 all the same.
  EXPECT_DOUBLE_EQ(Similarity(plain, noted), 1.0);
  const TFingerprint other =
      Fingerprint("LOAD M($002)\nSUB M($003)\nHALT\n$0000000002\n$0000000005\n");
  EXPECT_LT(Similarity(plain, other), 0.5);
  EXPECT_DOUBLE_EQ(Similarity(plain, Fingerprint("; nothing\n$0000000001\n")), 0.0);
}

TEST(Similarity, RunnerRanksAndReports) {
  const testing::TTempDir dir;
  std::vector<std::string> args = {"--similar", "--report", dir.File("pairs.json")};
  args.insert(args.end(), kPrograms.begin(), kPrograms.end());
  args.push_back(dir.File("missing.txt"));
  std::ostringstream out, err;
  EXPECT_EQ(RunBatch(args, out, err), kExitOk);
  EXPECT_EQ(out.str().substr(0, 5), "1.00 ");
  EXPECT_NE(err.str().find("missing.txt"), std::string::npos);
  const nlohmann::json report = nlohmann::json::parse(testing::Slurp(dir.File("pairs.json")));
  ASSERT_EQ(report["pairs"].size(), 28u);
  EXPECT_EQ(report["pairs"][0]["first"], kPrograms[0]);
  EXPECT_EQ(report["pairs"][0]["second"], kPrograms[1]);
  EXPECT_EQ(report["pairs"][0]["score"], 1.0);

  std::ostringstream csvOut, csvErr;
  EXPECT_EQ(RunBatch({"--similar", "--report=" + dir.File("p.csv"), kPrograms[4], kPrograms[5]},
                     csvOut, csvErr),
            kExitOk);
  const std::string csv = testing::Slurp(dir.File("p.csv"));
  EXPECT_EQ(csv.substr(0, 20), "first,second,score\r\n");
  EXPECT_NE(csv.find(kPrograms[4] + "," + kPrograms[5] + ",0."), std::string::npos);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--similar", kPrograms[0]},
        std::vector<std::string>{"--similar", "--report", "r.xml", kPrograms[0], kPrograms[1]},
        std::vector<std::string>{"--similar", "--steps", "5", kPrograms[0], kPrograms[1]}}) {
    std::ostringstream o, e;
    EXPECT_EQ(RunBatch(bad, o, e), kExitUsage) << bad.back();
    EXPECT_NE(e.str().find("Usage: karvel-run --similar"), std::string::npos);
  }
}

// Each program is read by its extension or --format and compared as it fills memory: a
// symbolic program like its notation whatever its label names and layout, a memory map like
// the program it holds; one with errors is left out with its first error.
TEST(Similarity, EachProgramIsReadByItsFormat) {
  const std::string txt = kFolder + "/sum_to_n.txt";
  const std::string ias = kFolder + "/sum_to_n.ias";
  const std::string renamed = kFolder + "/sum_to_n_renamed.ias";
  const std::string faulty = kFolder + "/sum_to_n_faulty.ias";
  const std::string down = kFolder + "/sum_to_n_down.txt";
  const std::string map = kFolder + "/sum_to_n.map";
  const std::string mapAsTxt = kFolder + "/sum_to_n_map_moved.txt";
  const std::string faultyMap = kFolder + "/sum_to_n_faulty.map";
  const struct {
    std::vector<std::string> Args;
    std::string Out;
    std::string Err;
  } cases[] = {
      {{txt, ias, renamed, faulty, down},
       "1.00 " + txt + " " + ias + "\n1.00 " + txt + " " + renamed + "\n1.00 " + ias + " " +
           renamed + "\n0.06 " + txt + " " + down + "\n0.06 " + ias + " " + down + "\n0.06 " +
           renamed + " " + down + "\n",
       "karvel-run: " + faulty + ": line 2, column 7: unknown label 'nowhere'\n"},
      {{map, ias, faultyMap},
       "1.00 " + map + " " + ias + "\n",
       "karvel-run: " + faultyMap + ": line 2: word $400 is beyond $3FF\n"},
      {{"--format", "map", map, mapAsTxt}, "1.00 " + map + " " + mapAsTxt + "\n", ""},
      {{"--format=symbolic", ias, map, renamed},
       "1.00 " + ias + " " + renamed + "\n",
       "karvel-run: " + map + ": line 2, column 1: not an instruction: '000 01 007 21 00A'\n"},
      {{"--lang", "ru", "--encoding", "utf-8", ias, faulty, txt},
       "1.00 " + ias + " " + txt + "\n",
       "karvel-run: " + faulty + ": строка 2, столбец 7: неизвестная метка 'nowhere'\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--similar"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    SCOPED_TRACE(c.Args.front());
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(args, out, err), kExitOk);
    EXPECT_EQ(out.str(), c.Out);
    EXPECT_EQ(err.str(), c.Err);
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunBatch({"--similar", "--format", "hex", ias, txt}, out, err), kExitUsage);
  EXPECT_TRUE(
      err.str().starts_with("karvel-run: --format must be notation, symbolic or map, not 'hex'\n"
                            "Usage: karvel-run --similar"));
}

}  // namespace
}  // namespace karvel
