#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "machine/breakpoints.h"
#include "machine/ias.h"
#include "machine/timeline.h"
#include "session/availability.h"
#include "session/cell_marks.h"
#include "session/command_table.h"
#include "session/effects.h"
#include "session/file_seam.h"
#include "session/run_slicer.h"
#include "session/shown_state.h"
#include "session/text_state.h"
#include "session/view_steps.h"
#include "text/language.h"
#include "text/memory_map.h"
#include "text/result_messages.h"
#include "text/symbolic/exported_notation.h"
#include "text/symbolic/labelled_text.h"
#include "text/symbolic/translate.h"
#include "text/syntax_check.h"
#include "text/trace.h"
#include "text/value_format.h"

namespace karvel {

// A ".map" or ".hex" file (any letter case) is opened as a memory map, whose words become a
// notation text named after it with ".txt": "sum.map" gives "sum.txt".
bool IsMapFileName(std::string_view fileName);
std::string MapTextName(const std::string& mapName);

// What the user does besides giving a command of the table.
enum class TInput : std::uint8_t {
  Answer,  // Number: the index answered (-1 dismissed); Text: a chosen file name
  Slice,   // Number: steps of the run to execute now
  Stop,    // Esc, or Execute while it runs
  // Lines, in the text's encoding (UTF-8 for a symbolic program, else Windows-1251: see
  // TypedText); Number: the first line with a character Windows-1251 cannot hold, and then
  // Text: the editor's whole text, UTF-8
  SetText,
  ReplaceText,    // the same, taken while the text is read-only too: a file read in by the view
  Cursor,         // Number: the editor line of the cursor; the editor has the focus
  ChooseCell,     // Number: the grid's current cell, -1 none; the grid has the focus
  GridMenu,       // Number: the cell under the grid's context menu
  Gutter,         // Number: the line whose gutter was clicked
  RegistersMenu,  // the registers' context menu
  GoToStep,       // Number: stand after that many steps (a row of the trace or the writes)
  Speed,          // Number: steps per second, 0 full speed; from the next Execute on
  View,           // Number: a TValueView
  Scheme,         // Number: the colour scheme's index
  Language,       // Number: a TLanguage
  Zoom,           // Number: per cent, one of kSessionZoomSteps
  Close,          // leaving: the text may have to be saved first
  OpenFile,       // Text: a file opened as Open opens it, without a question (the command line's)
  LoadCase,       // Number: the index of a case of SetCases to load with its values, for stepping
  Testing,        // Number: 1 as Run tests starts grading on the front end's thread, 0 as it ends
  TypedReadOnly,  // a key typed into the text while it is read-only: the status says why
};

struct TCaseFile;

// What Run tests grades: the text as the session holds it, and whether it is a symbolic
// program, which the grader translates and whose labels name the cases' cells.
struct TTested {
  std::vector<std::string> Lines;  // Windows-1251
  bool Symbolic = false;
};

// The text checked as Check syntax and the report panel show it: the notation's syntax report,
// or a symbolic program's translation with its errors.
using TTextCheck = std::variant<TCheckReport, TSymbolicProgram>;

struct TArgument {
  TArgument() = default;
  TArgument(std::int64_t number, std::string text = {}, std::vector<std::string> lines = {})
      : Number(number), Text(std::move(text)), Lines(std::move(lines)) {}

  std::int64_t Number = 0;
  std::string Text;
  std::vector<std::string> Lines;
};

// The window's behaviour without a toolkit: the machine and its timeline, breakpoints and
// watched cells, the sliced run, the program text and the view state. Every user action is
// one Perform call, which answers with the effects for the front end in order; the queries
// give what the display shows.
class TSession {
public:
  explicit TSession(TFileSeam& files);
  // Works on a machine the front end holds.
  TSession(TIAS& machine, TFileSeam& files);
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // A command takes what it works on from the session: the text, the cursor, the chosen cell.
  TEffects Perform(TCommand command);
  TEffects Perform(TInput input, const TArgument& argument = {});

