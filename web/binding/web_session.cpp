// The session for the web page: the window's behaviour behind one entry, its effects as plain
// JavaScript values.
#include "web/binding/web_session.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/window_texts.h"
#include "text/cp1251.h"
#include "text/fill_text.h"
#include "text/lines.h"
#include "web/binding/page_texts.h"

namespace karvel {
namespace {

using emscripten::val;

val FileBytes(std::string_view bytes) {
  // A copy, since a view into the heap dies when the heap grows.
  val view(emscripten::typed_memory_view(bytes.size(),
                                         reinterpret_cast<const std::uint8_t*>(bytes.data())));
  return val::global("Uint8Array").new_(view);
}

// The names the page reads the enums by, in their order.
constexpr const char* kEffectNames[] = {"ShowMachine",  "ClearHighlights",
                                        "Commands",     "Marks",
                                        "Text",         "Loaded",
                                        "Title",        "Look",
                                        "Zoom",         "Box",
                                        "Status",       "Ask",
                                        "SelectCell",   "RunLook",
                                        "Panel",        "Print",
                                        "OpenDocument", "Close"};
static_assert(std::size(kEffectNames) == static_cast<std::size_t>(TEffectKind::Close) + 1);
constexpr const char* kBoxNames[] = {"Information", "Warning", "Error"};
constexpr const char* kAskNames[] = {"Confirm",  "SaveChanges", "Choose",
                                     "OpenName", "SaveName",    "Acknowledge"};
static_assert(std::size(kAskNames) == static_cast<std::size_t>(TAsk::Acknowledge) + 1);
constexpr const char* kPanelNames[] = {"None",        "Trace",  "Explain",     "Writes",
                                       "Breakpoints", "Report", "CheckReport", "NextError",
                                       "Help",        "About",  "Tests"};
static_assert(std::size(kPanelNames) == static_cast<std::size_t>(TPanel::Tests) + 1);

val Strings(const std::vector<std::string>& texts) {
  val list = val::array();
  for (const std::string& text : texts) list.call<void>("push", val(text));
  return list;
}

// As the window's editor: a larger file takes seconds to show.
constexpr int kMaxPageFileMb = 16;
// Pieces of a file written are gathered to this size before they leave the heap.
constexpr std::size_t kWriteBatch = std::size_t{1} << 23;

}  // namespace

void TPageFiles::Give(const std::string& name, const std::string& bytes) {
  given_[name] = TGiven{bytes, static_cast<double>(bytes.size())};
}

void TPageFiles::Offer(const std::string& name, double size, val read) {
  given_[name] = TGiven{{}, size, std::move(read)};
}

TIoStatus TPageFiles::Read(const std::string& name, std::string& bytes) {
  const auto it = given_.find(name);
  if (it == given_.end()) return {"Cannot open file \"" + name + "\": No such file or directory"};
  TGiven given = std::move(it->second);
  given_.erase(it);
  if (given.Size > kMaxPageFileMb * 1024 * 1024)
    return {FillText(kTooLargeForEditor(language_), {name, std::to_string(kMaxPageFileMb)})};
  if (given.Reader.isUndefined()) {
    bytes = std::move(given.Bytes);
    return {};
  }
  const val read = given.Reader();
  if (read.isString())
    return {FillText(PageText("NotRead", language_), {name, read.as<std::string>()})};
  bytes.assign(read["length"].as<std::size_t>(), '\0');
  val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<std::uint8_t*>(bytes.data())))
      .call<void>("set", read);
  return {};
}

TIoStatus TPageFiles::Write(const std::string& name, const TProduce& produce) {
  val parts = val::array();
  std::string batch;
  const auto flush = [&] {
    parts.call<void>("push", FileBytes(batch));
    batch.clear();
  };
  try {
    produce([&](std::string_view piece) {
      batch += piece;
      if (batch.size() >= kWriteBatch) flush();
    });
  } catch (const std::bad_alloc&) {
    return {std::string(PageText("NoMemory", language_))};
  }
  if (!batch.empty() || parts["length"].as<int>() == 0) flush();
  val file = val::object();
  file.set("name", val(name));
  file.set("parts", parts);
  written_.call<void>("push", file);
  return {};
}

val TPageFiles::TakeWritten() {
  return std::exchange(written_, val::array());
}

TEffects TWebSession::Run(int command) {
  files_.SetLanguage(session_.Language());
  return session_.Perform(static_cast<TCommand>(command));
}

