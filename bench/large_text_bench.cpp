// The window's text commands on a 200,000-line program: each must take well under a second,
// or the window freezes while the student waits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>
#include <string>

#include "machine/ias.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "text/mnemonics.h"
#include "text/notation.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/report_box.h"
#include "ui/editor/program_text.h"
#include "ui/main/main_form.h"

namespace karvel {
namespace {

constexpr std::size_t kLines = 200000;

// Answers every file dialog with one name and keeps the last message.
class TBenchDialogs : public TDialogs {
public:
  void Message(TMessageKind, const QString& text) override { LastMessage = text; }
  bool Confirm(const QString&) override { return true; }
  QString OpenFileName() override { return FileName; }
  QString OpenCaseFileName(const QString&) override { return {}; }
  TSaveAnswer AskSave(const QString&) override { return TSaveAnswer::Discard; }
  QString SaveFileName(const QString&, const QStringList&, const QString&) override {
    return FileName;
  }
  void ShowModal(QDialog&) override {}
  bool OpenDocument(const QString&) override { return true; }
  void ShowText(const QString&, const QString&) override {}
  void Report(const TReport& report) override { LastReport = report; }
  int Choose(const QStringList&) override { return -1; }

  QString FileName;
  QString LastMessage;
  TReport LastReport;
};

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Instructions typed loosely, with data lines and comments among them; `faulty` makes every
// line an error, the longest report the syntax check can give.
std::vector<std::string> LargeProgram(bool faulty) {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (std::size_t k = 0; k < kLines; ++k) {
    std::string line = Lower(
        HalfToText(kMnemonics[k % kMnemonics.size()].Opcode, static_cast<std::uint16_t>(k % 1024)));
    if (k % 10 == 0) line = "$00 00 00 00 2a";
    if (k % 20 == 5) line = ";  a comment  @A$0000000005";
    if (faulty) line += " x";
    lines.push_back("  " + line + "  ");
  }
  return lines;
}

// A shown window whose editor holds the program.
struct TLargeWindow {
  explicit TLargeWindow(const std::vector<std::string>& lines) {
    form.show();
    SetEditorLines(Editor(), lines);
    Settle();
  }
  QPlainTextEdit& Editor() { return *form.findChild<QPlainTextEdit*>("TextRE"); }
  QAction& Action(const char* name) { return *form.findChild<QAction*>(name); }
  // Runs a command and lets the window lay out and paint what it changed: the time the
  // student waits.
  void Command(const char* name) {
    Action(name).trigger();
    QApplication::processEvents();
  }
  // Drops the undo steps the iterations would otherwise pile up.
  void Settle() {
    QApplication::processEvents();
    Editor().document()->clearUndoRedoStacks();
  }

