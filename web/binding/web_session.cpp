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

#include "text/cp1251.h"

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

}  // namespace

TIoStatus TPageFiles::Read(const std::string& name, std::string& bytes) {
  const auto it = given_.find(name);
  if (it == given_.end()) return {"Cannot open file \"" + name + "\": No such file or directory"};
  bytes = std::move(it->second);
  given_.erase(it);
  return {};
}

TIoStatus TPageFiles::Write(const std::string& name, const TProduce& produce) {
  std::string bytes;
  produce([&bytes](std::string_view piece) { bytes += piece; });
  written_.emplace_back(name, std::move(bytes));
  return {};
}

TEffects TWebSession::Run(int input, double number, const std::string& text) {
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
  val files = val::array();
  for (const auto& [name, bytes] : files_.TakeWritten()) {
    val file = val::object();
    file.set("name", val(name));
    file.set("bytes", FileBytes(bytes));
    files.call<void>("push", file);
  }
  result.set("files", files);
  return result;
}

namespace {

// The indices of the session's enums by name, so that the page never numbers them itself.
val SessionInputs() {
  static constexpr const char* kNames[] = {
      "Answer",     "Slice",    "Stop",     "SetText",       "ReplaceText", "Cursor",
      "ChooseCell", "GridMenu", "Gutter",   "RegistersMenu", "GoToStep",    "Speed",
      "View",       "Scheme",   "Language", "Zoom",          "Close"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(TInput::Close) + 1);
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
      .function("running", &TWebSession::Running)
      .function("available", &TWebSession::Available)
      .function("readOnly", &TWebSession::ReadOnly)
      .function("status", &TWebSession::Status)
      .function("text", &TWebSession::Text)
      .function("fileName", &TWebSession::FileName)
      .function("modified", &TWebSession::Modified)
      .function("display", &TWebSession::Display);
  emscripten::function("sessionInputs", &SessionInputs);
}
