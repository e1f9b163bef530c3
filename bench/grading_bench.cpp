// Grading 1,000 copies of the array-sum sample against 10 cases, with 1 to all cores.
//
// The copies are files, read by the grading as karvel-run --test reads them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "grading/grade.h"
#include "text/file_io.h"
#include "text/hex.h"

namespace karvel {
namespace {

constexpr int kPrograms = 1000;

// Ten cases of the array sum: arrays of one to five elements, and the sample's own.
std::string CaseFileText() {
  std::string text = "title = \"Sum of an array\"\nsteps = 100000\n";
  for (int k = 0; k < 10; ++k) {
    const int count = k % 5 + 1;
    int sum = 0;
    text += "\n[[case]]\nname = \"case " + std::to_string(k) +
            "\"\nset = { \"$009\" = " + std::to_string(count - 1);
    for (int e = 0; e < count; ++e) {
      const int value = (k + 1) * (e + 3) * (e % 2 ? -1 : 1);
      sum += value;
      text += ", \"" + AddressText(static_cast<std::uint16_t>(0x00B + e)) +
              "\" = " + std::to_string(value);
    }
    text += " }\nexpect = { \"$00A\" = " + std::to_string(sum) + ", halted = true }\n";
  }
  return text;
}

struct TFixture {
  TFixture() {
    folder = std::filesystem::temp_directory_path() / "karvel-grading-bench";
    std::filesystem::create_directories(folder);
    std::string sample;
    if (!ReadFileBytes(KARVEL_SAMPLES_DIR "/05_array_sum.txt", sample).Ok()) std::abort();
    for (int k = 0; k < kPrograms; ++k) {
      paths.push_back((folder / ("student" + std::to_string(k) + ".txt")).string());
      if (!WriteFileBytes(paths.back(), sample).Ok()) std::abort();
    }
    TCaseFileParse parse = ParseCaseFile(CaseFileText(), "bench.toml", true);
    if (!parse.Cases) {
      std::fprintf(stderr, "%s\n", CaseFileErrorText(parse.Error).c_str());
      std::abort();
    }
    cases = std::move(*parse.Cases);
  }
  ~TFixture() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  std::vector<std::string> paths;
  TCaseFile cases;
};

void BM_GradeThousandPrograms(benchmark::State& state) {
  static TFixture fixture;
  const auto jobs = static_cast<unsigned>(state.range(0));
  std::size_t passed = 0;
  for (auto _ : state) {
    const std::vector<TProgramResult> results = GradeFiles(fixture.paths, fixture.cases, jobs);
    passed = 0;
    for (const TProgramResult& r : results) passed += r.PassedCount();
    benchmark::DoNotOptimize(passed);
  }
  if (passed != std::size_t{kPrograms} * 10) state.SkipWithError("a case failed");
  state.counters["runs/s"] = benchmark::Counter(static_cast<double>(kPrograms) * 10,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GradeThousandPrograms)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
}  // namespace karvel