  TIAS machine;
  TBenchDialogs dialogs;
  TMain_Form form{machine, dialogs};
};

std::string ScratchFile() {
  return (std::filesystem::temp_directory_path() /
          ("karvel-bench-large-" + std::to_string(::getpid()) + ".txt"))
      .string();
}

// Into an empty editor, and replacing a text as long, which the editor's undo keeps.
void BM_OpenLargeText(benchmark::State& state) {
  const bool replacing = state.range(0) != 0;
  TLargeWindow window(LargeProgram(false));
  const std::string path = ScratchFile();
  if (const TIoStatus status = WriteFileBytes(path, JoinLines(LargeProgram(false))); !status.Ok()) {
    state.SkipWithError(status.Error.c_str());
    return;
  }
  window.dialogs.FileName = QString::fromStdString(path);
  for (auto _ : state) {
    state.PauseTiming();
    if (!replacing) window.Editor().clear();
    window.Settle();
    state.ResumeTiming();
    window.Command("OpenButton");
  }
  std::filesystem::remove(path);
  if (window.Editor().blockCount() != static_cast<int>(kLines)) state.SkipWithError("not opened");
}
BENCHMARK(BM_OpenLargeText)->ArgName("replacing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every line, or every tenth, needs rewriting; the others are canonical already.
void BM_NormalizeLargeText(benchmark::State& state) {
  const auto every = static_cast<std::size_t>(state.range(0));
  TLargeWindow window(LargeProgram(false));
  std::vector<std::string> typed = LargeProgram(false);
  for (std::size_t k = 0; k < typed.size(); ++k)
    if (k % every != 0) typed[k] = NormalizeLine(typed[k]);
  for (auto _ : state) {
    state.PauseTiming();
    SetEditorLines(window.Editor(), typed);
    window.Settle();
    state.ResumeTiming();
    window.Command("NormalizeButton");
  }
}
BENCHMARK(BM_NormalizeLargeText)
    ->ArgName("changed_every")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

// One character typed near the top and taken out again: the title asks the session whether
// the text still is as saved, which takes the editor's whole text each time.
void BM_KeystrokeInLargeText(benchmark::State& state) {
  TLargeWindow window(LargeProgram(false));
  QTextCursor cursor(window.Editor().document()->findBlockByNumber(3));
  for (auto _ : state) {
    cursor.insertText(QStringLiteral("x"));
    QApplication::processEvents();
    cursor.deletePreviousChar();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeystrokeInLargeText)->Unit(benchmark::kMillisecond);

void BM_CheckLargeText(benchmark::State& state) {
  TLargeWindow window(LargeProgram(state.range(0) != 0));
  for (auto _ : state) window.Command("CheckButton");
  state.counters["entries"] = static_cast<double>(window.dialogs.LastReport.Entries.size());
}
BENCHMARK(BM_CheckLargeText)->ArgName("faulty")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The real box with every entry of the report the window hands it: made, shown and
// painted, scrolled to the end and painted again.
void BM_ReportBoxOfLargeText(benchmark::State& state) {
  TLargeWindow window(LargeProgram(true));
  window.Action("CheckButton").trigger();
  for (auto _ : state) {
    TReportBox box(window.dialogs.LastReport, "Information");
    box.show();
    QApplication::processEvents();
    box.List().scrollToBottom();
    box.repaint();
    QApplication::processEvents();
  }
  state.counters["entries"] = static_cast<double>(window.dialogs.LastReport.Entries.size());
}
BENCHMARK(BM_ReportBoxOfLargeText)->Unit(benchmark::kMillisecond);

// The loader stops after 2048 halves, but the editor's lines are all read first.
void BM_LoadLargeText(benchmark::State& state) {
  TLargeWindow window(LargeProgram(false));
  for (auto _ : state) window.Command("LoadButton");
  if (window.machine.Memory[1023] == TWord{}) state.SkipWithError("not loaded");
}
BENCHMARK(BM_LoadLargeText)->Unit(benchmark::kMillisecond);

// An endless program until the history holds 2^24 steps; longest_wait_ms is the longest the
// event loop waited for a slice, what a click during the run waits at worst.
void BM_RunToFullHistory(benchmark::State& state) {
  TLargeWindow window({"LOAD M($002)", "ADD M($003)", "STOR M($002)", "JUMP M($000,0:19)",
                       "$0000000000", "$0000000001"});
  qint64 longestWait = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Reload once steps are recorded, as Load to memory is not offered then.
    window.Action(window.machine.History.Count() > 0 ? "ResetButton" : "LoadButton").trigger();
    state.ResumeTiming();
    window.Action("RunButton").trigger();
    QElapsedTimer sinceLast;
    sinceLast.start();
    while (window.form.Running()) {
      QApplication::processEvents();
      longestWait = std::max(longestWait, sinceLast.restart());
    }
  }
  if (window.machine.History.Count() != kHistoryLimit) state.SkipWithError("history not full");
  state.counters["longest_wait_ms"] = static_cast<double>(longestWait);
}
BENCHMARK(BM_RunToFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karvel