  // The state.
  const TIAS& Machine() const { return machine_; }
  const TTimeline& Timeline() const { return timeline_; }
  // The panels of a view move through the same timeline.
  TTimeline& EditTimeline() { return timeline_; }
  const TBreakpoints& Breakpoints() const { return breakpoints_; }
  // The breakpoints panel edits the set; then BreakpointsChanged.
  TBreakpoints& EditBreakpoints() { return breakpoints_; }
  const TTextState& Text() const { return text_; }
  bool Running() const { return slicer_.Running(); }
  std::uint64_t RunSteps() const { return slicer_.Steps(); }
  bool Available(TCommand command) const;
  bool ReadOnly() const { return !TextEditable(machine_, Running() || testing_); }
  const std::optional<TQuestion>& Asking() const { return asked_; }
  const std::string& Status() const { return status_; }
  TLanguage Language() const { return language_; }
  int Scheme() const { return scheme_; }
  TValueView View() const { return view_; }
  int Zoom() const { return zoom_; }
  int Speed() const { return speed_; }
  // The window's title: the caption, the name of the text's file, and whether it changed.
  std::string Title() const;
  // The About box's line naming the menu path of the manual: "Manual: Help > Index... (F1)".
  std::string ManualPath() const;
  TTextCheck Checked() const;
  TTested Tested() const { return {text_.Lines(), text_.Symbolic()}; }
  // The cases of the last Run tests, which LoadCase loads; null for none.
  void SetCases(std::shared_ptr<const TCaseFile> cases) { cases_ = std::move(cases); }

  // The display.
  std::string RegisterText(TRegister which) const;
  std::string CellText(std::uint16_t cell) const;
  std::string CurrentLabel() const;    // "$00A:R"
  std::string CurrentCode() const;     // the current word, or END_OF_MEMORY
  std::string CurrentCommand() const;  // the current half's instruction, or END_OF_MEMORY
  bool Changed(std::uint16_t cell) const { return shown_.Changed(cell); }
  bool RegisterChanged(TRegister which) const {
    return shown_.RegisterChanged(which == TRegister::AC ? 0 : 1);
  }
  std::uint8_t CellMarks(std::uint16_t cell) const;
  // The step that last changed an address field of the cell, kNoStep for none.
  std::uint32_t CodeChange(std::uint16_t cell) const { return codeChanges_[cell]; }
  // What a cell's tooltip says of the store at that step: "Address field changed by ...".
  std::string CodeChangedTip(std::uint32_t step) const;
  // The labels of the symbolic program last loaded; null after a notation program's load.
  const std::shared_ptr<const TProgramLabels>& Labels() const { return labels_; }
  TTraceRow TraceRow(std::uint32_t step) const {
    return TraceRowOf(timeline_, step, labels_.get());
  }
  // The executed steps that wrote the cell, or with no cell the register, oldest first.
  std::vector<std::uint32_t> Writes(std::optional<std::uint16_t> cell, TRegister which) const;
  TWriteRow WriteRow(std::uint32_t step, std::optional<std::uint16_t> cell, TRegister which) const {
    return WriteRowOf(timeline_, step, cell, which, labels_.get());
  }
  // The Explain panel's text of the step just executed (Windows-1251), empty before a step.
  std::string StepText(bool cycle) const;
  // "$00A", "sum ($00A)" for a cell a label names, or "AC" or "MQ": what Who wrote asks about.
  std::string WriteTargetName(std::optional<std::uint16_t> cell, TRegister which) const;

private:
  TSession(std::unique_ptr<TIAS> own, TFileSeam& files);

  // What an answer goes on with.
  enum class TAsked : std::uint8_t {
    None,
    NewText,
    SaveChanges,
    SaveTextName,
    KindChange,  // the text saved as the other kind would load otherwise: save it anyway
    OpenName,
    SaveDumpName,
    SaveLogName,
    ExportNotationName,
    ExportMapName,
    CourseOpcodes,  // a memory map opened: renumber its opcodes 8 or keep them
    Print,
    Half,
    GridMenu,
    RegistersMenu,
    Failure,  // the box of a failed step or run; the reload follows it
  };
  // What a text that may be discarded lets go on afterwards.
  enum class TThen : std::uint8_t { Nothing, New, Open, OpenDump, Close };

  void Command(TCommand command);
  void Input(TInput input, const TArgument& argument);
  void Answer(std::int64_t index, const std::string& text);
  void Ask(TAsked asked, TAsk kind, std::string text, std::vector<std::string> choices = {});
  // A pending question dropped by another action; the failure box still has its reload.
  void DropQuestion();

