// The model of the session that the sequence test and the fuzz target hold it against: a second
// machine that the model steps one instruction at a time, checking breakpoints, watched cells
// and the run-to-cursor target itself; availability from its own rules; status lines and boxes
// rendered from fixed texts. Runs end by step counts only, so a sequence fails alike on every
// machine.
#include "session_model.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "grading/case_file.h"
#include "machine/timeline.h"
#include "machine/word.h"
#include "memory_files.h"
#include "session/session.h"
#include "text/dump_log.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/memory_map.h"
#include "text/notation.h"
#include "text/placement.h"
#include "text/syntax_check.h"

namespace karvel {
namespace {

// Programs that store, loop for ever, fail and halt, and the empty text.
const std::vector<std::string>& Programs() {
  // The order matters to other code: the driver offers these texts as f0.txt, f1.txt and so on,
  // and builds its dump from index 4, the countdown. A new text goes at the end, or that index
  // must follow it.
  static const std::vector<std::string> kPrograms{
      // Adds cell 3 to cell 2 for ever.
      "LOAD M($002)\nADD M($003)\nSTOR M($002)\nJUMP M($000,0:19)\n$0000000000\n$0000000001",
      "HALT",
      "",
      "LOAD M($003)\nDIV M($004)\nLOAD MQ\nSTOR M($005)\nHALT\n$000000000C\n$0000000000",
      // Counts cell 4 down from 5, storing as it goes, then halts.
      "LOAD M($004)\nSUB M($005)\nSTOR M($004)\nJUMP +M($000,0:19)\nHALT\n$0000000000\n"
      "$0000000005\n$0000000001",
      // Changes its own address field, then reads past memory.
      "LOAD M($003)\nSTOR M($001,8:19)\nLOAD M($000)\nHALT\n$0000000000\n$00000003FF\n"
      "$0000000C00",
      "LOAD M($400)\nHALT",
  };
  return kPrograms;
}

// A program, or with mutation > 0 one with lines dropped, doubled or changed.
std::vector<std::string> MakeLines(unsigned which, unsigned mutation) {
  // The text is edited only when mutation is divisible by 3, and 0 counts as divisible. A mutation
  // of 1, which Generate uses for its opening text, gives the program unchanged.
  std::vector<std::string> lines = SplitLines(Programs()[which % Programs().size()]);
  if (mutation % 3 != 0) return lines;
  // Seeding from the argument makes the edits a pure function of which and mutation, so replaying
  // an action gives the same text. The draws are reduced with % rather than a library
  // distribution, whose results may differ between standard libraries.
  std::mt19937 random(mutation);
  const int edits = 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < edits; ++i) {
    // An earlier edit may have dropped the last line, and one program is the empty text. Without a
    // line here the next % would divide by zero.
    if (lines.empty()) lines.emplace_back();
    const std::size_t at = random() % lines.size();
    switch (random() % 4) {
      case 0: lines.erase(lines.begin() + static_cast<long>(at)); break;
      // Passing an element of the same vector is allowed, because insert by const reference has to
      // cope with a value that it moves.
      case 1: lines.insert(lines.begin() + static_cast<long>(at), lines[at]); break;
      // Addresses stay within $000 to $007, around the code and data of the short programs, so an
      // edited line often hits something that is in use.
      case 2: lines[at] = "JUMP M($00" + std::to_string(random() % 8) + ",20:39)"; break;
      default: lines[at] = "STOR M($00" + std::to_string(random() % 8) + ")"; break;
    }
  }
  return lines;
}

// The model's own words: addresses, positions and the messages, as fixed texts.
std::string Address(unsigned cell) {
  // A dollar sign, three hex digits and the final zero take five characters. Cell 2 gives "$002".
  char text[8];
  std::snprintf(text, sizeof text, "$%03X", cell);
  return text;
}
// Half 0 is the left one and anything else reads as right, so cell 2 with half 1 gives "$002:R".
std::string Position(unsigned cell, unsigned half) {
  return Address(cell) + (half == 0 ? ":L" : ":R");
}
std::string ErrorName(unsigned code) {
  // The index is the machine's error code. Codes 3 to 5 have names, and the test below keeps a
  // code of 6 or more from reading past the array.
  static const char* const kNames[] = {
      "", "", "", "UNKNOWN_COMMAND", "ACCESS_VIOLATION", "DIVISION_BY_ZERO"};
  return code < 6 ? kNames[code] : "?";
}
const std::string kSuccess = "Program was successfully executed";

// The instruction of one half, decoded here: 8 bits of opcode and 12 of address.
struct THalf {
  unsigned Opcode = 0;
  unsigned Address = 0;
};
// The five bytes hold two halves of 20 bits, so byte 2 is shared: its high digit ends the left
// address and its low digit begins the right opcode. The bytes 21 00 21 20 05 give opcode 0x21
// with address 0x002 on the left, and opcode 0x12 with address 0x005 on the right.
THalf Decode(const TWord& word, unsigned half) {
  const auto& d = word.Data;
  if (half == 0) return {d[0], static_cast<unsigned>(d[1]) << 4 | d[2] >> 4};
  return {static_cast<unsigned>(d[2] & 0x0F) << 4 | d[3] >> 4,
          static_cast<unsigned>(d[3] & 0x0F) << 8 | d[4]};
}
// Watched cells and the search for a cell's last writer both depend on this list. An instruction
// that stores but is missing here would be overlooked by the model.
bool IsStore(unsigned opcode) {
  return opcode == 0x21 || opcode == 0x12 || opcode == 0x13;
}

// How a slice of the model ended. Going means that the step budget ran out and the run goes on;
// the other four end the run. Full is a full history, and Rule is a breakpoint, a watched cell or
// the cursor target.
enum class TEnd { Going, Halted, Failed, Full, Rule };

// What the session should be: its own machine, breakpoints, text and run.
struct TModel {
  // The machine belongs to the caller and is used again by later sequences, so it has to be reset
  // before this one starts.
  explicit TModel(TIAS& machine) : M(machine) { M.InitMachine(); }

