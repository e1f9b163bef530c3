#include "cli/program_formats.h"

#include <ostream>

#include "cli/runner.h"
#include "machine/ias.h"
#include "text/cp1251.h"
#include "text/fill_text.h"
#include "text/loader.h"
#include "text/notation.h"
#include "text/result_messages.h"
#include "text/symbolic/normalize.h"
#include "text/symbolic/translate.h"
#include "text/syntax_check.h"

namespace karvel {

namespace {

std::string CourseOpcodeNote(TMemoryImage& memory, bool renumber, TLanguage language) {
  static const TText kOffer{
      "%1 half(s) hold opcode 8, the course's SUB |M(X)|, which this machine numbers 17; "
      "--course-opcodes renumbers them",
      "в %1 полуслов(ах) код 8, SUB |M(X)| курса, у этой машины это 17; "
      "--course-opcodes перенумерует их",
      "%1 meia(s)-palavra(s) com o código 8, SUB |M(X)| do curso, que esta máquina numera 17; "
      "--course-opcodes as renumera"};
  TMemoryImage copy = memory;
  const std::vector<TPosition> changed = RenumberCourseOpcodes(copy);
  if (changed.empty()) return {};
  if (!renumber) return FillText(kOffer(language), {std::to_string(changed.size())});
  memory = copy;
  return RenumberReport(changed, memory, language);
}

}  // namespace

TProgramText ReadProgramText(TProgramFormat format, const std::vector<std::string>& lines,
                             bool courseOpcodes, TLanguage language) {
  TProgramText text;
  switch (format) {
    case TProgramFormat::Notation: text.Notation = lines; break;
    case TProgramFormat::Symbolic: {
      TSymbolicProgram program = TranslateSymbolic(lines);
      text.Ok = program.Correct();
      text.Report = SymbolicReport(program, language);
      if (text.Ok) text.Exported = ExportedNotation(program, lines);
      text.Notation = std::move(program.Notation);
      text.Memory = program.Memory;
      break;
    }
    case TProgramFormat::Map: {
      TMemoryMap map = ReadMemoryMap(lines);
      text.Ok = map.Correct();
      text.Report = MapReport(map, language);
      if (!text.Ok) break;
      text.Note = CourseOpcodeNote(map.Memory, courseOpcodes, language);
      text.Notation = MemoryAsNotation(map.Memory);
      text.Memory = map.Memory;
      break;
    }
  }
  return text;
}

namespace {

// The memory a notation text fills, for --export map; nothing after a conversion failure.
std::optional<TMemoryImage> LoadedMemory(const std::vector<std::string>& lines,
                                         const TConsole& console, std::ostream& out,
                                         std::ostream& err) {
  TIAS machine;
  const TLoadOutcome load = LoadProgram(machine, lines);
  if (const auto message = LoadMessage(load, console.Language())) {
    (message->Severity == TSeverity::Information ? out : err)
        << console.Message(message->Text) << '\n';
  }
  if (load.Result == kLoadConversionFailure) return std::nullopt;
  return machine.Memory;
}

}  // namespace

TRunExit RunFormat(const TFormatRequest& request, const std::vector<std::string>& lines,
                   std::ostream& out, std::ostream& err,
                   const std::function<TRunExit(const std::vector<std::string>&)>& execute) {
  const TLanguage language = request.Console.Language();
  // The reports are UTF-8; English has always gone out as it is.
  const auto bytes = [&](const std::string& utf8) {
    return language == TLanguage::English ? utf8 : request.Console.FromUtf8(utf8);
  };
  // A symbolic program is normalized as it is written, its names and comments kept, as the
  // window's Normalize does, and with errors too, as the notation is.
  if (request.Normalize && request.Format == TProgramFormat::Symbolic) {
    for (const std::string& line : NormalizeSymbolic(lines)) out << line << '\n';
    return kExitOk;
  }
  // A faulty notation text exports nothing, as the window's Export refuses it: its faulty
  // lines would go into the map as empty halves.
  if (request.Export && request.Format == TProgramFormat::Notation) {
    if (const TCheckReport report = CheckLines(lines); !report.Correct()) {
      err << request.Console.Message(FormatReport(report, language)) << '\n';
      return kExitSyntaxErrors;
    }
  }
  TProgramText text = ReadProgramText(request.Format, lines, request.CourseOpcodes, language);
  if (request.Check) {
    out << bytes(text.Report) << '\n';
    if (!text.Note.empty()) err << bytes(text.Note) << '\n';
    return text.Ok ? kExitOk : kExitSyntaxErrors;
  }
  if (!text.Ok) {
    err << bytes(text.Report) << '\n';
    return kExitSyntaxErrors;
  }
  if (!text.Note.empty()) err << bytes(text.Note) << '\n';
  if (request.Export == TProgramFormat::Notation) {
    for (const std::string& line : text.Exported ? text.Exported->Lines : text.Notation)
      out << line << '\n';
    if (text.Exported && !text.Exported->Replaced.empty())
      err << request.Console.FromUtf8(ReplacedCommentsText(text.Exported->Replaced, language))
          << '\n';
    return kExitOk;
  }
  if (request.Export == TProgramFormat::Map) {
    if (!text.Memory) text.Memory = LoadedMemory(text.Notation, request.Console, out, err);
    if (!text.Memory) return kExitConversionFailure;
    for (const std::string& line : WriteMemoryMap(*text.Memory)) out << line << '\n';
    return kExitOk;
  }
  if (request.Normalize) {
    for (const std::string& line : text.Notation) out << NormalizeLine(line) << '\n';
    return kExitOk;
  }
  return execute(text.Notation);
}

}  // namespace karvel