  // Effects.
  void Add(TEffectKind kind, std::uint32_t number = 0, std::string text = {});
  void ShowState(bool highlight = false);
  void UpdateCommands();
  void SetStatus(std::string text);
  void Box(TBoxKind kind, std::string text);
  void ShowPanel(TPanel panel, std::uint32_t number = 0);
  void Tell(const std::optional<TMessage>& message);
  static TBoxKind KindOf(TSeverity severity);
  void BreakpointsChanged() { Add(TEffectKind::Marks); }

  // The text and its files (session_files.cpp).
  void MayDiscardText(TThen then);
  void GoOn(TThen then);
  void SaveText(TThen then);
  // Save's file: the text in the encoding of the name chosen.
  void WriteText(const std::string& chosen);
  // After the question whether a text that changes kind is to be saved.
  void WriteTextFile(const std::string& name, std::vector<std::string> lines);
  void Normalize();
  void Read(const std::string& name, bool load);
  bool Write(const std::string& name, const TFileSeam::TProduce& produce);
  // The text as the notation or as a memory map (as the lines of a TExportedNotation); none,
  // with the report shown, for a faulty one.
  std::optional<TExportedNotation> Exported(bool map);
  void Export(bool map);
  void WriteExport(bool map, const std::string& name);

  // Memory maps (session_maps.cpp): Open reads a map as one, any other file as a text.
  void Open(const std::string& name, bool load);
  void OpenMap(const std::string& name);
  void TakeMap(bool renumber);

  // Loading and running (session_run.cpp).
  void Reloading();
  void Load(const std::vector<std::string>& lines);
  void Step();
  void Undo();
  void StartRun(std::optional<TPosition> target);
  void Slice(std::uint64_t steps);
  void StopRun();
  void RunFinished(TSliceEnd end, const TStepResult& result);
  void FailedStep(const std::optional<TMessage>& message);

  // The debugger and time travel (session_debug.cpp).
  std::optional<TPosition> LinePosition(std::int64_t line);
  std::optional<std::uint16_t> ChosenCell();
  void ToggleBreakpoint();
  void ToggleWatch();
  void RunToCursor();
  void GridMenu(std::int64_t cell);
  void Gutter(std::int64_t line);
  void RegistersMenu();
  void GoToStep(std::uint32_t steps);
  void AfterTimeMove(TReplayFault fault);
  void RunBackwards();
  void WhoWrote(std::optional<std::uint16_t> cell, TRegister which);

  // Run tests (session_tests.cpp): while the cases run, the text and the machine stay as they
  // are, as during Execute; and Execute waits.
  void Testing(bool on);
  // A case put into the machine for debugging.
  void LoadCase(std::int64_t index);

  void SetLanguage(TLanguage language);
  void SetZoom(int percent);

  std::unique_ptr<TIAS> own_;
  TIAS& machine_;
  TFileSeam& files_;
  TTimeline timeline_;
  TBreakpoints breakpoints_;
  TRunSlicer slicer_;
  TTextState text_;
  std::shared_ptr<const TProgramLabels> labels_;
  // The memory map being opened, while its question is asked.
  std::string mapName_;
  // The text's file while the question of a Save that changes its kind is asked.
  std::string savingName_;
  TMemoryImage mapMemory_{};
  TShownState shown_;
  std::array<std::uint32_t, kMemorySize> codeChanges_{};
  TEffects effects_;  // of the call under way
  std::optional<TQuestion> asked_;
  TAsked pending_ = TAsked::None;
  TThen then_ = TThen::Nothing;
  std::uint16_t askedCell_ = 0;
  std::string status_;
  std::int64_t cursorLine_ = 0;
  std::optional<std::uint16_t> gridCell_;
  bool gridFocused_ = false;
  bool animated_ = false;
  TLanguage language_ = TLanguage::English;
  int scheme_ = 0;
  TValueView view_ = TValueView::Hex;
  int zoom_ = 100;
  int speed_ = 0;
  std::shared_ptr<const TCaseFile> cases_;
  bool testing_ = false;
};

}  // namespace karvel