  TIAS& M;
  std::vector<std::string> Lines, Saved;
  // How many characters of the text were lost to Windows-1251. Anything above 0 makes the text
  // count as changed, even when Lines equals Saved.
  std::size_t Unmappable = 0;
  // The index is cell * 2 + half, so $002:R is 5. Halving it gives the cell back and the remainder
  // gives the half.
  std::map<unsigned, bool> Breaks;  // position index -> enabled
  std::set<unsigned> Watched;
  bool Running = false;
  bool Testing = false;  // Run tests grades elsewhere meanwhile
  // True until the first instruction of a run has executed. It lets a run leave a breakpoint or
  // target that it starts on; otherwise Continue would stop again at once without a step.
  bool Free = true;
  // A position index as in Breaks, or empty for a run without a cursor target.
  std::optional<unsigned> Target;
  // The history's count when the run began, so that a run started in mid-program reports its own
  // steps only.
  std::uint32_t StartCount = 0;
  // A line counted from 0. It may lie past the end of the text, where it stands for no position
  // and no cell.
  unsigned Cursor = 0;
  // Tells whether the memory grid or the text cursor was used last. Commands that need a cell or a
  // position take it from that one.
  bool Grid = false;
  std::optional<unsigned> GridCell;
  // Boxes and most status lines are compared only while this is true, since the model's fixed
  // texts are mostly English.
  bool English = true;

  bool Modified() const { return Lines != Saved || Unmappable != 0; }
  // The history counts as well as the two flags: one executed step locks the text until it is
  // undone or the program is loaded again.
  bool ReadOnly() const { return Running || Testing || M.History.Count() > 0; }
  // A disabled breakpoint stays in the map and is still compared with the session, but it does not
  // stop a run.
  bool StopsAt(unsigned index) const {
    const auto it = Breaks.find(index);
    return it != Breaks.end() && it->second;
  }
  void Reload() { LoadProgram(M, Lines); }
  // Meaningful during a run and directly after it ends, before a reload or an undo moves the
  // history.
  std::uint64_t RunSteps() const { return M.History.Count() - StartCount; }
  // The whole text is placed anew on each call, because where a line lands depends on the lines
  // before it. Lines past the end, and lines that do not fill exactly one half, have no position.
  std::optional<TPosition> LinePosition(unsigned line) const {
    TPlacement placement;
    placement.Place(Lines);
    if (line < placement.Size() && placement[line].Fill == TFill::Half) return placement[line].At;
    return std::nullopt;
  }
  std::optional<unsigned> LineCell(unsigned line) const {
    TPlacement placement;
    placement.Place(Lines);
    if (line < placement.Size() && placement[line].Fill != TFill::None)
      return placement[line].At.Cell;
    return std::nullopt;
  }
  void Toggle(unsigned index) {
    // erase returns how many entries it removed, so 0 means there was none and one is added,
    // enabled. A disabled breakpoint is removed by a toggle, not enabled.
    if (Breaks.erase(index) == 0) Breaks[index] = true;
  }
  void ToggleWatch(unsigned cell) {
    if (Watched.erase(cell) == 0) Watched.insert(cell);
  }
};

// Availability by the model's own rules.
bool Expected(TCommand command, const TModel& model) {
  using enum TCommand;
  const TIAS& m = model.M;
  // Commands that leave text and machine alone, and Run, which stops the run when given during
  // one. A command added to the session has to be placed here or in the switch below, or it falls
  // under the default.
  const bool duringRun = command == Run || command == ShowBreakpoints || command == ShowReport ||
                         command == NextError || command == ShowTrace || command == ShowExplain ||
                         command == Help || command == Info || command == ZoomIn ||
                         command == ZoomOut || command == ZoomReset || command == Copy ||
                         command == SelectAll || command == Find || command == GoToLine ||
                         command == ResetLayout;
  // While the cases run the text and the machine stay, and Execute waits.
  if (model.Testing) return duringRun && command != Run;
  // Testing and Running are not true together: a run cannot start while Testing is set, and
  // Testing is not switched on during a run. So the order of these two tests decides nothing.
  if (model.Running) return duringRun;
  // This looks at the steps now executed, not at those kept for redoing. Undoing back to the start
  // therefore makes the text editable again.
  const bool noSteps = m.History.Count() == 0;
  switch (command) {
    case New:
    case Open:
    case Save:
    case Print:
    case Normalize:
    case Check:
    case Load:
    case EditUndo:
    case EditRedo:
    case Cut:
    case Paste: return noSteps;
    case ShowLog:
    case SaveLog:
    case Undo:
    case Reset:
    case RunBackwards:
    case WhoWrote: return !noSteps;
    case Run:
    case Step:
    case Continue:
    case RunToCursor: return !m.Halted() && !m.History.Full();
    // Reach counts the kept steps, undone ones included. After 5 steps and 2 undos it is 5 against
    // a count of 3, so there is something to step forward to.
    case StepForward: return m.History.Reach() > m.History.Count();
    // Breakpoint and watch commands, opening or saving a dump and the exports end up here: outside
    // a run they are available whether or not steps were executed.
    default: return true;
  }
}

// The case file of the Tests panel: a case that sets values, one that sets none, a hidden one.
const std::shared_ptr<const TCaseFile>& Cases() {
  // Parsed once and shared by every driver, which is possible because the case file is const.
  static const std::shared_ptr<const TCaseFile> cases = [] {
    // LoadCase repeats these values by hand: 5 in cell 1, 3 in AC and a start at cell 2, right
    // half. It also relies on the hidden case being at index 2. A change here needs the same
    // change there.
    TCaseFileParse parse = ParseCaseFile(
        "[[case]]\nname = \"set\"\nset = { \"$001\" = 5, AC = 3, position = \"$002R\" }\n"
        "[[case]]\nname = \"bare\"\n"
        "[[case]]\nname = \"hidden\"\nhidden = true\nset = { \"$003\" = 9 }\n",
        "cases.toml", TLanguage::English);
    // A text that fails to parse is a mistake in the test itself, so the process ends instead of
    // reporting a difference in the session.
    if (!parse.Cases) std::abort();
    return std::make_shared<const TCaseFile>(std::move(*parse.Cases));
  }();
  return cases;
}

// Applies each action to the session and to the model, then compares the two. The handlers share a
// pattern: ask the model whether the command is available, give it to the session, answer its
// questions, and only then move the model by the model's own rules. A difference is recorded in
// failure_, not thrown, and the loop in Run ends at the first one.
class TDriver {
public:
  // The two machines are made once and reset: a fresh history costs more than a sequence.
  TDriver(TIAS& machine, TIAS& model)
      : session_((machine.InitMachine(), machine), files_), model_(model) {
    // Open picks from these names. SaveName gives none of them, so a sequence cannot overwrite the
    // files that it later opens.
    for (unsigned i = 0; i < Programs().size(); ++i)
      files_.Files["f" + std::to_string(i) + ".txt"] = Programs()[i];
    // Loaded on a machine of its own, so that neither of the two compared machines is touched, and
    // made once because a new machine is costly.
    static const std::string kDump = [] {
      TIAS loaded;
      LoadProgram(loaded, SplitLines(Programs()[4]));
      return DumpText(loaded);
    }();
    files_.Files["dump.txt"] = kDump;
    session_.SetCases(Cases());
  }

