#include "grading/case_file.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "machine/history.h"
#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/hex.h"

namespace karvel {
namespace {

// A rejected file: the parser stops at the first fault.
struct TFault {
  toml::source_position At;
  std::string Reason;
};

std::string Say(bool english, std::string_view en, std::string_view ruUtf8) {
  return english ? std::string(en) : Utf8ToCp1251(ruUtf8);
}

// Keys and texts of the file are UTF-8; messages are Windows-1251 like every other message.
std::string Quoted(std::string_view utf8) {
  return "'" + Utf8ToCp1251(utf8) + "'";
}

[[noreturn]] void Fail(const toml::source_region& where, std::string reason) {
  throw TFault{where.begin, std::move(reason)};
}

// Entries in the order of the file (toml++ keeps tables sorted by key), so that the first
// fault reported is the first one a reader meets.
std::vector<std::pair<const toml::key*, const toml::node*>> InFileOrder(const toml::table& table) {
  std::vector<std::pair<const toml::key*, const toml::node*>> entries;
  for (auto&& [key, node] : table) entries.emplace_back(&key, &node);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    const auto& x = a.first->source().begin;
    const auto& y = b.first->source().begin;
    return x.line != y.line ? x.line < y.line : x.column < y.column;
  });
  return entries;
}

bool IsHexDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

class TParser {
public:
  TParser(std::string_view bytes, bool english) : bytes_(bytes), english_(english) {}

  TCaseFile Parse(const toml::table& root) {
    TCaseFile file;
    std::uint64_t steps = kDefaultSteps;
    const toml::array* cases = nullptr;
    for (const auto& [key, node] : InFileOrder(root)) {
      if (key->str() == "title") {
        file.Title = Text(*node, "title");
      } else if (key->str() == "steps") {
        steps = Count(*node, "steps", 1, kMaxSteps);
      } else if (key->str() == "case") {
        cases = node->as_array();
        if (!cases || !cases->is_array_of_tables()) {
          Fail(node->source(), Say(english_, "case must be written as [[case]] tables",
                                   "case записывается таблицами [[case]]"));
        }
      } else {
        Fail(key->source(), Say(english_, "unknown key ", "неизвестный ключ ") +
                                Quoted(key->str()) +
                                Say(english_, " (a case file holds title, steps and [[case]])",
                                    " (в файле тестов бывают title, steps и [[case]])"));
      }
    }
    if (!cases || cases->empty()) {
      Fail(root.source(),
           Say(english_, "the file has no [[case]]", "в файле нет ни одного [[case]]"));
    }
    for (const toml::node& node : *cases) {
      file.Cases.push_back(Case(*node.as_table(), steps, file.Cases.size() + 1));
    }
    return file;
  }

private:
  TCase Case(const toml::table& table, std::uint64_t steps, std::size_t number) {
    TCase c;
    c.Name = (english_ ? "case " : "тест ") + std::to_string(number);
    c.Steps = steps;
    for (const auto& [key, node] : InFileOrder(table)) {
      const std::string_view k = key->str();
      if (k == "name") {
        c.Name = Text(*node, "name");
      } else if (k == "points") {
        c.Points = static_cast<std::uint32_t>(Count(*node, "points", 0, kMaxPoints));
      } else if (k == "steps") {
        c.Steps = Count(*node, "steps", 1, kMaxSteps);
      } else if (k == "set") {
        Set(Table(*node, "set"), c.Set);
      } else if (k == "expect") {
        Expect(Table(*node, "expect"), c.Expect);
      } else {
        Fail(key->source(), Say(english_, "unknown key ", "неизвестный ключ ") + Quoted(k) +
                                Say(english_, " in a case (name, points, steps, set, expect)",
                                    " в тесте (name, points, steps, set, expect)"));
      }
    }
    return c;
  }

  void Set(const toml::table& table, TCaseSet& set) {
    for (const auto& [key, node] : InFileOrder(table)) {
      const std::string_view k = key->str();
      if (k == "AC") {
        set.AC = Register(*node);
      } else if (k == "MQ") {
        set.MQ = Register(*node);
      } else if (k == "position") {
        Position(*node, set);
      } else if (const auto cell = Cell(*key)) {
        set.Cells.push_back(CellValue(*key, *cell, *node, set.Cells));
      } else {
        Fail(key->source(),
             Say(english_, "unknown key ", "неизвестный ключ ") + Quoted(k) +
                 Say(english_, " in set (cells \"$000\" to \"$3FF\", AC, MQ, position)",
                     " в set (ячейки от \"$000\" до \"$3FF\", AC, MQ, position)"));
      }
    }
    SortCells(set.Cells);
  }

