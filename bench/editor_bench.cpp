#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/highlight.h"
#include "text/live_check.h"
#include "text/mnemonics.h"
#include "text/notation.h"

namespace karvel {
namespace {

// A program as students write it: instructions, comments, data words and a faulty line now
// and then.
std::vector<std::string> Program(std::size_t count) {
  std::vector<std::string> lines;
  lines.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    switch (k % 10) {
      case 0: lines.push_back("; step " + std::to_string(k)); break;
      case 5: lines.push_back("$00000000" + std::to_string(10 + k % 90)); break;
      case 7: lines.push_back("  add m($5)"); break;
      default:
        lines.push_back(HalfToText(kMnemonics[k % kMnemonics.size()].Opcode,
                                   static_cast<std::uint16_t>(k % 1024)));
        break;
    }
  }
  return lines;
}

// What the window does after one keystroke near the top of a 1,000-line text: check the
// line, place the text from there on, highlight the line and read the gutter of a screen.
void BM_KeystrokeIn1000Lines(benchmark::State& state) {
  TLiveText text;
  text.SetLines(Program(1000));
  std::vector<TToken> tokens;
  const std::size_t line = 3;
  const std::string typed[2] = {"LOAD M($00A)", "LOAD M($00A"};
  std::size_t round = 0;
  for (auto _ : state) {
    text.Replace(line, 1, {typed[round++ % 2]});
    HighlightLine(text.Lines()[line], tokens);
    std::size_t gutter = 0;
    for (std::size_t k = 0; k < 60; ++k) gutter += text.Placement().GutterText(k).size();
    benchmark::DoNotOptimize(gutter);
    benchmark::DoNotOptimize(text.ErrorCode(line));
  }
}
BENCHMARK(BM_KeystrokeIn1000Lines)->Unit(benchmark::kMicrosecond);

// A line break typed near the top: every later line moves down by one.
void BM_LineBreakIn1000Lines(benchmark::State& state) {
  TLiveText text;
  text.SetLines(Program(1000));
  for (auto _ : state) {
    text.Replace(3, 1, {"LOAD", " M($00A)"});
    text.Replace(3, 2, {"LOAD M($00A)"});
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LineBreakIn1000Lines)->Unit(benchmark::kMicrosecond);

// Opening a large text: every line checked and placed once, and highlighted once.
void BM_OpenWithLiveCheck200000Lines(benchmark::State& state) {
  const std::vector<std::string> lines = Program(200000);
  TLiveText text;
  std::vector<TToken> tokens;
  for (auto _ : state) {
    text.SetLines(lines);
    std::size_t spans = 0;
    for (const std::string& line : text.Lines()) {
      HighlightLine(line, tokens);
      spans += tokens.size();
    }
    benchmark::DoNotOptimize(spans);
  }
  state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_OpenWithLiveCheck200000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karvel