  std::optional<std::string> Run(const TSequence& sequence) {
    // Once the two sides differ, each later comparison would fail as a consequence, so the
    // sequence ends at the first failure.
    for (std::size_t i = 0; i < sequence.size() && failure_.empty(); ++i) {
      Do(sequence[i]);
      Check();
      if (!failure_.empty())
        failure_ += " (after action " + std::to_string(i + 1) + " " + sequence[i].Name + ")";
    }
    if (failure_.empty()) return std::nullopt;
    return failure_;
  }

private:
  // Keeps the first message only. The handler that called it goes on to its end, and whatever
  // fails after that is usually a result of the first difference.
  void Fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
  }

  // Closes the box of a failure, after which the session reloads: one list of effects, the
  // box in its place.
  TEffects Settle(TEffects effects) {
    // A loop, since the answer to one box may bring up another. Each question is turned into an
    // ordinary box output and what follows it is appended, so ExpectBoxes sees the boxes in the
    // order the user would.
    while (effects.Question && effects.Question->Kind == TAsk::Acknowledge) {
      TOutput box;
      box.Kind = TEffectKind::Box;
      box.Text = effects.Question->Text;
      effects.List.push_back(box);
      TEffects after = session_.Perform(TInput::Answer, {0});
      effects.List.insert(effects.List.end(), after.List.begin(), after.List.end());
      effects.Question = after.Question;
    }
    return effects;
  }

  // Runs the command; when the model expected it to be unavailable it must do nothing.
  TEffects Command(TCommand command) {
    // Must come from the model as it was before the command. This function never changes the
    // model; the caller does that afterwards, and only if the command was available.
    const bool available = Expected(command, model_);
    if (session_.Available(command) != available) Fail("availability of a command differs");
    TEffects effects = Settle(session_.Perform(command));
    if (!available && !effects.List.empty()) Fail("an unavailable command had effects");
    return effects;
  }

  void ExpectBoxes(const TEffects& effects, const std::vector<std::string>& boxes) {
    std::vector<std::string> got;
    for (const TOutput* box : effects.All(TEffectKind::Box)) got.push_back(box->Text);
    // Number, order and wording all have to agree. The message quotes just the first box of each
    // side.
    if (model_.English && got != boxes)
      Fail("boxes: " + (got.empty() ? std::string("none") : got.front()) + ", expected " +
           (boxes.empty() ? std::string("none") : boxes.front()));
  }
  void ExpectStatus(const std::string& status) {
    if (model_.English && session_.Status() != status)
      Fail("status \"" + session_.Status() + "\", expected \"" + status + "\"");
  }
  // Compares the kind of question alone, not its wording, so this check holds in both languages.
  void ExpectQuestion(const TEffects& effects, TAsk kind) {
    if (!effects.Question || effects.Question->Kind != kind) Fail("not the question expected");
  }

  // A failed step or run: the box names the failing position, then the text is loaded again.
  std::string FailureBox(TPosition at, unsigned error) {
    return "Runtime error " + ErrorName(error) + " has been found in the cell " +
           Position(at.Cell, at.Half) + ". The execution will be terminated!";
  }

  // The answers to whether a changed text may go; true when the command goes on.
  bool MayDiscard(const TAct& act, TEffects& effects) {
    // The session asks nothing about an unchanged text. In that case effects already holds the
    // question that the caller expects next, and it is left as it is.
    if (!model_.Modified()) return true;
    ExpectQuestion(effects, TAsk::SaveChanges);
    // The answers are 0 to save first, 1 to discard and 2 to cancel.
    const unsigned answer = act.B % 3;
    // The caller's effects are replaced, so that after a return of true they hold the question
    // that follows this one.
    effects = session_.Perform(TInput::Answer, {static_cast<std::int64_t>(answer)});
    if (answer == 2) return false;
    if (answer == 1) return true;
    ExpectQuestion(effects, TAsk::SaveName);
    const std::string name = SaveName(act.C);
    effects = session_.Perform(TInput::Answer, {0, name});
    // An empty name cancels the saving, and with it the command that wanted to replace the text.
    if (name.empty()) return false;
    if (RefusedUnmappable(effects)) return false;
    // The ending is added only when ".txt" occurs nowhere in the name: "s2" becomes "s2.txt",
    // while "a.txt.bak" stays as it is.
    const std::string saved = name.find(".txt") == std::string::npos ? name + ".txt" : name;
    if (name.starts_with("bad")) {
      ExpectBoxes(effects, {"Cannot write file \"" + saved + "\": Permission denied"});
      return false;
    }
    if (files_.Files[saved] != JoinLines(model_.Lines)) Fail("the text saved differs");
    // The text now counts as saved even if the command is cancelled at its next question.
    model_.Saved = model_.Lines;
    return true;
  }
  // The model's texts are the notation and none of its names is a symbolic program's, so a
  // text that lost characters to Windows-1251 is refused whatever the name.
  bool RefusedUnmappable(const TEffects& effects) {
    if (model_.Unmappable == 0) return false;
    if (effects.All(TEffectKind::Box).size() != 1) Fail("an unmappable text was not refused");
    return true;
  }
  static std::string SaveName(unsigned c) {
    // One name for each path: a cancelled dialog, a full name, one without ending, one that the
    // files refuse to write, and one with ".txt" in the middle.
    constexpr const char* kNames[] = {"", "s1.txt", "s2", "bad.txt", "a.txt.bak"};
    return kNames[c % 5];
  }

