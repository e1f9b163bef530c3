#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "machine/ias.h"
#include "ui/display/machine_display.h"

namespace karvel {
namespace {

// The window's display, shown, over a machine whose every word differs.
struct TShownDisplay {
  TShownDisplay() : display(client) {
    client.resize(783, 470);
    client.show();
    for (std::size_t i = 0; i < machine.Memory.size(); ++i)
      machine.Memory[i] = IntToWord(static_cast<std::int64_t>(i * 0x10001));
  }
  QWidget client;
  TMachineDisplay display;
  TIAS machine;
};

// What every command pays: all 1024 words and both registers into the grids.
void BM_ShowState(benchmark::State& state) {
  TShownDisplay shown;
  std::uint16_t cell = 0;
  for (auto _ : state) {
    shown.machine.Cell = cell;
    cell = static_cast<std::uint16_t>((cell + 1) % kMemorySize);
    shown.display.Show(shown.machine);
  }
  state.SetItemsProcessed(state.iterations() * kMemorySize);
}
BENCHMARK(BM_ShowState)->Unit(benchmark::kMicrosecond);

// The same with painting the whole display afterwards (only the cells in view are drawn).
void BM_ShowStateAndPaint(benchmark::State& state) {
  TShownDisplay shown;
  QPixmap canvas(shown.client.size());
  for (auto _ : state) {
    shown.display.Show(shown.machine);
    shown.client.render(&canvas);
  }
}
BENCHMARK(BM_ShowStateAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace karvel

int main(int argc, char** argv) {
  // Benchmarks run without a desktop.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