TEffects TWebSession::Run(int input, double number, const std::string& text) {
  files_.SetLanguage(session_.Language());
  const auto kind = static_cast<TInput>(input);
  TArgument argument(static_cast<std::int64_t>(number), text);
  if (kind == TInput::SetText || kind == TInput::ReplaceText) {
    TTypedText typed = TypedText(text, session_.Text().Symbolic());
    argument.Lines = std::move(typed.Lines);
    argument.Number = static_cast<std::int64_t>(typed.FirstUnmappable);
    argument.Text = std::move(typed.Unicode);
  }
  return session_.Perform(kind, argument);
}

val TWebSession::Text() const {
  const std::vector<std::string>& lines = session_.Text().Lines();
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  // As the window's editor shows it: an empty last line keeps its break.
  if (!lines.empty() && lines.back().empty()) text += '\n';
  return val(ShownLine(text, session_.Text().Symbolic()));
}

val TWebSession::Display() const {
  val display = val::object();
  display.set("ac", val(Cp1251ToUtf8(session_.RegisterText(TRegister::AC))));
  display.set("mq", val(Cp1251ToUtf8(session_.RegisterText(TRegister::MQ))));
  display.set("label", val(Cp1251ToUtf8(session_.CurrentLabel())));
  display.set("code", val(Cp1251ToUtf8(session_.CurrentCode())));
  display.set("command", val(Cp1251ToUtf8(session_.CurrentCommand())));
  display.set("steps", val(session_.Machine().History.Count()));
  val cells = val::array();
  std::string marks(kMemorySize, '\0'), changed(kMemorySize, '\0');
  for (std::uint16_t cell = 0; cell < kMemorySize; ++cell) {
    cells.call<void>("push", val(Cp1251ToUtf8(session_.CellText(cell))));
    marks[cell] = static_cast<char>(session_.CellMarks(cell));
    changed[cell] = session_.Changed(cell);
  }
  display.set("cells", cells);
  display.set("marks", FileBytes(marks));
  display.set("changed", FileBytes(changed));
  return display;
}

val TWebSession::Effects(const TEffects& effects) {
  val list = val::array();
  for (const TOutput& output : effects.List) {
    val item = val::object();
    item.set("kind", val(std::string(kEffectNames[static_cast<int>(output.Kind)])));
    item.set("highlight", val(output.Highlight));
    item.set("box", val(std::string(kBoxNames[static_cast<int>(output.BoxKind)])));
    item.set("panel", val(std::string(kPanelNames[static_cast<int>(output.Panel)])));
    item.set("number", val(output.Number));
    item.set("text", val(output.Text));
    list.call<void>("push", item);
  }
  val result = val::object();
  result.set("list", list);
  if (effects.Question) {
    const TQuestion& asked = *effects.Question;
    val question = val::object();
    question.set("kind", val(std::string(kAskNames[static_cast<int>(asked.Kind)])));
    question.set("text", val(asked.Text));
    question.set("choices", Strings(asked.Choices));
    question.set("box", val(std::string(kBoxNames[static_cast<int>(asked.Box)])));
    result.set("question", question);
  } else {
    result.set("question", val::null());
  }
  result.set("files", files_.TakeWritten());
  return result;
}

namespace {

// The indices of the session's enums by name, so that the page never numbers them itself.
val SessionInputs() {
  static constexpr const char* kNames[] = {
      "Answer",   "Slice",  "Stop",          "SetText",  "ReplaceText", "Cursor", "ChooseCell",
      "GridMenu", "Gutter", "RegistersMenu", "GoToStep", "Speed",       "View",   "Scheme",
      "Language", "Zoom",   "Close",         "OpenFile", "LoadCase"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(TInput::LoadCase) + 1);
  val inputs = val::object();
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    inputs.set(kNames[i], val(static_cast<int>(i)));
  return inputs;
}

}  // namespace
}  // namespace karvel

EMSCRIPTEN_BINDINGS(karvel_session) {
  using namespace karvel;
  emscripten::class_<TWebSession>("Session")
      .constructor<>()
      .function("perform", &TWebSession::Perform)
      .function("input", &TWebSession::Input)
      .function("giveFile", &TWebSession::GiveFile)
      .function("offerFile", &TWebSession::OfferFile)
      .function("running", &TWebSession::Running)
      .function("available", &TWebSession::Available)
      .function("readOnly", &TWebSession::ReadOnly)
      .function("status", &TWebSession::Status)
      .function("text", &TWebSession::Text)
      .function("fileName", &TWebSession::FileName)
      .function("modified", &TWebSession::Modified)
      .function("symbolic", &TWebSession::Symbolic)
      .function("display", &TWebSession::Display);
  emscripten::function("sessionInputs", &SessionInputs);
}
