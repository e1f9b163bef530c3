#include "text/symbolic/translate.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "machine/opcodes.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "text/symbolic/expression.h"
#include "text/symbolic/instruction_form.h"
#include "text/symbolic/notation_writer.h"

namespace karvel {

namespace {

constexpr std::uint32_t kHalves = 2 * kMemorySize;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The line without its comment and outer blanks, and where that part starts.
struct TBody {
  std::string_view Text;
  std::size_t Column = 0;  // from 0
};

TBody Trim(std::string_view line, std::size_t from, std::size_t to) {
  while (from < to && IsBlank(line[from])) ++from;
  while (to > from && IsBlank(line[to - 1])) --to;
  return {line.substr(from, to - from), from};
}

struct TName {
  std::string Written;
  bool IsLabel = false;
  bool Known = false;  // a label placed, a .set evaluated
  TSymbolicValue Value;
  std::size_t Line = 0;
  TBody Expression;  // of a .set
};

enum class TItemKind : std::uint8_t { Instruction, Data };

// A placed half or word whose contents wait for every name to be known.
struct TItem {
  TItemKind Kind = TItemKind::Instruction;
  std::size_t Line = 0;
  std::uint32_t At = 0;  // the half; for data, the word
  TInstructionForm Form;
  TBody Expression;         // of the address or the value
  std::uint32_t Words = 1;  // data: how many words from At take the value
};

class TTranslator {
public:
  explicit TTranslator(const std::vector<std::string>& lines) : lines_(lines) {
    program_.Places.resize(lines.size());
  }

  TSymbolicProgram Run() {
    for (std::size_t k = 0; k < lines_.size(); ++k) ReadLine(k);
    BindPending(pos_);
    EvaluateDeferredSets();
    for (const TItem& item : items_) Encode(item);
    std::stable_sort(program_.Errors.begin(), program_.Errors.end(),
                     [](const TSymbolicError& a, const TSymbolicError& b) {
                       return a.Line < b.Line || (a.Line == b.Line && a.Column < b.Column);
                     });
    for (const auto& [key, name] : names_) {
      program_.Names.push_back(
          {name.Written, name.IsLabel, name.Value.Number, name.Value.Half, name.Line});
    }
    if (program_.Correct()) WriteNotation();
    return std::move(program_);
  }

private:
  void Error(TSymbolicFault fault, std::size_t line, std::size_t column, std::string text,
             std::size_t otherLine = 0, std::uint64_t address = 0) {
    program_.Errors.push_back(
        {fault, line + 1, Characters(line, column) + 1, std::move(text), otherLine, address});
  }

  // A column counts the characters an editor shows before it, not the bytes that hold them.
  std::size_t Characters(std::size_t k, std::size_t column) const {
    const std::string_view line = lines_[k];
    const std::size_t start =
        k == 0 && line.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    if (column <= start) return 0;
    return Utf8Characters(line.substr(start, column - start));
  }

  void ReadLine(std::size_t k) {
    const std::string_view line = lines_[k];
    std::size_t end = line.find_first_of("#;");
    if (end == std::string_view::npos) end = line.size();
    // Editors on Windows start UTF-8 files with a byte order mark.
    const std::size_t start =
        k == 0 && line.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    TBody body = Trim(line, std::min(start, end), end);
    // Labels: "name:" as many as stand before the statement.
    while (true) {
      std::size_t n = 0;
      while (n < body.Text.size() &&
             (std::isalnum(static_cast<unsigned char>(body.Text[n])) || body.Text[n] == '_')) {
        ++n;
      }
      std::size_t colon = n;
      while (colon < body.Text.size() && IsBlank(body.Text[colon])) ++colon;
      if (n == 0 || colon >= body.Text.size() || body.Text[colon] != ':') break;
      const std::string_view name = body.Text.substr(0, n);
      if (!IsSymbolicName(name)) {
        Error(TSymbolicFault::BadArgument, k, body.Column, std::string(name));
      } else {
        DefineLabel(name, k, body.Column);
      }
      body = Trim(line, body.Column + colon + 1, body.Column + body.Text.size());
    }
    if (body.Text.empty()) return;
    if (body.Text[0] == '.') {
      ReadDirective(k, body);
    } else if (body.Text[0] == '$' && body.Text.size() == 11) {
      PlaceData(k, body, 1);  // a data line of the notation
    } else {
      ReadInstruction(k, body);
    }
  }

