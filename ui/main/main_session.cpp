// The main window as a view of its session: the commands it forwards, and the effects of each
// applied in the order the session gave them.
#include <QFile>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>

#include "ui/display/machine_models.h"
#include "ui/editor/program_editor.h"
#include "ui/editor/program_text.h"
#include "ui/main/main_form.h"

namespace karvel {
namespace {

// Texts up to this many lines are handed to the session on every edit (well under a
// millisecond); longer ones once typing pauses for the delay.
constexpr int kPromptLines = 5000;
constexpr int kTitleDelayMs = 150;

}  // namespace

namespace {

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TMessageKind KindOf(TBoxKind kind) {
  switch (kind) {
    case TBoxKind::Information: return TMessageKind::Information;
    case TBoxKind::Warning: return TMessageKind::Warning;
    case TBoxKind::Error: return TMessageKind::Error;
  }
  return TMessageKind::Information;
}

}  // namespace

void TMain_Form::SyncText() {
  if (textSynced_) return;
  TTypedText text = EditorLines(display_.Editor(), session_.Text().Symbolic());
  session_.Perform(TInput::ReplaceText, {static_cast<std::int64_t>(text.FirstUnmappable),
                                         std::move(text.Unicode), std::move(text.Lines)});
  textSynced_ = true;
}

void TMain_Form::TakeText(bool edited) {
  QPlainTextEdit& editor = display_.Editor();
  const std::vector<std::string>& lines = session_.Text().Lines();
  const bool symbolic = session_.Text().Symbolic();
  takingText_ = true;
  if (edited) {
    // One step of the editor's undo, which can take it back.
    ReplaceChangedLines(editor, EditorLines(editor, symbolic).Lines, lines, symbolic);
  } else {
    SetEditorLines(editor, lines, symbolic);
    StartFresh(editor);
  }
  takingText_ = false;
  textSynced_ = true;
}

void TMain_Form::EditorChanged() {
  if (takingText_) return;
  textSynced_ = false;
  if (titleSoon_ == nullptr) {
    titleSoon_ = new QTimer(this);
    titleSoon_->setSingleShot(true);
    titleSoon_->setInterval(kTitleDelayMs);
    connect(titleSoon_, &QTimer::timeout, this, &TMain_Form::UpdateTitle);
  }
  // A short text is handed over at once, so the title's mark follows each key.
  if (display_.Editor().blockCount() <= kPromptLines) {
    UpdateTitle();
  } else {
    titleSoon_->start();
  }
}

void TMain_Form::Forward(TCommand command) {
  // A failed step or run loads the text again, as it stands in the editor.
  SyncText();
  Apply(session_.Perform(command));
}

void TMain_Form::Apply(const TEffects& effects) {
  for (const TOutput& effect : effects.List) {
    switch (effect.Kind) {
      case TEffectKind::ShowMachine: ShowState(effect.Highlight); break;
      case TEffectKind::ClearHighlights: display_.ClearHighlights(); break;
      case TEffectKind::Commands: ShowAvailability(); break;
      case TEffectKind::Marks: BreakpointsChanged(); break;
      case TEffectKind::Loaded: display_.ProgramEditor().MarkLoaded(); break;
      case TEffectKind::Text: TakeText(effect.Number != 0); break;
      case TEffectKind::Title:
        FollowFileName();
        UpdateTitle();
        break;
      case TEffectKind::Box: dialogs_.Message(KindOf(effect.BoxKind), Utf8(effect.Text)); break;
      case TEffectKind::Status:
        if (effect.Text.empty())
          statusBar()->clearMessage();
        else
          statusBar()->showMessage(Utf8(effect.Text));
        break;
      case TEffectKind::SelectCell:
        display_.SelectCell(static_cast<std::uint16_t>(effect.Number));
        break;
      case TEffectKind::RunLook: ShowRunLook(effect.Number != 0); break;
      case TEffectKind::Panel:
        if (effect.Panel == TPanel::Writes) ShowWrites(effect.Number);
        if (effect.Panel == TPanel::CheckReport) ShowCheckReport();
        break;
      case TEffectKind::Print: Print(); break;
      case TEffectKind::OpenDocument: ShowDocument(effect.Text); break;
      case TEffectKind::Close: closing_ = true; break;
      case TEffectKind::Look: ShowLook(); break;
      case TEffectKind::Zoom: ShowZoom(static_cast<int>(effect.Number)); break;
      // Questions come as the effects' last, below.
      case TEffectKind::Ask: break;
    }
  }
  if (effects.Question) Answer(*effects.Question);
}

void TMain_Form::Answer(const TQuestion& question) {
  TArgument answer;
  switch (question.Kind) {
    case TAsk::Confirm: {
      const bool yes = question.Choices.size() == 2
                           ? dialogs_.ConfirmAs(Utf8(question.Text), Utf8(question.Choices[0]),
                                                Utf8(question.Choices[1]))
                           : dialogs_.Confirm(Utf8(question.Text));
      answer.Number = yes ? 0 : 1;
      break;
    }
    case TAsk::SaveChanges:
      answer.Number = static_cast<int>(dialogs_.AskSave(Utf8(question.Text)));
      break;
    case TAsk::Choose: {
      QStringList choices;
      for (const std::string& choice : question.Choices) choices << Utf8(choice);
      answer.Number = dialogs_.Choose(choices);
      break;
    }
    // The file system's names, as the system encodes them.
    case TAsk::OpenName:
      answer.Text = QFile::encodeName(dialogs_.OpenFileName()).toStdString();
      break;
    case TAsk::SaveName: {
      QStringList filters;
      for (const std::string& filter : question.Choices) filters << Utf8(filter);
      const QString name =
          dialogs_.SaveFileName(SaveFolder(), filters, QFile::decodeName(question.Text.c_str()));
      answer.Text = QFile::encodeName(name).toStdString();
      break;
    }
    case TAsk::Acknowledge: dialogs_.Message(KindOf(question.Box), Utf8(question.Text)); break;
  }
  Apply(session_.Perform(TInput::Answer, answer));
}

}  // namespace karvel
