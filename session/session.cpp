#include "session/session.h"

#include <algorithm>
#include <utility>

#include "session/debug_texts.h"
#include "session/text_args.h"
#include "session/time_texts.h"
#include "session/window_texts.h"
#include "session/workspace_texts.h"
#include "text/cp1251.h"
#include "text/dump_log.h"
#include "text/file_io.h"
#include "text/hex.h"
#include "text/lines.h"
#include "text/notation.h"
#include "text/result_messages.h"
#include "text/step_text.h"
#include "text/stop_messages.h"

namespace karvel {
namespace {

// Showing a panel or zooming changes no state: the highlights and the status line stay.
bool KeepsShownState(TCommand command) {
  using enum TCommand;
  return command == ShowTrace || command == ShowExplain || command == ZoomIn ||
         command == ZoomOut || command == ZoomReset;
}

}  // namespace

TSession::TSession(TFileSeam& files) : TSession(std::make_unique<TIAS>(), files) {}

TSession::TSession(std::unique_ptr<TIAS> own, TFileSeam& files)
    : own_(std::move(own)),
      machine_(*own_),
      files_(files),
      timeline_(machine_),
      slicer_(machine_, breakpoints_) {
  shown_.Show(machine_, false);
}

TSession::TSession(TIAS& machine, TFileSeam& files)
    : machine_(machine), files_(files), timeline_(machine), slicer_(machine, breakpoints_) {
  shown_.Show(machine_, false);
}

std::string TSession::Title() const {
  std::string title(kMainCaption(language_));
  if (const std::string& name = text_.FileName(); !name.empty())
    title += Arg(kFileInTitle(language_), name.substr(name.find_last_of('/') + 1));
  if (text_.Modified()) title += kModifiedInTitle(language_);
  return title;
}

std::string TSession::ManualPath() const {
  // The menu that holds the Help command.
  for (const TMenuLayout& menu : MainMenuLayout())
    for (const TSlot& slot : menu.Items)
      if (slot.Kind == TSlotKind::Command && slot.Command == TCommand::Help)
        return Arg(kAboutManual(language_), menu.Caption(language_),
                   CommandInfo(TCommand::Help).Caption(language_));
  return {};
}

TTextCheck TSession::Checked() const {
  if (text_.Symbolic()) return TranslateSymbolic(text_.Lines());
  return CheckLines(text_.Lines());
}

bool TSession::Available(TCommand command) const {
  if (testing_) return command != TCommand::Run && karvel::Available(command, machine_, true);
  return karvel::Available(command, machine_, Running());
}

TEffects TSession::Perform(TCommand command) {
  effects_ = {};
  DropQuestion();
  if (Available(command)) {
    if (!KeepsShownState(command)) {
      // A command ends the highlights of the one before; those that show a state set new ones.
      shown_.ClearChanged();
      Add(TEffectKind::ClearHighlights);
      if (!Running()) SetStatus({});  // the reason of the last stop
    }
    Command(command);
  }
  effects_.Question = asked_;
  return std::exchange(effects_, {});
}

TEffects TSession::Perform(TInput input, const TArgument& argument) {
  effects_ = {};
  if (input != TInput::Answer && input != TInput::Slice) DropQuestion();
  Input(input, argument);
  effects_.Question = asked_;
  return std::exchange(effects_, {});
}

void TSession::Command(TCommand command) {
  switch (command) {
    case TCommand::New:
      Ask(TAsked::NewText, TAsk::Confirm, std::string(kNewTextQuestion(language_)));
      break;
    case TCommand::Open: MayDiscardText(TThen::Open); break;
    case TCommand::Save: SaveText(TThen::Nothing); break;
    case TCommand::Print:
      Ask(TAsked::Print, TAsk::Confirm, std::string(kPrintQuestion(language_)));
      break;
    case TCommand::Normalize: Normalize(); break;
    case TCommand::Check: ShowPanel(TPanel::CheckReport); break;
    case TCommand::Load:
    case TCommand::Reset: Reloading(); break;
    case TCommand::OpenDump: MayDiscardText(TThen::OpenDump); break;
    case TCommand::SaveDump: Ask(TAsked::SaveDumpName, TAsk::SaveName, {}); break;
    case TCommand::ShowLog: {
      // A fixed name in the folder the program runs in, replacing the last one.
      const std::string log = files_.Locate("_log.txt");
      if (Write(log, [this](const TFileSeam::TPut& put) {
            LogPieces(machine_.History, machine_.Cell, machine_.Half, machine_.AC, machine_.MQ,
                      put);
          }))
        Add(TEffectKind::OpenDocument, 0, log);
      break;
    }
    case TCommand::SaveLog: Ask(TAsked::SaveLogName, TAsk::SaveName, {}); break;
    case TCommand::ExportNotation: Export(false); break;
    case TCommand::ExportMap: Export(true); break;
    case TCommand::Run:
      if (Running())
        StopRun();
      else
        StartRun(std::nullopt);
      break;
    case TCommand::Step: Step(); break;
    case TCommand::Undo: Undo(); break;
    case TCommand::ToggleBreakpoint: ToggleBreakpoint(); break;
    case TCommand::ToggleWatch: ToggleWatch(); break;
    case TCommand::Continue:
      if (!Running()) StartRun(std::nullopt);
      break;
    case TCommand::RunToCursor: RunToCursor(); break;
    case TCommand::StepForward: AfterTimeMove(timeline_.StepForward()); break;
    case TCommand::RunBackwards: RunBackwards(); break;
    case TCommand::WhoWrote:
      if (const auto cell = ChosenCell()) WhoWrote(cell, TRegister::AC);
      break;
    case TCommand::ZoomIn:
    case TCommand::ZoomOut:
      if (const int at = ZoomStepIndex(zoom_); at >= 0) {
        const int next = at + (command == TCommand::ZoomIn ? 1 : -1);
        if (next >= 0 && next < static_cast<int>(kSessionZoomSteps.size()))
          SetZoom(kSessionZoomSteps[static_cast<std::size_t>(next)]);
      }
      break;
    case TCommand::ZoomReset: SetZoom(kSessionZoomSteps.front()); break;
    case TCommand::ShowBreakpoints:
    case TCommand::ShowReport:
    case TCommand::NextError:
    case TCommand::ShowTrace:
    case TCommand::ShowExplain:
    case TCommand::Help:
    case TCommand::Info:
    case TCommand::RunTests: {
      static constexpr std::pair<TCommand, TPanel> kPanels[] = {
          {TCommand::ShowBreakpoints, TPanel::Breakpoints},
          {TCommand::ShowReport, TPanel::Report},
          {TCommand::NextError, TPanel::NextError},
          {TCommand::ShowTrace, TPanel::Trace},
          {TCommand::ShowExplain, TPanel::Explain},
          {TCommand::Help, TPanel::Help},
          {TCommand::Info, TPanel::About},
          {TCommand::RunTests, TPanel::Tests}};
      for (const auto& [which, panel] : kPanels)
        if (which == command) ShowPanel(panel);
      break;
    }
    // The front end's own: its editor edits the text and tells the session as typing does, and
    // its panels stand where it puts them.
    case TCommand::EditUndo:
    case TCommand::EditRedo:
    case TCommand::Cut:
    case TCommand::Copy:
    case TCommand::Paste:
    case TCommand::SelectAll:
    case TCommand::Find:
    case TCommand::GoToLine:
    case TCommand::ResetLayout: break;
  }
}

void TSession::Input(TInput input, const TArgument& argument) {
  const std::int64_t n = argument.Number;
  switch (input) {
    case TInput::Answer:
      if (asked_) Answer(n, argument.Text);
      break;
    case TInput::Slice:
      if (Running() && n > 0) Slice(static_cast<std::uint64_t>(n));
      break;
    case TInput::Stop:
      // Esc is Execute's shortcut while it stops the run.
      if (Running()) {
        shown_.ClearChanged();
        Add(TEffectKind::ClearHighlights);
        StopRun();
      }
      break;
    case TInput::SetText:
    case TInput::ReplaceText:
      // A read-only editor takes no typing.
      if (input == TInput::SetText && ReadOnly()) break;
      text_.SetLines(argument.Lines, n > 0 ? static_cast<std::size_t>(n) : 0, argument.Text);
      Add(TEffectKind::Title);
      break;
    case TInput::Cursor:
      cursorLine_ = std::max<std::int64_t>(0, n);
      gridFocused_ = false;
      break;
    case TInput::ChooseCell:
      gridCell_.reset();
      if (n >= 0 && n < kMemorySize) gridCell_ = static_cast<std::uint16_t>(n);
      gridFocused_ = true;
      break;
    case TInput::GridMenu: GridMenu(n); break;
    case TInput::Gutter: Gutter(n); break;
    case TInput::RegistersMenu: RegistersMenu(); break;
    case TInput::GoToStep:
      if (n >= 0) GoToStep(static_cast<std::uint32_t>(std::min<std::int64_t>(n, UINT32_MAX)));
      break;
    case TInput::Speed: speed_ = static_cast<int>(std::clamp<std::int64_t>(n, 0, kMaxSpeed)); break;
    case TInput::View:
      if (n >= 0 && n <= static_cast<int>(TValueView::Instructions)) {
        view_ = static_cast<TValueView>(n);
        Add(TEffectKind::Look);
      }
      break;
    case TInput::Scheme:
      if (n >= 0 && n < 3 && n != scheme_) {
        scheme_ = static_cast<int>(n);
        Add(TEffectKind::Look);
      }
      break;
    case TInput::Language:
      if (n >= 0 && n < static_cast<std::int64_t>(kLanguageCount))
        SetLanguage(static_cast<TLanguage>(n));
      break;
    case TInput::Zoom:
      if (n >= 0 && n <= 1000) SetZoom(static_cast<int>(n));
      break;
    case TInput::Close: MayDiscardText(TThen::Close); break;
    case TInput::OpenFile:
      if (!argument.Text.empty()) Open(argument.Text, false);
      break;
    case TInput::LoadCase: LoadCase(n); break;
    case TInput::Testing: Testing(n != 0); break;
    case TInput::TypedReadOnly: SetStatus(std::string(kTextFrozen(language_))); break;
  }
}

void TSession::Answer(std::int64_t index, const std::string& text) {
  const TAsked pending = std::exchange(pending_, TAsked::None);
  asked_.reset();
  switch (pending) {
    case TAsked::None: break;
    case TAsked::NewText:
      if (index == 0) MayDiscardText(TThen::New);
      break;
    case TAsked::SaveChanges:
      if (index == 0) SaveText(then_);
      if (index == 1) GoOn(then_);
      break;
    case TAsked::SaveTextName:
      if (!text.empty()) WriteText(text);
      break;
    case TAsked::KindChange:
      if (index == 0) WriteTextFile(savingName_, text_.LinesFor(savingName_).Lines);
      break;
    case TAsked::OpenName:
      if (!text.empty()) Open(text, then_ == TThen::OpenDump);
      break;
    case TAsked::SaveDumpName:
      if (!text.empty())
        Write(ApplyTxtRule(text), [this](const TFileSeam::TPut& put) { put(DumpText(machine_)); });
      break;
    case TAsked::SaveLogName:
      if (!text.empty())
        Write(ApplyTxtRule(text), [this](const TFileSeam::TPut& put) {
          LogPieces(machine_.History, machine_.Cell, machine_.Half, machine_.AC, machine_.MQ, put);
        });
      break;
    case TAsked::ExportNotationName:
    case TAsked::ExportMapName:
      if (!text.empty()) WriteExport(pending == TAsked::ExportMapName, text);
      break;
    case TAsked::CourseOpcodes: TakeMap(index == 0); break;
    case TAsked::Print:
      if (index == 0) Add(TEffectKind::Print);
      break;
    case TAsked::Half:
      if (index == 0 || index == 1) {
        breakpoints_.Toggle({askedCell_, static_cast<std::uint8_t>(index)});
        BreakpointsChanged();
      }
      break;
    case TAsked::GridMenu:
      if (index == 0 || index == 1) {
        breakpoints_.Toggle({askedCell_, static_cast<std::uint8_t>(index)});
        BreakpointsChanged();
      } else if (index == 2) {
        breakpoints_.ToggleWatch(askedCell_);
        BreakpointsChanged();
      } else if (index == 3 && machine_.History.Count() > 0) {
        WhoWrote(askedCell_, TRegister::AC);
      }
      break;
    case TAsked::RegistersMenu:
      if (index == 0 || index == 1)
        WhoWrote(std::nullopt, index == 0 ? TRegister::AC : TRegister::MQ);
      break;
    case TAsked::Failure: Reloading(); break;
  }
}

void TSession::DropQuestion() {
  // The front end shows questions modally; an action past one drops it unanswered, except
  // that a failure's reload is no choice of the user's.
  if (pending_ == TAsked::Failure) {
    Answer(0, {});
    return;
  }
  asked_.reset();
  pending_ = TAsked::None;
}

void TSession::Ask(TAsked asked, TAsk kind, std::string text, std::vector<std::string> choices) {
  pending_ = asked;
  asked_ = TQuestion{kind, std::move(text), std::move(choices)};
}

void TSession::Add(TEffectKind kind, std::uint32_t number, std::string text) {
  TOutput effect;
  effect.Kind = kind;
  effect.Number = number;
  effect.Text = std::move(text);
  effects_.List.push_back(std::move(effect));
}

void TSession::ShowState(bool highlight) {
  shown_.Show(machine_, highlight);
  codeChanges_ = timeline_.LastAddressStores();
  Add(TEffectKind::ShowMachine);
  effects_.List.back().Highlight = highlight;
}

void TSession::UpdateCommands() {
  Add(TEffectKind::Commands);
  // Execute and Make next step are unavailable then; the status line says why.
  SetStatus(machine_.History.Full() ? MessageToUtf8(HistoryFullStatus(language_), language_)
                                    : std::string());
}

void TSession::SetStatus(std::string text) {
  status_ = text;
  Add(TEffectKind::Status, 0, std::move(text));
}

void TSession::ShowPanel(TPanel panel, std::uint32_t number) {
  Add(TEffectKind::Panel, number);
  effects_.List.back().Panel = panel;
}

void TSession::Box(TBoxKind kind, std::string text) {
  Add(TEffectKind::Box, 0, std::move(text));
  effects_.List.back().BoxKind = kind;
}

TBoxKind TSession::KindOf(TSeverity severity) {
  switch (severity) {
    case TSeverity::Information: return TBoxKind::Information;
    case TSeverity::Warning: return TBoxKind::Warning;
    case TSeverity::Error: return TBoxKind::Error;
  }
  return TBoxKind::Error;
}

void TSession::Tell(const std::optional<TMessage>& message) {
  if (!message) return;
  Box(KindOf(message->Severity), MessageToUtf8(message->Text, language_));
}

void TSession::SetLanguage(TLanguage language) {
  if (language == language_) return;
  language_ = language;
  Add(TEffectKind::Look);
  Add(TEffectKind::Title);
  if (Running()) {
    Add(TEffectKind::RunLook, 1);
    SetStatus(Arg(kStepsStatus(language_), std::to_string(RunSteps())));
  } else if (machine_.History.Full()) {
    SetStatus(MessageToUtf8(HistoryFullStatus(language_), language_));
  }
}

void TSession::SetZoom(int percent) {
  if (ZoomStepIndex(percent) < 0 || percent == zoom_) return;
  zoom_ = percent;
  Add(TEffectKind::Zoom, static_cast<std::uint32_t>(percent));
}

std::string TSession::RegisterText(TRegister which) const {
  return ValueText(which == TRegister::AC ? machine_.AC : machine_.MQ, view_);
}

std::string TSession::CellText(std::uint16_t cell) const {
  return cell < kMemorySize ? ValueText(machine_.Memory[cell], view_) : std::string();
}

std::string TSession::CurrentLabel() const {
  return CurrentLabelText(machine_);
}

std::string TSession::CurrentCode() const {
  return CurrentCodeText(machine_);
}

std::string TSession::CurrentCommand() const {
  return CurrentCommandText(machine_);
}

std::uint8_t TSession::CellMarks(std::uint16_t cell) const {
  if (cell >= kMemorySize) return 0;
  return CellMarksOf(cell, &breakpoints_, {machine_.Cell, machine_.Half}, codeChanges_[cell]);
}

std::string TSession::CodeChangedTip(std::uint32_t step) const {
  // The store as the trace writes it.
  const TStepRecord record = timeline_.Record(step);
  return Arg(kCodeChangedTip(language_), LabelledHalf(labels_.get(), record.Opcode, record.Address),
             std::to_string(step));
}

std::string TSession::StepText(bool cycle) const {
  if (timeline_.Now() == kNoStep) return {};
  return karvel::StepText(timeline_.Detail(timeline_.Now()), language_, cycle, labels_.get());
}

std::string TSession::WriteTargetName(std::optional<std::uint16_t> cell, TRegister which) const {
  if (cell) return LabelledAddress(labels_.get(), *cell);
  return which == TRegister::AC ? "AC" : "MQ";
}

std::vector<std::uint32_t> TSession::Writes(std::optional<std::uint16_t> cell,
                                            TRegister which) const {
  if (cell) return timeline_.StoresInto(*cell);
  std::vector<std::uint32_t> steps;
  for (std::uint32_t before = timeline_.Now() + 1;;) {
    const std::uint32_t step = timeline_.LastWriteOf(which, before);
    if (step == kNoStep) break;
    steps.push_back(step);
    before = step;
  }
  std::reverse(steps.begin(), steps.end());
  return steps;
}

}  // namespace karvel