  // The model's slice: one instruction at a time, with the checks before and after each.
  TEnd ModelSlice(std::uint64_t budget, std::string& status, std::vector<std::string>& boxes) {
    TModel& md = model_;
    TIAS& m = md.M;
    // The loop has no condition because the budget is tested inside, after the halt and the full
    // history. With a budget of 1 the program HALT therefore ends as Halted: its one step is taken
    // at i = 0, and the halt is seen at i = 1 before the budget is.
    for (std::uint64_t i = 0;; ++i) {
      if (m.Halted()) {
        // A run that executed nothing earns no success message.
        if (md.RunSteps() > 0) boxes.push_back(kSuccess);
        return TEnd::Halted;
      }
      if (m.History.Full()) return TEnd::Full;
      if (i == budget) return TEnd::Going;
      // Taken before the step, because failure boxes and watch messages name the instruction that
      // ran, not the one that comes next.
      const TPosition at{m.Cell, m.Half};
      const unsigned index = at.Cell * 2u + at.Half;
      // Tested before the breakpoints, so a position that is both target and breakpoint is
      // reported as the cursor. An empty Target equals no index.
      if (!md.Free && md.Target == index) {
        status = "Reached the cursor at " + Position(at.Cell, at.Half);
        return TEnd::Rule;
      }
      if (!md.Free && md.StopsAt(index)) {
        status = "Stopped at breakpoint " + Position(at.Cell, at.Half);
        return TEnd::Rule;
      }
      // Decoded before the step, since an instruction can overwrite the cell it stands in, and one
      // of the programs changes its own code.
      const THalf code = Decode(m.Memory[at.Cell], at.Half);
      const TStepResult result = m.Step();
      // From here on the starting position counts as well: a loop that comes back to a breakpoint
      // it started on stops there.
      md.Free = false;
      if (result.Outcome == TOutcome::Failed) {
        boxes.push_back(FailureBox(at, result.Error));
        return TEnd::Failed;
      }
      // Tested after the step, as the write must have happened. If the store was also the last
      // instruction, nothing is reported here and the next turn of the loop reports the halt.
      if (IsStore(code.Opcode) && md.Watched.count(code.Address) != 0 && !m.Halted()) {
        status = "Cell " + Address(code.Address) + " written by " + Position(at.Cell, at.Half);
        return TEnd::Rule;
      }
    }
  }

  void StartRun(const TAct& act, TCommand command) {
    // While it runs, Execute stops the run.
    if (command == TCommand::Run && model_.Running) {
      // The odd first number makes Stop give the Run command rather than the Stop input.
      Stop({act.Name, 1, 0, 0});
      return;
    }
    std::optional<unsigned> target;
    if (command == TCommand::RunToCursor) {
      if (model_.Grid) {
        // A grid cell holds two instructions and the target is its left half, so cell 3 gives
        // index 6.
        if (model_.GridCell) target = *model_.GridCell * 2;
      } else if (const auto at = model_.LinePosition(model_.Cursor)) {
        target = PositionIndex(*at);
      }
    }
    // RunToCursor can be available and still start nothing, when the cursor or the grid gives no
    // position. The command is then performed all the same, and the model stays idle.
    const bool starts =
        Expected(command, model_) && (command != TCommand::RunToCursor || target.has_value());
    Command(command);
    if (!starts) return;
    model_.Running = true;
    model_.Free = true;
    model_.Target = target;
    // Set before any slice runs, because the step counts in the status lines are measured from
    // here.
    model_.StartCount = model_.M.History.Count();
    ExpectStatus("Executing... 0 steps done");
    // Most runs get their slices at once; others leave them to later actions.
    if (act.A % 4 != 0) {
      for (unsigned i = 0; i < 1 + act.B % 4 && model_.Running; ++i) Slice(1 + act.C % 700 + i);
    }
  }

  void Slice(std::uint64_t steps) {
    if (!model_.Running) {
      // A slice that arrives after a run has ended must have no effect.
      if (!session_.Perform(TInput::Slice, {static_cast<std::int64_t>(steps)}).List.empty())
        Fail("a slice without a run had effects");
      return;
    }
    std::string status;
    std::vector<std::string> boxes;
    const TEnd end = ModelSlice(steps, status, boxes);
    // Settle closes a failure box, after which the session loads its text again. The model's own
    // reload below keeps the two machines equal.
    const TEffects effects =
        Settle(session_.Perform(TInput::Slice, {static_cast<std::int64_t>(steps)}));
    if (end == TEnd::Going) {
      ExpectStatus("Executing... " + std::to_string(model_.RunSteps()) + " steps done");
      return;
    }
    model_.Running = false;
    // Only a failure reloads. After a halt, a full history or a stop by rule, the machine keeps
    // its state and its steps can be undone.
    if (end == TEnd::Failed) model_.Reload();
    ExpectBoxes(effects, boxes);
    if (end == TEnd::Rule) ExpectStatus(status);
  }

  void Stop(const TAct& act) {
    // Esc, or Execute while it runs.
    const TEffects effects = act.A % 2 == 0 || !model_.Running ? session_.Perform(TInput::Stop)
                                                               : session_.Perform(TCommand::Run);
    // Without a run the input has no model side at all; the comparison after the action shows
    // whether it changed anything in the session.
    if (!model_.Running) return;
    model_.Running = false;
    ExpectBoxes(effects, {});
    // The step count and the cell are those reached so far, since stopping neither undoes nor
    // reloads anything.
    ExpectStatus("Execution stopped. Steps done: " + std::to_string(model_.RunSteps()) +
                 ", current cell " + Position(model_.M.Cell, model_.M.Half));
  }