  void DefineLabel(std::string_view name, std::size_t k, std::size_t column) {
    if (!Define(name, k, column, true)) return;
    pending_.push_back(NameKey(name));
  }

  // False when the name was already defined, which is reported.
  bool Define(std::string_view name, std::size_t k, std::size_t column, bool isLabel) {
    const std::string key = NameKey(name);
    const auto found = names_.find(key);
    if (found != names_.end()) {
      Error(TSymbolicFault::LabelTwice, k, column, std::string(name), found->second.Line);
      return false;
    }
    TName& entry = names_[key];
    entry.Written = std::string(name);
    entry.IsLabel = isLabel;
    entry.Line = k + 1;
    return true;
  }

  // code: an instruction goes where the labels stand.
  void BindPending(std::uint32_t half, bool code = false) {
    for (const std::string& key : pending_) {
      TName& name = names_[key];
      name.Known = true;
      name.Value = {static_cast<std::int64_t>(half / 2), static_cast<std::uint8_t>(half % 2), code};
    }
    pending_.clear();
  }

  std::optional<TSymbolicValue> Lookup(std::string_view name) const {
    const auto found = names_.find(NameKey(name));
    if (found == names_.end() || !found->second.Known) return std::nullopt;
    return found->second.Value;
  }

  // Evaluates an argument, reporting what keeps it from having a value.
  std::optional<TSymbolicValue> Evaluate(std::size_t k, const TBody& body) {
    const TExpressionResult r =
        EvaluateExpression(body.Text, [this](std::string_view s) { return Lookup(s); });
    switch (r.Fault) {
      case TExpressionFault::None: return r.Value;
      case TExpressionFault::UnknownName:
        Error(TSymbolicFault::UnknownLabel, k, body.Column + r.Column, r.Name);
        break;
      case TExpressionFault::TooLarge:
        Error(TSymbolicFault::ValueBeyond, k, body.Column, std::string(body.Text));
        break;
      case TExpressionFault::Syntax:
        Error(TSymbolicFault::BadArgument, k, body.Column, std::string(body.Text));
        break;
    }
    return std::nullopt;
  }

  void ReadDirective(std::size_t k, const TBody& body) {
    std::size_t n = 1;
    while (n < body.Text.size() && !IsBlank(body.Text[n])) ++n;
    const std::string directive = NameKey(body.Text.substr(0, n));
    const TBody argument = Trim(lines_[k], body.Column + n, body.Column + body.Text.size());
    if (directive == ".org") {
      const auto v = Evaluate(k, argument);
      if (!v) return;
      if (v->Number < 0) {
        Error(TSymbolicFault::BadArgument, k, argument.Column, std::string(argument.Text));
      } else if (v->Number >= kMemorySize) {
        Error(TSymbolicFault::AddressBeyond, k, argument.Column, std::string(argument.Text), 0,
              static_cast<std::uint64_t>(v->Number));
      } else {
        pos_ = static_cast<std::uint32_t>(2 * v->Number);
      }
    } else if (directive == ".align") {
      const auto v = Evaluate(k, argument);
      if (!v) return;
      if (v->Number < 1) {
        Error(TSymbolicFault::BadArgument, k, argument.Column, std::string(argument.Text));
        return;
      }
      const std::int64_t from = pos_ / 2 + pos_ % 2;
      const std::int64_t to = (from + v->Number - 1) / v->Number * v->Number;
      // Beyond the end of the memory there is no address to name, only the alignment asked.
      if (to > kMemorySize) {
        Error(TSymbolicFault::AlignBeyond, k, argument.Column, std::string(argument.Text));
        return;
      }
      pos_ = static_cast<std::uint32_t>(2 * to);
    } else if (directive == ".word") {
      PlaceData(k, argument, 1);
    } else if (directive == ".wfill") {
      const std::size_t comma = argument.Text.find(',');
      if (comma == std::string_view::npos) {
        Error(TSymbolicFault::BadArgument, k, argument.Column, std::string(argument.Text));
        return;
      }
      const TBody count = Trim(lines_[k], argument.Column, argument.Column + comma);
      const TBody value =
          Trim(lines_[k], argument.Column + comma + 1, argument.Column + argument.Text.size());
      const auto v = Evaluate(k, count);
      if (!v) return;
      if (v->Number < 0) {
        Error(TSymbolicFault::BadArgument, k, count.Column, std::string(count.Text));
        return;
      }
      PlaceData(k, value, v->Number);
    } else if (directive == ".set") {
      std::size_t m = 0;
      while (m < argument.Text.size() && !IsBlank(argument.Text[m]) && argument.Text[m] != ',') {
        ++m;
      }
      const std::string_view name = argument.Text.substr(0, m);
      std::size_t rest = m;
      while (rest < argument.Text.size() && IsBlank(argument.Text[rest])) ++rest;
      if (rest < argument.Text.size() && argument.Text[rest] == ',') ++rest;
      const TBody value =
          Trim(lines_[k], argument.Column + rest, argument.Column + argument.Text.size());
      if (!IsSymbolicName(name) || value.Text.empty()) {
        Error(TSymbolicFault::BadArgument, k, argument.Column, std::string(argument.Text));
        return;
      }
      if (!Define(name, k, argument.Column, false)) return;
      TName& entry = names_[NameKey(name)];
      entry.Expression = value;
      // A name used before its label is placed waits for the end of the text.
      const TExpressionResult r =
          EvaluateExpression(value.Text, [this](std::string_view s) { return Lookup(s); });
      if (r.Fault == TExpressionFault::UnknownName) {
        deferred_.push_back(NameKey(name));
      } else if (const auto v2 = Evaluate(k, value)) {
        entry.Known = true;
        entry.Value = *v2;
      }
    } else {
      Error(TSymbolicFault::UnknownDirective, k, body.Column, std::string(body.Text.substr(0, n)));
    }
  }

