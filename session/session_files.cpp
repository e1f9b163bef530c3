// The session's program text and its files: New, Open, Save, Normalize, Load configuration, the
// exports and the question whether to save a changed text first.
#include <string>
#include <vector>

#include "session/debug_texts.h"
#include "session/dialog_texts.h"
#include "session/kind_change.h"
#include "session/kind_texts.h"
#include "session/session.h"
#include "session/text_args.h"
#include "session/time_texts.h"
#include "session/window_texts.h"
#include "text/dump_log.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "text/loader.h"
#include "text/memory_map.h"
#include "text/notation.h"
#include "text/symbolic/exported_notation.h"
#include "text/symbolic/normalize.h"
#include "text/symbolic/translate.h"
#include "text/syntax_check.h"

namespace karvel {

void TSession::MayDiscardText(TThen then) {
  then_ = then;
  if (!text_.Modified()) {
    GoOn(then);
    return;
  }
  Ask(TAsked::SaveChanges, TAsk::SaveChanges, std::string(kSaveChangesQuestion(language_)));
}

void TSession::GoOn(TThen then) {
  then_ = TThen::Nothing;
  switch (then) {
    case TThen::Nothing: break;
    case TThen::New:
      text_.Open({}, {});
      Add(TEffectKind::Text);
      Add(TEffectKind::Title);
      breakpoints_.Clear();
      BreakpointsChanged();
      break;
    case TThen::Open:
    case TThen::OpenDump:
      then_ = then;
      Ask(TAsked::OpenName, TAsk::OpenName, {});
      break;
    case TThen::Close: Add(TEffectKind::Close); break;
  }
}

void TSession::SaveText(TThen then) {
  then_ = then;
  // The dialog starts on the text's file and the filter of its kind.
  const TText first = text_.Symbolic() ? kSymbolicFileFilter : kTextFileFilter;
  const TText second = text_.Symbolic() ? kTextFileFilter : kSymbolicFileFilter;
  Ask(TAsked::SaveTextName, TAsk::SaveName, text_.FileName(),
      {std::string(first(language_)), std::string(second(language_))});
}

void TSession::WriteText(const std::string& chosen) {
  const std::string name = SavedTextName(chosen, text_.Symbolic());
  TTextState::TFileLines file = text_.LinesFor(name);
  // Writing "?" for what Windows-1251 cannot hold would lose it without a word.
  if (file.Unmappable > 0) {
    Box(TBoxKind::Warning, Arg(kNotSavedUnmappable(language_), std::to_string(file.Unmappable)));
    return;
  }
  // A state line of the notation is a comment in a symbolic program: a text of the other kind
  // may do something else.
  if (const bool symbolic = IsSymbolicFileName(name); symbolic != text_.Symbolic()) {
    std::string question = KindChangeQuestion({text_.Lines(), file.Lines, symbolic}, language_);
    if (!question.empty()) {
      savingName_ = name;
      Ask(TAsked::KindChange, TAsk::Confirm, std::move(question),
          {std::string(kSaveAnyway(language_)), std::string(kCancelSave(language_))});
      return;
    }
  }
  WriteTextFile(name, std::move(file.Lines));
}

void TSession::WriteTextFile(const std::string& name, std::vector<std::string> lines) {
  if (!Write(name, [&lines](const TFileSeam::TPut& put) { put(JoinLines(lines)); })) return;
  text_.MarkSaved(name, std::move(lines));
  Add(TEffectKind::Title);
  GoOn(then_);
}

void TSession::Normalize() {
  if (text_.Lines().empty()) return;
  if (const std::size_t line = text_.FirstUnmappableLine(); line > 0) {
    Box(TBoxKind::Warning, Arg(kNotNormalizedUnmappable(language_), std::to_string(line)));
    return;
  }
  std::vector<std::string> normalized;
  if (text_.Symbolic()) {
    normalized = NormalizeSymbolic(text_.Lines());
  } else {
    normalized.reserve(text_.Lines().size());
    for (const std::string& line : text_.Lines()) normalized.push_back(NormalizeLine(line));
  }
  if (normalized == text_.Lines()) return;
  text_.SetLines(std::move(normalized));
  Add(TEffectKind::Text, 1);
  Add(TEffectKind::Title);
}

void TSession::Read(const std::string& name, bool load) {
  std::string bytes;
  if (const TIoStatus status = files_.Read(name, bytes); !status.Ok()) {
    Box(TBoxKind::Error, status.Error);
    return;
  }
  const TSymbolicSource source =
      IsSymbolicFileName(name) ? SymbolicSource(bytes) : TSymbolicSource{bytes, 0};
  text_.Open(SplitLines(source.Text), name);
  if (source.ForeignLine > 0) text_.ReadFrom(SplitLines(bytes));
  Add(TEffectKind::Text);
  Add(TEffectKind::Title);
  // Saved, the letters read become the file's for good; the reader is to know which.
  if (source.ForeignLine > 0)
    Box(TBoxKind::Warning,
        FillText(kReadAsCp1251(language_), {name, std::to_string(source.ForeignLine)}));
  if (load) Reloading();
}

bool TSession::Write(const std::string& name, const TFileSeam::TProduce& produce) {
  if (const TIoStatus status = files_.Write(name, produce); !status.Ok()) {
    Box(TBoxKind::Error, status.Error);
    return false;
  }
  return true;
}

std::optional<TExportedNotation> TSession::Exported(bool map) {
  const std::vector<std::string>& lines = text_.Lines();
  if (text_.Symbolic()) {
    TSymbolicProgram program = TranslateSymbolic(lines);
    if (!program.Correct()) {
      ShowPanel(TPanel::CheckReport);
      return std::nullopt;
    }
    if (map) return TExportedNotation{WriteMemoryMap(program.Memory), {}};
    return ExportedNotation(program, lines);
  }
  if (!CheckLines(lines).Correct()) {
    ShowPanel(TPanel::CheckReport);
    return std::nullopt;
  }
  if (!map) {
    // The lines go out as they are, so what Windows-1251 cannot hold would be lost.
    if (const std::size_t line = text_.FirstUnmappableLine(); line > 0) {
      Box(TBoxKind::Warning, Arg(kNotExportedUnmappable(language_), std::to_string(line)));
      return std::nullopt;
    }
    return TExportedNotation{lines, {}};
  }
  // The memory a load would fill, without touching the session's machine.
  TIAS machine;
  const TLoadOutcome load = LoadProgram(machine, lines);
  if (load.Result == kLoadConversionFailure) {
    Tell(LoadMessage(load, language_));
    return std::nullopt;
  }
  return TExportedNotation{WriteMemoryMap(machine.Memory), {}};
}

void TSession::Export(bool map) {
  if (Exported(map))
    Ask(map ? TAsked::ExportMapName : TAsked::ExportNotationName, TAsk::SaveName, {});
}

void TSession::WriteExport(bool map, const std::string& text) {
  const std::optional<TExportedNotation> exported = Exported(map);
  if (!exported) return;
  // A map keeps an extension the runner reads as a map; the notation is a text like Save's.
  std::string name = text;
  if (!map)
    name = ApplyTxtRule(name);
  else if (!IsMapFileName(name))
    name += ".map";
  const std::vector<std::string>& lines = exported->Lines;
  if (!Write(name, [&lines](const TFileSeam::TPut& put) { put(JoinLines(lines)); })) return;
  if (!exported->Replaced.empty())
    Box(TBoxKind::Warning, ReplacedCommentsText(exported->Replaced, language_));
}

}  // namespace karvel