  void Step() {
    const bool available = Expected(TCommand::Step, model_);
    // Taken before the step, for the failure box names this position.
    const TPosition at{model_.M.Cell, model_.M.Half};
    const TEffects effects = Command(TCommand::Step);
    if (!available) return;
    const TStepResult result = model_.M.Step();
    if (result.Outcome == TOutcome::Failed) {
      ExpectBoxes(effects, {FailureBox(at, result.Error)});
      model_.Reload();
      return;
    }
    // A cell number equal to the memory size is how a finished program shows, and this step then
    // brings the success box. Any other step must bring none.
    ExpectBoxes(effects,
                model_.M.Cell == kMemorySize ? std::vector{kSuccess} : std::vector<std::string>{});
  }

  // Undoes one step at a time until a breakpoint position is reached, a watched cell's write
  // is undone, or the start.
  void RunBackwards() {
    const bool available = Expected(TCommand::RunBackwards, model_);
    Command(TCommand::RunBackwards);
    if (!available) return;
    TIAS& m = model_.M;
    while (m.History.Count() > 0) {
      // The number of the step about to be undone. It has to be read first, as the undo lowers the
      // count.
      const std::uint32_t step = m.History.Count();
      m.Undo();
      // After the undo the machine stands at the undone instruction with memory as it was before
      // it ran. The decoding is thus right even for an instruction that overwrote itself.
      const THalf code = Decode(m.Memory[m.Cell], m.Half);
      // Tested only after an undo, so a run backwards that starts on a breakpoint still moves.
      // With step 7 undone, a breakpoint is reported as "after step 6", while a watched cell is
      // reported as step 7. A breakpoint goes first when both apply.
      if (model_.StopsAt(m.Cell * 2u + m.Half)) {
        ExpectStatus("Run backwards stopped at a breakpoint, after step " +
                     std::to_string(m.History.Count()) + ".");
        return;
      }
      if (IsStore(code.Opcode) && model_.Watched.count(code.Address) != 0) {
        ExpectStatus("Run backwards undid the last write of a watched cell, step " +
                     std::to_string(step) + ".");
        return;
      }
    }
    ExpectStatus("Run backwards reached the start of the run.");
  }

  void ToggleBreakpoint(const TAct& act) {
    const bool available = Expected(TCommand::ToggleBreakpoint, model_);
    TEffects effects = Command(TCommand::ToggleBreakpoint);
    if (!available) return;
    if (!model_.Grid) {
      if (const auto at = model_.LinePosition(model_.Cursor))
        model_.Toggle(PositionIndex(*at));
      else
        ExpectStatus("The line with the cursor fills no instruction half of memory.");
      return;
    }
    if (!model_.GridCell) {
      ExpectStatus("Choose a cell of memory first.");
      return;
    }
    ExpectQuestion(effects, TAsk::Choose);
    // Gives -1, 0 or 1: a cancelled question, the left half or the right half.
    const int half = static_cast<int>(act.B % 3) - 1;
    session_.Perform(TInput::Answer, {half});
    if (half >= 0) model_.Toggle(*model_.GridCell * 2 + static_cast<unsigned>(half));
  }

  // Checks the status line when nothing is chosen, so it must be called after the session has
  // performed the command.
  std::optional<unsigned> ChosenCell() {
    if (model_.Grid) {
      if (!model_.GridCell) ExpectStatus("Choose a cell of memory first.");
      return model_.GridCell;
    }
    const auto cell = model_.LineCell(model_.Cursor);
    if (!cell) ExpectStatus("The line with the cursor fills no memory cell.");
    return cell;
  }

  // The last executed step that stored into the cell, by the history's records.
  std::uint32_t LastStore(unsigned cell) const {
    // TTimeline takes a machine that it may change, hence the cast. Only Now and Record are called
    // on it here.
    const TTimeline timeline(const_cast<TIAS&>(model_.M));
    // Begins at the current step, not at the last one kept, so undone steps do not count as
    // writers.
    for (std::uint32_t step = timeline.Now(); step > 0; --step) {
      const TStepRecord record = timeline.Record(step);
      if (IsStore(record.Opcode) && record.Address == cell) return step;
    }
    return kNoStep;
  }

  void WhoWrote(unsigned cell) {
    const std::uint32_t last = LastStore(cell);
    if (last == kNoStep) {
      ExpectStatus("No executed step wrote " + Address(cell) + ".");
      return;
    }
    // The session answers by going to the step that stored, so the model has to move there too.
    TTimeline(model_.M).GoTo(last);
  }

  void GridMenu(const TAct& act) {
    const unsigned cell = act.B % kMemorySize;
    const TEffects effects = session_.Perform(TInput::GridMenu, {cell});
    // The menu follows the same rule as the breakpoint command: closed while a run or the cases
    // are going, open otherwise.
    if (!Expected(TCommand::ToggleBreakpoint, model_)) {
      if (effects.Question) Fail("the grid's menu opened during a run");
      return;
    }
    ExpectQuestion(effects, TAsk::Choose);
    // Left breakpoint, right breakpoint and watch are offered in any case; the fourth entry, who
    // wrote the cell, needs executed steps.
    const std::size_t offered = model_.M.History.Count() > 0 ? 4 : 3;
    if (effects.Question && effects.Question->Choices.size() != offered)
      Fail("the grid's menu offers " + std::to_string(effects.Question->Choices.size()));
    // Ranges from -1, a cancelled menu, to the last entry offered. Without executed steps the
    // remainder is at most 3, so entry 3 cannot be chosen.
    const int chosen = static_cast<int>(act.C % (offered + 1)) - 1;
    session_.Perform(TInput::Answer, {chosen});
    if (chosen == 0 || chosen == 1) model_.Toggle(cell * 2 + static_cast<unsigned>(chosen));
    if (chosen == 2) model_.ToggleWatch(cell);
    if (chosen == 3) WhoWrote(cell);
  }