  void EvaluateDeferredSets() {
    bool progress = true;
    while (progress && !deferred_.empty()) {
      progress = false;
      for (auto it = deferred_.begin(); it != deferred_.end();) {
        TName& name = names_[*it];
        const TExpressionResult r = EvaluateExpression(
            name.Expression.Text, [this](std::string_view s) { return Lookup(s); });
        if (r.Fault == TExpressionFault::UnknownName) {
          ++it;
          continue;
        }
        if (const auto v = Evaluate(name.Line - 1, name.Expression)) {
          name.Known = true;
          name.Value = *v;
        }
        it = deferred_.erase(it);
        progress = true;
      }
    }
    for (const std::string& key : deferred_) {
      const TName& name = names_[key];
      Evaluate(name.Line - 1, name.Expression);  // reports the unknown name
    }
  }

  void PlaceData(std::size_t k, const TBody& value, std::int64_t words) {
    pos_ += pos_ % 2;
    BindPending(pos_);
    if (words > 0) MarkLine(k, TFill::Word, pos_);
    const std::uint32_t first = pos_;
    std::uint32_t placed = 0;
    while (static_cast<std::int64_t>(placed) < words && Claim(k, value.Column, pos_, 2)) {
      ++placed;
      pos_ += 2;
    }
    if (placed > 0) items_.push_back({TItemKind::Data, k, first / 2, {}, value, placed});
  }

  void ReadInstruction(std::size_t k, const TBody& body) {
    const std::optional<TInstructionForm> form = ReadInstructionForm(body.Text);
    if (!form) {
      Error(TSymbolicFault::NotAnInstruction, k, body.Column, std::string(body.Text));
      return;
    }
    BindPending(pos_, true);
    MarkLine(k, TFill::Half, pos_);
    if (!Claim(k, body.Column, pos_, 1)) return;
    const TBody address = Trim(lines_[k], body.Column + form->AddressFrom,
                               body.Column + form->AddressFrom + form->AddressLength);
    items_.push_back({TItemKind::Instruction, k, pos_, *form, address});
    ++pos_;
  }

  void MarkLine(std::size_t k, TFill fill, std::uint32_t half) {
    TLinePlace& place = program_.Places[k];
    if (place.Fill != TFill::None || half >= kHalves) return;
    place.Kind = fill == TFill::Half ? TLineKind::Instruction : TLineKind::Data;
    place.Fill = fill;
    place.At = {static_cast<std::uint16_t>(half / 2),
                static_cast<std::uint8_t>(fill == TFill::Half ? half % 2 : 0)};
  }

  // Takes `count` halves from `half` for line k, or reports why they cannot be had.
  bool Claim(std::size_t k, std::size_t column, std::uint32_t half, std::uint32_t count) {
    if (half + count > kHalves) {
      Error(TSymbolicFault::AddressBeyond, k, column, {}, 0, half / 2);
      return false;
    }
    for (std::uint32_t h = half; h < half + count; ++h) {
      if (owner_[h] != 0) {
        Error(TSymbolicFault::WordTwice, k, column, {}, owner_[h], h / 2);
        return false;
      }
    }
    for (std::uint32_t h = half; h < half + count; ++h) {
      owner_[h] = static_cast<std::uint32_t>(k + 1);
      uses_[h] = count == 2 ? THalfUse::Data : THalfUse::Instruction;
    }
    return true;
  }

