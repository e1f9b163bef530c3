#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karvel {

enum class TBoxKind : std::uint8_t { Information, Warning, Error };

// What the session asks of the user; the answer comes back as TInput::Answer.
enum class TAsk : std::uint8_t {
  Confirm,      // Yes (0) or No (1); Choices, when given, name the two answers
  SaveChanges,  // Save (0), Discard (1) or Cancel (2)
  Choose,       // one of Choices by index, -1 when dismissed
  OpenName,     // a file to read: the name as the answer's text, empty when cancelled
  // A file to write, the same way. Save's dialog starts on Text, the text's file, with
  // Choices, its file filters, the first one chosen.
  SaveName,
  // A message box of Box with Text: what follows it (the reload after a failed step) waits
  // until it is closed, which any answer says.
  Acknowledge,
};

struct TQuestion {
  TAsk Kind = TAsk::Confirm;
  std::string Text;  // UTF-8; for a file name, the one to start on or empty
  std::vector<std::string> Choices;
  TBoxKind Box = TBoxKind::Information;  // of Acknowledge
};

// The panels and desktop services that a front end owns; the session only says when.
// CheckReport: the box of the syntax report; NextError: the editor goes to the next faulty line.
enum class TPanel : std::uint8_t {
  None,
  Trace,
  Explain,
  Writes,
  Breakpoints,
  Report,
  CheckReport,
  NextError,
  Help,
  About,
  Tests,
};

// One thing for the front end to do, in the order the session did it.
enum class TEffectKind : std::uint8_t {
  ShowMachine,      // registers, current cell, memory, the trace and the code marks (Highlight)
  ClearHighlights,  // before a command: the marks of what the last one changed go
  Commands,         // which commands are available, and whether the editor is read-only
  Marks,            // breakpoints or watched cells changed
  Text,             // the program text was replaced; Number 1: edited (one step of undo)
  Loaded,           // the text was loaded into the machine
  Title,            // the file name or the changed mark changed
  Look,             // language, scheme or value view
  Zoom,
  Box,           // a message box of BoxKind with Text
  Status,        // the status line says Text; empty clears it
  Ask,           // Question is asked
  SelectCell,    // the memory grid selects cell Number
  RunLook,       // Execute turns into Stop (Number 1) or back (0)
  Panel,         // show Panel
  Print,         // print the text, after the question was answered Yes
  OpenDocument,  // hand the file Text to the desktop's viewer
  Close,         // the front end may close
};

struct TOutput {
  TEffectKind Kind = TEffectKind::ShowMachine;
  bool Highlight = false;  // of ShowMachine
  TBoxKind BoxKind = TBoxKind::Information;
  TPanel Panel = TPanel::None;
  std::uint32_t Number = 0;
  std::string Text;  // UTF-8
};

struct TEffects {
  std::vector<TOutput> List;
  std::optional<TQuestion> Question;  // at most one, and the last thing of a call

  bool Has(TEffectKind kind) const {
    for (const TOutput& effect : List)
      if (effect.Kind == kind) return true;
    return false;
  }
  std::vector<const TOutput*> All(TEffectKind kind) const {
    std::vector<const TOutput*> found;
    for (const TOutput& effect : List)
      if (effect.Kind == kind) found.push_back(&effect);
    return found;
  }
};

}  // namespace karvel