  void Open(const TAct& act, TCommand command) {
    const bool available = Expected(command, model_);
    TEffects effects = Command(command);
    // The order counts: MayDiscard uses up the question about the changed text and leaves the one
    // for the file name in effects.
    if (!available || !MayDiscard(act, effects)) return;
    ExpectQuestion(effects, TAsk::OpenName);
    // With seven programs the pick is 0 to 9: 0 to 6 open a program, 7 the dump, 8 a file that
    // does not exist, and 9 cancels.
    const unsigned pick = act.A % (Programs().size() + 3);
    const std::string name = pick < Programs().size()        ? "f" + std::to_string(pick) + ".txt"
                             : pick == Programs().size()     ? "dump.txt"
                             : pick == Programs().size() + 1 ? "missing.txt"
                                                             : "";
    effects = session_.Perform(TInput::Answer, {0, name});
    if (name.empty()) return;
    if (name == "missing.txt") {
      ExpectBoxes(effects, {"Cannot open file \"missing.txt\": No such file or directory"});
      return;
    }
    // A text just opened equals its saved form, so it counts as unchanged. Breakpoints and watched
    // cells stay, unlike with New.
    model_.Lines = model_.Saved = SplitLines(files_.Files[name]);
    model_.Unmappable = 0;
    // A dump also replaces the state of the machine, whereas Open leaves the machine alone until
    // Load.
    if (command == TCommand::OpenDump) model_.Reload();
  }

  void New(const TAct& act) {
    const bool available = Expected(TCommand::New, model_);
    TEffects effects = Command(TCommand::New);
    if (!available) return;
    // New asks for confirmation first and asks about the changed text only after a yes.
    ExpectQuestion(effects, TAsk::Confirm);
    const bool yes = act.A % 2 == 0;
    effects = session_.Perform(TInput::Answer, {yes ? 0 : 1});
    if (!yes || !MayDiscard(act, effects)) return;
    // The machine is not reloaded: memory still holds the old program until the next Load.
    model_.Lines = model_.Saved = {};
    model_.Unmappable = 0;
    model_.Breaks.clear();
    model_.Watched.clear();
  }

  void Write(const TAct& act, TCommand command) {
    const bool available = Expected(command, model_);
    TEffects effects = Command(command);
    if (!available) return;
    ExpectQuestion(effects, TAsk::SaveName);
    const std::string name = SaveName(act.B);
    effects = session_.Perform(TInput::Answer, {0, name});
    if (name.empty()) return;
    // Only the text itself can be refused for lost characters; dumps and logs are written from the
    // machine.
    if (command == TCommand::Save && RefusedUnmappable(effects)) return;
    if (name.starts_with("bad")) return;
    const std::string saved = name.find(".txt") == std::string::npos ? name + ".txt" : name;
    const TIAS& m = model_.M;
    std::string expected = JoinLines(model_.Lines);
    if (command == TCommand::SaveDump) expected = DumpText(m);
    if (command == TCommand::SaveLog) expected = LogText(m.History, m.Cell, m.Half, m.AC, m.MQ);
    if (files_.Files[saved] != expected) Fail("the file written is not what it should hold");
    // Saving a dump or a log leaves the changed mark of the text as it was.
    if (command == TCommand::Save) model_.Saved = model_.Lines;
  }

  // The model's texts are the notation: exported as they are, or as the map of a fresh load.
  void Export(const TAct& act, TCommand command) {
    const bool available = Expected(command, model_);
    TEffects effects = Command(command);
    if (!available) return;
    const bool map = command == TCommand::ExportMap;
    // Lost characters block the notation, which would contain them, but not the map, which is made
    // from memory. A blocked export must not get as far as asking for a name.
    if (!CheckLines(model_.Lines).Correct() || (!map && model_.Unmappable > 0)) {
      if (effects.Question) Fail("a faulty text was offered for export");
      return;
    }
    ExpectQuestion(effects, TAsk::SaveName);
    const std::string name = SaveName(act.B);
    effects = session_.Perform(TInput::Answer, {0, name});
    if (name.empty() || name.starts_with("bad")) return;
    std::string expected = JoinLines(model_.Lines);
    std::string written = name.find(".txt") == std::string::npos ? name + ".txt" : name;
    if (map) {
      // The map shows the program as loaded, so it comes from a new machine and not from the
      // model's, where steps may have changed memory.
      TIAS loaded;
      LoadProgram(loaded, model_.Lines);
      expected = JoinLines(WriteMemoryMap(loaded.Memory));
      // The ending is added whatever the name holds: "s1.txt" becomes "s1.txt.map".
      written = name + ".map";
    }
    if (files_.Files[written] != expected) Fail("the file exported is not what it should hold");
  }

  void Do(const TAct& act);
  // A case of the Tests panel loaded for stepping: the program, then the case's values.
  void LoadCase(unsigned index) {
    const TEffects effects = session_.Perform(TInput::LoadCase, {index});
    TModel& md = model_;
    // Index 2 is the hidden case and 3 lies past the list. Both must be refused, as must every
    // case during a run or while the cases are graded.
    if (md.Running || md.Testing || index >= 2) {
      if (!effects.List.empty()) Fail("a case that may not load had effects");
      return;
    }
    // Executed steps do not prevent this, unlike the Load command: the program is loaded afresh
    // under the case's values.
    const TLoadOutcome load = LoadProgram(md.M, md.Lines);
    if (index == 0 && load.Result != kLoadConversionFailure) {
      md.M.Memory[1] = IntToWord(5);
      md.M.AC = IntToWord(3);
      md.M.Cell = 2;
      md.M.Half = 1;
    }
    // Here the texts exist in both languages, so this status is compared whichever one is set.
    static const std::string kTexts[2][2] = {
        {"Case \"set\" loaded: M($001) = 5, AC = 3, start at $002:R.",
         "Case \"bare\" loaded: it sets no value."},
        {"Загружен тест «set»: M($001) = 5, AC = 3, начало в $002:R.",
         "Загружен тест «bare»: он не задаёт значений."}};
    if (session_.Status() != kTexts[md.English ? 0 : 1][index])
      Fail("the status after a case: " + session_.Status());
  }

  void Check();

  // Must stay above session_. Members are built in the order of declaration, and the session is
  // given these files when it is built.
  TMemoryFiles files_;
  TSession session_;
  TModel model_;
  std::string failure_;
};