  void Encode(const TItem& item) {
    if (item.Kind == TItemKind::Data) {
      const auto v = Evaluate(item.Line, item.Expression);
      if (!v) return;
      const std::int64_t n = v->Number;
      if (n >= (std::int64_t{1} << 40) || n < -kMaxMagnitude) {
        Error(TSymbolicFault::ValueBeyond, item.Line, item.Expression.Column,
              std::string(item.Expression.Text));
        return;
      }
      const TWord word = n >= 0 ? BitsToWord(static_cast<std::uint64_t>(n)) : IntToWord(n);
      for (std::uint32_t w = 0; w < item.Words; ++w) program_.Memory[item.At + w] = word;
      return;
    }
    std::uint16_t address = 0;
    std::uint8_t opcode = item.Form.Opcode;
    if (item.Form.HasAddress) {
      const auto v = Evaluate(item.Line, item.Expression);
      if (!v) return;
      if (v->Number < 0) {
        Error(TSymbolicFault::BadArgument, item.Line, item.Expression.Column,
              std::string(item.Expression.Text));
        return;
      }
      if (v->Number >= kMemorySize) {
        Error(TSymbolicFault::AddressBeyond, item.Line, item.Expression.Column,
              std::string(item.Expression.Text), 0, static_cast<std::uint64_t>(v->Number));
        return;
      }
      address = static_cast<std::uint16_t>(v->Number);
      if (item.Form.HalfFromLabel) opcode = static_cast<std::uint8_t>(opcode + v->Half);
      // The course's "STOR M(label)" at an instruction changes that instruction's address.
      if (opcode == kOpStor && v->Code)
        opcode = static_cast<std::uint8_t>(kOpStorLeftAddr + v->Half);
    }
    TWord& word = program_.Memory[item.At / 2];
    const std::uint64_t code = std::uint64_t{opcode} << 12 | address;
    const std::uint64_t bits = WordBits(word);
    word = item.At % 2 == 0 ? BitsToWord((bits & 0xFFFFF) | code << 20)
                            : BitsToWord((bits & ~std::uint64_t{0xFFFFF}) | code);
  }

  void WriteNotation() {
    program_.Uses = uses_;
    program_.Notation = SymbolicNotation(program_.Memory, uses_, LabelNotes(program_));
  }

  const std::vector<std::string>& lines_;
  TSymbolicProgram program_;
  std::map<std::string, TName> names_;
  std::vector<std::string> pending_;   // labels waiting for the next placed half or word
  std::vector<std::string> deferred_;  // .set names waiting for labels further down
  std::vector<TItem> items_;
  std::array<std::uint32_t, kHalves> owner_{};  // the line (from 1) that fills each half
  THalfUses uses_{};
  std::uint32_t pos_ = 0;  // the next half
};

}  // namespace

std::vector<TNoteAt> LabelNotes(const TSymbolicProgram& program) {
  std::vector<TNoteAt> notes;
  for (const TSymbolicName& name : program.Names) {
    if (name.IsLabel)
      notes.push_back(
          {"; " + name.Name + ":", static_cast<std::uint32_t>(2 * name.Value + name.Half)});
  }
  return notes;
}

const TSymbolicName* TSymbolicProgram::FindName(std::string_view name) const {
  const std::string key = NameKey(name);
  for (const TSymbolicName& n : Names) {
    if (NameKey(n.Name) == key) return &n;
  }
  return nullptr;
}

TSymbolicSource SymbolicSource(std::string bytes) {
  if (IsUtf8(bytes)) return {std::move(bytes), 0};
  // No byte of a newline belongs to a UTF-8 sequence, so the lines are those of the bytes.
  const std::vector<std::string> lines = SplitLines(bytes);
  const auto foreign = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return !IsUtf8(line); });
  return {Utf8OrCp1251(bytes), static_cast<std::size_t>(foreign - lines.begin()) + 1};
}

TSymbolicProgram TranslateSymbolic(const std::vector<std::string>& lines) {
  return TTranslator(lines).Run();
}

}  // namespace karvel
