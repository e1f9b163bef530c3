#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/live_check.h"
#include "text/symbolic/translate.h"
#include "text/symbolic/word_labels.h"

namespace karvel {
namespace {

// A program that fills memory: a loop body repeated with labels and jumps back to them, its
// data at the end, and between them the comments, .set lines and blank lines that make up the
// rest of a long text.
std::vector<std::string> SymbolicProgram(std::size_t count) {
  std::vector<std::string> lines;
  lines.reserve(count);
  std::size_t placed = 0;
  for (std::size_t k = 0; lines.size() < count; ++k) {
    if (placed < 1800 && k % 50 < 6) {
      const std::string n = std::to_string(placed);
      switch (placed % 4) {
        case 0: lines.push_back("l" + n + ": LOAD M(v" + std::to_string(placed % 100) + ")"); break;
        case 1:
          lines.push_back("   ADD M(v" + std::to_string((placed + 7) % 100) + "+1)  # next");
          break;
        case 2: lines.push_back("   STOR M(sum)"); break;
        default: lines.push_back("   JUMP+ M(l" + std::to_string(placed - 3) + ")"); break;
      }
      ++placed;
    } else if (k % 10 == 1) {
      lines.push_back(".set c" + std::to_string(k) + " 0x" + std::to_string(k % 1000) + " + 3");
    } else if (k % 10 == 2) {
      lines.push_back("");
    } else {
      lines.push_back("; a comment that explains the loop in words, as students write them");
    }
  }
  lines.push_back(".align 2");
  lines.push_back("sum: .word 0");
  for (int v = 0; v < 100; ++v)
    lines.push_back("v" + std::to_string(v) + ": .wfill 1, " + std::to_string(v));
  return lines;
}

void BM_TranslateSymbolic200000Lines(benchmark::State& state) {
  const std::vector<std::string> lines = SymbolicProgram(200000);
  if (const TSymbolicProgram p = TranslateSymbolic(lines); !p.Correct()) {
    state.SkipWithError(SymbolicErrorText(p.Errors[0], TLanguage::English).c_str());
  }
  for (auto _ : state) benchmark::DoNotOptimize(TranslateSymbolic(lines));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_TranslateSymbolic200000Lines)->Unit(benchmark::kMillisecond);

// Every line an instruction, so that all but the first 2048 are beyond memory: one error each.
void BM_TranslateSymbolic200000FaultyLines(benchmark::State& state) {
  const std::vector<std::string> lines(200000, "LOAD M(x)");
  for (auto _ : state) benchmark::DoNotOptimize(TranslateSymbolic(lines));
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_TranslateSymbolic200000FaultyLines)->Unit(benchmark::kMillisecond);

// The editor's live check after a keystroke: one line changed, the whole program translated
// again, its marks and places taken.
void BM_SymbolicKeystroke1000Lines(benchmark::State& state) {
  TLiveText live;
  live.SetLines(SymbolicProgram(1000));
  live.SetSymbolic(true);
  std::size_t k = 0;
  for (auto _ : state) {
    live.Replace(5, 1, {k++ % 2 == 0 ? "   ADD M(v3+1)  # nex" : "   ADD M(v3+1)  # next"});
    benchmark::DoNotOptimize(live.ErrorCount());
  }
}
BENCHMARK(BM_SymbolicKeystroke1000Lines)->Unit(benchmark::kMicrosecond);

// What the editor marks when the cursor moves onto a label in 1,000 lines: its definition and
// every use, which takes a translation to know the name and a scan of every line.
void BM_NameSpans1000Lines(benchmark::State& state) {
  const std::vector<std::string> lines = SymbolicProgram(1000);
  // "   STOR M(sum)", the cursor inside "sum".
  std::size_t line = 0;
  while (line < lines.size() && lines[line] != "   STOR M(sum)") ++line;
  if (NameSpans(lines, line, 11).size() < 2) state.SkipWithError("no uses of sum");
  for (auto _ : state) benchmark::DoNotOptimize(NameSpans(lines, line, 11));
}
BENCHMARK(BM_NameSpans1000Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace karvel