void TDriver::Do(const TAct& act) {
  const std::string& n = act.Name;
  TModel& md = model_;
  using enum TCommand;
  if (n == "Text") {
    const std::vector<std::string> lines = MakeLines(act.A, act.B);
    // Marks one text in nine as having lost a character, but never a text without lines.
    const std::size_t unmappable = act.C % 9 == 1 && !lines.empty() ? 1 : 0;
    // The session is given the text even when it is read-only, to see that it refuses it; the
    // model changes only when it may.
    session_.Perform(TInput::SetText, {static_cast<std::int64_t>(unmappable), {}, lines});
    if (!md.ReadOnly()) {
      md.Lines = lines;
      md.Unmappable = unmappable;
    }
  } else if (n == "Load" || n == "Reset") {
    const TCommand command = n == "Load" ? Load : Reset;
    const bool available = Expected(command, md);
    Command(command);
    if (available) md.Reload();
  } else if (n == "Step") {
    // Needs this->, because the using enum above makes a plain Step name the command instead of
    // the method. The same holds for the other methods that share a command's name.
    this->Step();
  } else if (n == "Undo") {
    const bool available = Expected(Undo, md);
    Command(Undo);
    if (available) md.M.Undo();
  } else if (n == "Run" || n == "Continue" || n == "RunToCursor") {
    StartRun(act, n == "Run" ? Run : n == "Continue" ? Continue : RunToCursor);
  } else if (n == "Slice") {
    Slice(1 + act.A % 2000);
  } else if (n == "Stop") {
    Stop(act);
  } else if (n == "StepForward") {
    const bool available = Expected(StepForward, md);
    Command(StepForward);
    if (available && TTimeline(md.M).StepForward()) Fail("the model's step forward failed");
  } else if (n == "RunBackwards") {
    this->RunBackwards();
  } else if (n == "GoTo") {
    // Reaches from 0 to one past the last kept step, so a request beyond the history is tried as
    // well.
    const std::uint32_t steps = act.A % (md.M.History.Reach() + 2);
    session_.Perform(TInput::GoToStep, {steps});
    if (!md.Running) TTimeline(md.M).GoTo(steps);
  } else if (n == "Cursor") {
    // The cursor may be up to one line past the line count, which also keeps the divisor above
    // zero for an empty text.
    md.Cursor = act.A % (md.Lines.size() + 2);
    md.Grid = false;
    session_.Perform(TInput::Cursor, {md.Cursor});
  } else if (n == "Cell") {
    md.Grid = true;
    md.GridCell.reset();
    // One value in six chooses no cell, which the session is told as -1.
    if (act.A % 6 != 0) md.GridCell = act.B % kMemorySize;
    session_.Perform(TInput::ChooseCell,
                     {md.GridCell ? static_cast<std::int64_t>(*md.GridCell) : -1});
  } else if (n == "Break") {
    this->ToggleBreakpoint(act);
  } else if (n == "Watch") {
    const bool available = Expected(ToggleWatch, md);
    Command(ToggleWatch);
    if (!available) return;
    if (const auto cell = ChosenCell()) md.ToggleWatch(*cell);
  } else if (n == "Gutter") {
    const unsigned line = act.A % (md.Lines.size() + 2);
    session_.Perform(TInput::Gutter, {line});
    if (Expected(ToggleBreakpoint, md))
      if (const auto at = md.LinePosition(line)) md.Toggle(PositionIndex(*at));
  } else if (n == "GridMenu") {
    GridMenu(act);
  } else if (n == "Enable") {
    // The breakpoints panel, open during a run too.
    if (md.Breaks.empty()) return;
    auto it = md.Breaks.begin();
    std::advance(it, static_cast<long>(act.A % md.Breaks.size()));
    it->second = !it->second;
    // Goes to the breakpoints directly and not through Perform, as the panel does, so no
    // availability rule applies.
    session_.EditBreakpoints().SetEnabled(
        {static_cast<std::uint16_t>(it->first / 2), static_cast<std::uint8_t>(it->first % 2)},
        it->second);
  } else if (n == "WhoWrote") {
    const bool available = Expected(WhoWrote, md);
    Command(WhoWrote);
    if (!available) return;
    if (const auto cell = ChosenCell()) this->WhoWrote(*cell);
  } else if (n == "Language") {
    md.English = act.A % 3 != 1;
    session_.Perform(
        TInput::Language,
        {static_cast<std::int64_t>(md.English ? TLanguage::English : TLanguage::Russian)});
  } else if (n == "View") {
    // Neither this nor the speed has a counterpart in the model: they must leave everything that
    // Check compares unchanged.
    session_.Perform(TInput::View, {act.A % 3});
  } else if (n == "Speed") {
    session_.Perform(TInput::Speed, {act.A % 3 == 0 ? 5 : 0});
  } else if (n == "New") {
    this->New(act);
  } else if (n == "Open" || n == "OpenDump") {
    this->Open(act, n == "Open" ? Open : OpenDump);
  } else if (n == "Save" || n == "SaveDump" || n == "SaveLog") {
    this->Write(act, n == "Save" ? Save : n == "SaveDump" ? SaveDump : SaveLog);
  } else if (n == "ExportNotation" || n == "ExportMap") {
    this->Export(act, n == "ExportMap" ? ExportMap : ExportNotation);
  } else if (n == "Testing") {
    const bool on = act.A % 2 == 0;
    session_.Perform(TInput::Testing, {on ? 1 : 0});
    // Switching on is ignored during a run, while switching off always takes effect.
    if (!(on && md.Running)) md.Testing = on;
  } else if (n == "Case") {
    this->LoadCase(act.A % 4);
  } else if (n == "Normalize") {
    const bool available = Expected(Normalize, md);
    Command(Normalize);
    if (available && md.Unmappable == 0)
      for (std::string& line : md.Lines) line = NormalizeLine(line);
  } else {
    Fail("no action " + n);
  }
}

