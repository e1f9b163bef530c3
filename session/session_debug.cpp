// The session's debugger and time travel: breakpoints, watched cells, Run to cursor, the
// context menus, going to a step, Step forward, Run backwards and who wrote a cell.
#include "session/debug_texts.h"
#include "session/session.h"
#include "session/text_args.h"
#include "session/time_texts.h"
#include "session/window_texts.h"
#include "text/hex.h"
#include "text/placement.h"

namespace karvel {

// Only a line whose placement is TFill::Half has a position. For any other line the reason goes to
// the status here, so callers just stop on nullopt without a message of their own.
std::optional<TPosition> TSession::LinePosition(std::int64_t line) {
  const TPlacement& placement = text_.Placement();
  // The range tests come first because && stops at the first failure, which keeps the index inside
  // the placement.
  if (line >= 0 && static_cast<std::size_t>(line) < placement.Size() &&
      placement[static_cast<std::size_t>(line)].Fill == TFill::Half)
    return placement[static_cast<std::size_t>(line)].At;
  SetStatus(std::string(kNoInstructionLine(language_)));
  return std::nullopt;
}

// The focus decides the source: with the grid focused and no current cell the answer is none, even
// if the text cursor stands on a line that has a cell.
std::optional<std::uint16_t> TSession::ChosenCell() {
  if (gridFocused_) {
    if (gridCell_) return gridCell_;
    SetStatus(std::string(kNoCellChosen(language_)));
    return std::nullopt;
  }
  const TPlacement& placement = text_.Placement();
  const auto line = static_cast<std::size_t>(cursorLine_);
  // Wider than LinePosition: any fill but None will do, since a cell is wanted here and not one of
  // its halves.
  if (line < placement.Size() && placement[line].Fill != TFill::None)
    return placement[line].At.Cell;
  SetStatus(std::string(kNoCellLine(language_)));
  return std::nullopt;
}

void TSession::ToggleBreakpoint() {
  // A text line already names one half, so its breakpoint toggles at once. A grid cell has two, so
  // that path only asks.
  if (!gridFocused_) {
    if (const auto at = LinePosition(cursorLine_)) {
      breakpoints_.Toggle(*at);
      BreakpointsChanged();
    }
    return;
  }
  if (!gridCell_) {
    SetStatus(std::string(kNoCellChosen(language_)));
    return;
  }
  // The cell is kept for the answer, which brings just an index: 0 for the left half, 1 for the
  // right.
  askedCell_ = *gridCell_;
  Ask(TAsked::Half, TAsk::Choose, {},
      {Arg(kLeftHalf(language_), PositionText({askedCell_, 0})),
       Arg(kRightHalf(language_), PositionText({askedCell_, 1}))});
}

void TSession::ToggleWatch() {
  const std::optional<std::uint16_t> cell = ChosenCell();
  if (!cell) return;
  breakpoints_.ToggleWatch(*cell);
  BreakpointsChanged();
}

void TSession::RunToCursor() {
  std::optional<TPosition> target;
  if (gridFocused_) {
    if (!gridCell_) {
      SetStatus(std::string(kNoCellChosen(language_)));
      return;
    }
    // A grid cell names no half, so the run aims at its left one, 0.
    target = TPosition{*gridCell_, 0};
  } else {
    target = LinePosition(cursorLine_);
  }
  if (target) StartRun(target);
}

// The range is tested before the cast to 16 bits, which would otherwise turn 65546 into cell 10.
void TSession::GridMenu(std::int64_t cell) {
  if (!Available(TCommand::ToggleBreakpoint) || cell < 0 || cell >= kMemorySize) return;
  askedCell_ = static_cast<std::uint16_t>(cell);
  // A symbolic program's labels name the halves and the cell, as in the panels.
  const TProgramLabels* labels = labels_.get();
  // The answer is an index into this list: 0 and 1 the halves' breakpoints, 2 the watch. The
  // optional item is appended last, as 3, so the others keep their numbers.
  std::vector<std::string> choices{
      Arg(kBreakItem(language_), LabelledPosition(labels, askedCell_, 0)),
      Arg(kBreakItem(language_), LabelledPosition(labels, askedCell_, 1)),
      Arg(kWatchItem(language_), LabelledAddress(labels, askedCell_))};
  // Who wrote the cell, once there is a step to ask about.
  if (machine_.History.Count() > 0)
    choices.push_back(Arg(kWhoWroteItem(language_), WriteTargetName(askedCell_, TRegister::AC)));
  Ask(TAsked::GridMenu, TAsk::Choose, {}, std::move(choices));
}

// Unlike ToggleBreakpoint, a click beside a line without an instruction is ignored with no status
// message.
void TSession::Gutter(std::int64_t line) {
  if (!Available(TCommand::ToggleBreakpoint) || line < 0) return;
  const TPlacement& placement = text_.Placement();
  const auto at = static_cast<std::size_t>(line);
  // Only an instruction line has a position to stop at.
  if (at >= placement.Size() || placement[at].Fill != TFill::Half) return;
  breakpoints_.Toggle(placement[at].At);
  BreakpointsChanged();
}

void TSession::RegistersMenu() {
  if (Running() || machine_.History.Count() == 0) return;
  Ask(TAsked::RegistersMenu, TAsk::Choose, {},
      {Arg(kWhoWroteItem(language_), "AC"), Arg(kWhoWroteItem(language_), "MQ")});
}

void TSession::GoToStep(std::uint32_t steps) {
  if (Running()) return;
  // Effects are carried out in order, so the old highlights are cleared before AfterTimeMove adds
  // those of the new position.
  shown_.ClearChanged();
  Add(TEffectKind::ClearHighlights);
  AfterTimeMove(timeline_.GoTo(steps));
}

// The display is refreshed even after a fault, as the machine may have moved; an empty fault
// leaves the status alone.
void TSession::AfterTimeMove(TReplayFault fault) {
  ShowState(true);
  UpdateCommands();
  if (fault) SetStatus(Arg(kReplayFault(language_), std::to_string(fault.Step)));
}

void TSession::RunBackwards() {
  TStopSet stops;
  // Disabled breakpoints are left out of the stop set, while every watched cell goes in.
  for (const TBreakpoint& breakpoint : breakpoints_.List())
    if (breakpoint.Enabled) stops.Positions.set(PositionIndex(breakpoint.At));
  for (const std::uint16_t cell : breakpoints_.WatchedCells()) stops.Cells.set(cell);
  const TBackResult result = timeline_.RunBackwards(stops);
  // Called before the switch so that the cell selection and the status message follow the
  // refreshed display.
  AfterTimeMove({});
  switch (result.Reason) {
    case TBackStop::Breakpoint:
      Add(TEffectKind::SelectCell, machine_.Cell);
      SetStatus(Arg(kBackToBreakpoint(language_), std::to_string(timeline_.Now())));
      break;
    case TBackStop::WatchedCell:
      SetStatus(Arg(kBackToWrite(language_), std::to_string(result.Step)));
      break;
    case TBackStop::Start: SetStatus(std::string(kBackToStart(language_))); break;
  }
}

// When a cell is given, the register is ignored. With no write found, the timeline stays where it
// is and no panel opens.
void TSession::WhoWrote(std::optional<std::uint16_t> cell, TRegister which) {
  const std::uint32_t last = cell ? timeline_.LastStoreInto(*cell) : timeline_.LastWriteOf(which);
  const std::string name = WriteTargetName(cell, which);
  if (last == kNoStep) {
    SetStatus(Arg(kNobodyWrote(language_), name));
    return;
  }
  GoToStep(last);
  // The writes panel names its target: a cell, or kMemorySize + the register.
  ShowPanel(TPanel::Writes, cell ? *cell : kMemorySize + static_cast<std::uint32_t>(which));
}

}  // namespace karvel