  void Expect(const toml::table& table, TCaseExpect& expect) {
    const toml::node* halted = nullptr;
    const toml::node* error = nullptr;
    for (const auto& [key, node] : InFileOrder(table)) {
      const std::string_view k = key->str();
      if (k == "AC") {
        expect.AC = Register(*node);
      } else if (k == "MQ") {
        expect.MQ = Register(*node);
      } else if (k == "halted") {
        const auto value = node->value<bool>();
        if (!node->is_boolean() || !value) {
          Fail(node->source(), Say(english_, "halted must be true or false",
                                   "halted может быть только true или false"));
        }
        if (error) Clash(*node);
        halted = node;
        if (!*value) expect.End = TExpectedEnd::Running;
      } else if (k == "error") {
        if (halted) Clash(*node);
        error = node;
        expect.End = TExpectedEnd::Error;
        expect.Error = ErrorCode(*node);
      } else if (k == "steps_at_most") {
        expect.StepsAtMost = Count(*node, "steps_at_most", 0, kMaxSteps);
      } else if (const auto cell = Cell(*key)) {
        expect.Cells.push_back(CellValue(*key, *cell, *node, expect.Cells));
      } else {
        Fail(key->source(),
             Say(english_, "unknown key ", "неизвестный ключ ") + Quoted(k) +
                 Say(english_,
                     " in expect (cells \"$000\" to \"$3FF\", AC, MQ, halted, error, "
                     "steps_at_most)",
                     " в expect (ячейки от \"$000\" до \"$3FF\", AC, MQ, halted, error, "
                     "steps_at_most)"));
      }
    }
    SortCells(expect.Cells);
  }

  [[noreturn]] void Clash(const toml::node& node) {
    Fail(node.source(), Say(english_, "error and halted cannot both be given",
                            "error и halted нельзя указывать вместе"));
  }

  std::uint8_t ErrorCode(const toml::node& node) {
    static constexpr std::pair<std::string_view, std::uint8_t> kNames[] = {
        {"UNKNOWN_COMMAND", 3}, {"ACCESS_VIOLATION", 4}, {"DIVISION_BY_ZERO", 5}};
    if (const auto text = node.value<std::string_view>(); text && node.is_string()) {
      for (const auto& [name, code] : kNames) {
        if (*text == name) return code;
      }
    }
    Fail(node.source(),
         Say(english_,
             "error must be \"UNKNOWN_COMMAND\", \"ACCESS_VIOLATION\" or \"DIVISION_BY_ZERO\"",
             "error может быть только \"UNKNOWN_COMMAND\", \"ACCESS_VIOLATION\" или "
             "\"DIVISION_BY_ZERO\""));
  }

  void Position(const toml::node& node, TCaseSet& set) {
    const auto text = node.value<std::string_view>();
    if (node.is_string() && text && text->size() == 5 && (*text)[0] == '$' &&
        IsHexDigits(text->substr(1, 3))) {
      const char half = static_cast<char>(std::toupper(static_cast<unsigned char>((*text)[4])));
      const auto cell =
          static_cast<std::uint16_t>(std::stoi(std::string(text->substr(1, 3)), nullptr, 16));
      if ((half == 'L' || half == 'R') && cell <= kMemorySize) {
        set.Cell = cell;
        set.Half = half == 'R';
        return;
      }
    }
    Fail(node.source(),
         Say(english_,
             "position must be \"$\", three hexadecimal digits up to $400 and L or R, as \"$005L\"",
             "position записывается как \"$\", три шестнадцатеричные цифры до $400 и L или R, "
             "например \"$005L\""));
  }

  std::optional<std::uint16_t> Cell(const toml::key& key) {
    const auto cell = ParseCellKey(key.str());
    if (cell && *cell >= kMemorySize) {
      Fail(key.source(), Say(english_, "cell ", "ячейка ") + "$" + Upper(key.str().substr(1)) +
                             Say(english_, " is above $3FF", " за пределами памяти (больше $3FF)"));
    }
    return cell;
  }

  TCellValue CellValue(const toml::key& key, std::uint16_t cell, const toml::node& node,
                       const std::vector<TCellValue>& earlier) {
    for (const TCellValue& e : earlier) {
      if (e.Cell == cell) {
        Fail(key.source(), Say(english_, "cell ", "ячейка ") + "$" + Upper(key.str().substr(1)) +
                               Say(english_, " is given twice", " указана дважды"));
      }
    }
    const TRegisterValue value = Register(node);
    return {cell, value.Value, value.Form};
  }

  static void SortCells(std::vector<TCellValue>& cells) {
    std::sort(cells.begin(), cells.end(),
              [](const TCellValue& a, const TCellValue& b) { return a.Cell < b.Cell; });
  }

  // A signed decimal number, read as sign and magnitude (so "-0" is the negative zero), or "$"
  // and ten hexadecimal digits.
  TRegisterValue Register(const toml::node& node) {
    if (const auto* integer = node.as_integer()) {
      const std::int64_t v = integer->get();
      if (v > kMaxMagnitude || v < -kMaxMagnitude) {
        Fail(node.source(),
             Say(english_, "value ", "значение ") + std::to_string(v) +
                 Say(english_, " is outside the 40-bit word (at most 549755813887 either way)",
                     " не помещается в 40-битное слово (по модулю не больше 549755813887)"));
      }
      TWord word = IntToWord(v);
      if (v == 0 && SourceAt(node.source().begin).starts_with('-')) word.Data[0] = kSignBit;
      return {word, TValueForm::Decimal};
    }
    if (const auto text = node.value<std::string_view>(); node.is_string() && text) {
      if (text->size() == 11 && (*text)[0] == '$' && IsHexDigits(text->substr(1))) {
        TWord word;
        HexToWord(word, Upper(*text));
        return {word, TValueForm::Hex};
      }
    }
    Fail(node.source(),
         Say(english_, "a value must be a whole number or \"$\" and ten hexadecimal digits",
             "значение записывается целым числом или как \"$\" и десять "
             "шестнадцатеричных цифр"));
  }