// Runs after each action, whatever it was, so a side effect on a part that the action should not
// touch is found at once.
void TDriver::Check() {
  const TIAS& m = session_.Machine();
  const TIAS& e = model_.M;
  if (session_.Running() != model_.Running) Fail("running differs");
  if (m.History.Count() != e.History.Count())
    Fail("steps " + std::to_string(m.History.Count()) + ", model " +
         std::to_string(e.History.Count()));
  if (m.History.Reach() != e.History.Reach()) Fail("kept steps differ");
  if (m.Cell != e.Cell || m.Half != e.Half)
    Fail("at " + Position(m.Cell, m.Half) + ", model at " + Position(e.Cell, e.Half));
  if (m.AC != e.AC || m.MQ != e.MQ || m.Memory != e.Memory) Fail("registers or memory differ");
  // Walks through all command numbers, so the model's rules are tested in each state that a
  // sequence reaches, not only for commands that it gives.
  for (int c = 0; c < kCommandCount; ++c) {
    const auto command = static_cast<TCommand>(c);
    if (session_.Available(command) != Expected(command, model_))
      Fail("availability of command " + std::to_string(c));
  }
  if (session_.ReadOnly() != model_.ReadOnly()) Fail("read-only differs");
  if (session_.Text().Lines() != model_.Lines) Fail("the text differs");
  if (session_.Text().Modified() != model_.Modified()) Fail("the changed mark differs");
  const TBreakpoints& b = session_.Breakpoints();
  // With equal sizes it is enough to look up each entry of the model below; an extra one in the
  // session would show as a difference in size.
  if (b.List().size() != model_.Breaks.size() || b.WatchedCells().size() != model_.Watched.size())
    Fail("breakpoints or watched cells differ");
  for (const auto& [index, enabled] : model_.Breaks) {
    const TPosition at{static_cast<std::uint16_t>(index / 2), static_cast<std::uint8_t>(index % 2)};
    if (!b.Has(at) || b.IsEnabled(at) != enabled) Fail("a breakpoint differs");
    // Each half has separate marks for an enabled and a disabled breakpoint, so the bit depends on
    // both.
    const std::uint8_t bit = at.Half == 0 ? (enabled ? kMarkBreakLeft : kMarkBreakLeftOff)
                                          : (enabled ? kMarkBreakRight : kMarkBreakRightOff);
    if ((session_.CellMarks(at.Cell) & bit) == 0) Fail("a breakpoint is not marked");
  }
  for (const unsigned cell : model_.Watched)
    if (!b.IsWatched(static_cast<std::uint16_t>(cell))) Fail("a watched cell differs");
  if (session_.CurrentLabel() != Position(e.Cell, e.Half)) Fail("the current label differs");
}

TIAS& Machine(int which) {
  // Built on first use and kept until the program ends. Since all sequences share the two
  // machines, they have to run one after another, not in parallel threads.
  static TIAS machines[2];
  return machines[which];
}

// DecodeSequence picks from this table by index. Changing its order or length gives saved fuzz
// inputs another meaning.
const char* const kActs[] = {"Text",        "Load",           "Reset",       "Step",     "Undo",
                             "Run",         "Continue",       "RunToCursor", "Slice",    "Stop",
                             "StepForward", "RunBackwards",   "GoTo",        "Cursor",   "Cell",
                             "Break",       "Watch",          "Gutter",      "GridMenu", "Enable",
                             "WhoWrote",    "Language",       "View",        "Speed",    "New",
                             "Open",        "OpenDump",       "Save",        "SaveDump", "SaveLog",
                             "Normalize",   "ExportNotation", "ExportMap",   "Testing",  "Case"};

}  // namespace

TSequence Generate(unsigned seed) {
  // Hides the table of the same name above and serves the seeds. Its order and length decide which
  // sequence a seed gives.
  static const char* const kActs[] = {
      "Text",      "Load",           "Reset",     "Step",     "Undo",        "Run",
      "Continue",  "RunToCursor",    "Slice",     "Stop",     "StepForward", "RunBackwards",
      "GoTo",      "Cursor",         "Cell",      "Break",    "Watch",       "Gutter",
      "GridMenu",  "Enable",         "WhoWrote",  "Language", "View",        "Speed",
      "New",       "Open",           "OpenDump",  "Save",     "SaveDump",    "SaveLog",
      "Normalize", "ExportNotation", "ExportMap", "Testing",  "Case"};
  // The machine and the debugger come oftener than the rest.
  static const char* const kOften[] = {"Step",   "Step", "Run",      "Slice",       "Break",
                                       "Cursor", "Undo", "Continue", "RunToCursor", "Watch"};
  std::mt19937 random(seed);
  TSequence sequence;
  // Four sequences in five begin with an unedited program already loaded, so that steps and runs
  // have something to execute. The rest begin with an empty session.
  if (random() % 5 != 0) {
    sequence.push_back({"Text", static_cast<unsigned>(random() % 64), 1, 0});
    sequence.push_back({"Load", 0, 0, 0});
  }
  // Between 10 and 49 actions, the two opening ones included.
  const std::size_t length = 10 + random() % 40;
  while (sequence.size() < length) {
    const std::size_t pick = random() % (std::size(kActs) + std::size(kOften));
    const char* name = pick < std::size(kActs) ? kActs[pick] : kOften[pick - std::size(kActs)];
    // The elements of a braced list are evaluated from left to right, so the three draws have a
    // fixed order and a seed gives the same sequence with every compiler.
    sequence.push_back({name, static_cast<unsigned>(random()), static_cast<unsigned>(random()),
                        static_cast<unsigned>(random())});
  }
  return sequence;
}

TSequence DecodeSequence(std::string_view bytes) {
  TSequence sequence;
  // Each action takes five bytes, and a shorter rest at the end is ignored. Every input is thus
  // valid, an empty one giving an empty sequence.
  for (std::size_t at = 0; at + 5 <= bytes.size(); at += 5) {
    const auto byte = [&](std::size_t i) {
      // Goes through unsigned char, because a plain char may be signed and 0xFF would then become
      // a huge number instead of 255.
      return unsigned{static_cast<unsigned char>(bytes[at + i])};
    };
    // The bytes 08 E8 03 00 00 choose entry 8, Slice, with a first number of 0x03E8 or 1000, low
    // byte first. Do turns that into a slice of 1001 steps.
    sequence.push_back(
        {kActs[byte(0) % std::size(kActs)], byte(1) | byte(2) << 8u, byte(3), byte(4)});
  }
  return sequence;
}

std::optional<std::string> RunAgainstModel(const TSequence& sequence) {
  // The driver resets both machines as it is built, so nothing of an earlier sequence remains. An
  // empty result means that session and model agreed throughout.
  TDriver driver(Machine(0), Machine(1));
  return driver.Run(sequence);
}

}  // namespace karvel