  std::string Text(const toml::node& node, std::string_view key) {
    if (const auto text = node.value<std::string>(); node.is_string() && text) return *text;
    Fail(node.source(), std::string(key) + Say(english_, " must be a text in quotes",
                                               " записывается строкой в кавычках"));
  }

  const toml::table& Table(const toml::node& node, std::string_view key) {
    if (const auto* table = node.as_table()) return *table;
    Fail(node.source(), std::string(key) + Say(english_, " must be a table, as { AC = 0 }",
                                               " записывается таблицей, например { AC = 0 }"));
  }

  std::uint64_t Count(const toml::node& node, std::string_view key, std::uint64_t low,
                      std::uint64_t high) {
    if (const auto* integer = node.as_integer()) {
      const std::int64_t v = integer->get();
      if (v >= 0 && static_cast<std::uint64_t>(v) >= low && static_cast<std::uint64_t>(v) <= high) {
        return static_cast<std::uint64_t>(v);
      }
    }
    Fail(node.source(),
         std::string(key) +
             Say(english_, " must be a whole number from ", " записывается целым числом от ") +
             std::to_string(low) + Say(english_, " to ", " до ") + std::to_string(high));
  }

  // The rest of the line from a position of the parser, whose columns count characters.
  std::string_view SourceAt(const toml::source_position& at) const {
    std::size_t i = 0;
    for (toml::source_index line = 1; line < at.line && i < bytes_.size(); ++i) {
      if (bytes_[i] == '\n') ++line;
    }
    for (toml::source_index column = 1; column < at.column && i < bytes_.size(); ++column) {
      ++i;
      while (i < bytes_.size() && (static_cast<unsigned char>(bytes_[i]) & 0xC0) == 0x80) ++i;
    }
    return bytes_.substr(std::min(i, bytes_.size()));
  }

  std::string_view bytes_;
  bool english_;
};

std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  return line;
}

TCaseFileParse TooLarge(const std::string& fileName, bool english) {
  TCaseFileParse result;
  result.Error.File = fileName;
  result.Error.Reason = Say(english, "the file is larger than ", "файл больше ") +
                        std::to_string(kMaxCaseFileBytes) + Say(english, " bytes", " байт");
  return result;
}

}  // namespace

std::uint64_t TCaseFile::MaxPoints() const {
  std::uint64_t sum = 0;
  for (const TCase& c : Cases) sum += c.Points;
  return sum;
}

std::string CaseFileErrorText(const TCaseFileError& error) {
  if (error.Line == 0) return error.File + ": " + error.Reason;
  return error.File + ":" + std::to_string(error.Line) + ":" + std::to_string(error.Column) + ": " +
         error.Reason;
}

std::optional<std::uint16_t> ParseCellKey(std::string_view key) {
  if (key.size() != 4 || key[0] != '$' || !IsHexDigits(key.substr(1))) return std::nullopt;
  return static_cast<std::uint16_t>(std::stoi(std::string(key.substr(1)), nullptr, 16));
}

TCaseFileParse ParseCaseFile(std::string_view bytes, const std::string& fileName, bool english) {
  if (bytes.size() > kMaxCaseFileBytes) return TooLarge(fileName, english);
  TCaseFileParse result;
  result.Error.File = fileName;
  try {
    const toml::table root = toml::parse(bytes, fileName);
    result.Cases = TParser(bytes, english).Parse(root);
  } catch (const toml::parse_error& e) {
    result.Error.Line = static_cast<std::uint32_t>(e.source().begin.line);
    result.Error.Column = static_cast<std::uint32_t>(e.source().begin.column);
    result.Error.Reason =
        Say(english, "not valid TOML: ", "ошибка TOML: ") + Utf8ToCp1251(OneLine(e.description()));
  } catch (const TFault& fault) {
    result.Error.Line = static_cast<std::uint32_t>(fault.At.line);
    result.Error.Column = static_cast<std::uint32_t>(fault.At.column);
    result.Error.Reason = fault.Reason;
  }
  return result;
}

TCaseFileParse ReadCaseFile(const std::string& path, bool english) {
  // A huge file is a faulty case file, not an unreadable one.
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error) &&
      std::filesystem::file_size(path, error) > kMaxCaseFileBytes) {
    return TooLarge(path, english);
  }
  std::string bytes;
  if (const TIoStatus status = ReadFileBytes(path, bytes, kMaxCaseFileBytes); !status.Ok()) {
    TCaseFileParse result;
    result.Error.File = path;
    result.Error.Reason = status.Error;
    result.Unreadable = true;
    return result;
  }
  return ParseCaseFile(bytes, path, english);
}

}  // namespace karvel
