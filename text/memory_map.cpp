#include "text/memory_map.h"

#include <cctype>

#include "text/cp1251.h"
#include "text/fill_text.h"
#include "text/hex.h"
#include "text/notation.h"
#include "text/placement.h"

namespace karvel {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

TMemoryMap ReadMemoryMap(const std::vector<std::string>& lines) {
  TMemoryMap map;
  std::array<std::size_t, kMemorySize> givenBy{};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    std::string digits;
    bool bad = false;
    // Editors on Windows start UTF-8 files with a byte order mark.
    const std::string_view body =
        k == 0 && line.starts_with("\xEF\xBB\xBF") ? std::string_view(line).substr(3) : line;
    for (char c : body) {
      if (c == '#') break;
      if (c == ' ' || c == '\t') continue;
      if (HexValue(c) < 0) bad = true;
      digits += c;
    }
    if (digits.empty() && !bad) continue;
    if (bad || digits.size() != 13) {
      map.Errors.push_back({TMapFault::NotAMapLine, k + 1, Utf8OrCp1251(line)});
      continue;
    }
    std::uint32_t address = 0;
    for (std::size_t d = 0; d < 3; ++d) address = address * 16 + HexValue(digits[d]);
    if (address >= kMemorySize) {
      map.Errors.push_back({TMapFault::AddressBeyond, k + 1, Utf8OrCp1251(line), address});
      continue;
    }
    if (givenBy[address] != 0) {
      map.Errors.push_back(
          {TMapFault::WordTwice, k + 1, Utf8OrCp1251(line), address, givenBy[address]});
      continue;
    }
    givenBy[address] = k + 1;
    std::uint64_t bits = 0;
    for (std::size_t d = 3; d < 13; ++d)
      bits = bits * 16 + static_cast<unsigned>(HexValue(digits[d]));
    map.Memory[address] = BitsToWord(bits);
  }
  return map;
}

std::vector<std::string> WriteMemoryMap(const TMemoryImage& memory) {
  std::vector<std::string> lines;
  for (std::uint16_t a = 0; a < kMemorySize; ++a) {
    if (memory[a] == TWord{}) continue;
    const std::string hex = WordToHex(memory[a], false);
    lines.push_back(AddressText(a).substr(1) + " " + hex.substr(0, 2) + " " + hex.substr(2, 3) +
                    " " + hex.substr(5, 2) + " " + hex.substr(7, 3));
  }
  return lines;
}

std::vector<std::string> MemoryAsNotation(const TMemoryImage& memory) {
  std::size_t end = kMemorySize;
  while (end > 0 && memory[end - 1] == TWord{}) --end;
  std::vector<std::string> lines;
  lines.reserve(end);
  for (std::size_t a = 0; a < end; ++a) lines.push_back("$" + WordToHex(memory[a], false));
  return lines;
}

std::string MapErrorText(const TMapError& error, TLanguage language) {
  static const TText kNotAMapLine{"line %1 is not a word of a memory map: '%2'",
                                  "строка %1 — не слово карты памяти: '%2'",
                                  "a linha %1 não é uma palavra de mapa de memória: '%2'"};
  static const TText kBeyond{"line %1: word %2 is beyond $3FF",
                             "строка %1: слово %2 за пределами $3FF",
                             "linha %1: a palavra %2 está além de $3FF"};
  static const TText kTwice{"line %1: word %2 was given on line %3 already",
                            "строка %1: слово %2 уже задано в строке %3",
                            "linha %1: a palavra %2 já foi dada na linha %3"};
  const std::string line = std::to_string(error.Line);
  switch (error.Fault) {
    case TMapFault::NotAMapLine: return FillText(kNotAMapLine(language), {line, error.Text});
    case TMapFault::AddressBeyond:
      return FillText(kBeyond(language),
                      {line, AddressText(static_cast<std::uint16_t>(error.Address))});
    case TMapFault::WordTwice:
      return FillText(kTwice(language),
                      {line, AddressText(static_cast<std::uint16_t>(error.Address)),
                       std::to_string(error.OtherLine)});
  }
  return {};
}

std::string MapReport(const TMemoryMap& map, TLanguage language) {
  static const TText kCorrect{"The memory map is correct", "Карта памяти корректна",
                              "O mapa de memória está correto"};
  static const TText kIncorrect{"The memory map is incorrect - %1 error(s)",
                                "Карта памяти некорректна - %1 ошибок",
                                "O mapa de memória está incorreto - %1 erro(s)"};
  if (map.Correct()) return std::string(kCorrect(language));
  std::string report = FillText(kIncorrect(language), {std::to_string(map.Errors.size())});
  for (const TMapError& e : map.Errors) report += "\n" + MapErrorText(e, language);
  return report;
}

std::vector<TPosition> RenumberCourseOpcodes(TMemoryImage& memory) {
  std::vector<TPosition> changed;
  for (std::uint16_t a = 0; a < kMemorySize; ++a) {
    std::uint64_t bits = WordBits(memory[a]);
    for (std::uint8_t half = 0; half < 2; ++half) {
      const int shift = half == 0 ? 32 : 12;
      if (((bits >> shift) & 0xFF) != kCourseSubAbs) continue;
      bits = (bits & ~(std::uint64_t{0xFF} << shift)) | std::uint64_t{kSubAbs} << shift;
      changed.push_back({a, half});
    }
    memory[a] = BitsToWord(bits);
  }
  return changed;
}

std::string RenumberReport(const std::vector<TPosition>& changed, const TMemoryImage& memory,
                           TLanguage language) {
  static const TText kHeader{
      "Renumbered SUB |M(X)| from the course's opcode 8 to 17 in %1 half(s):",
      "SUB |M(X)| перенумерована с кода 8 курса на 17 в %1 полуслов(ах):",
      "SUB |M(X)| renumerada do código 8 do curso para 17 em %1 meia(s)-palavra(s):"};
  std::string report = FillText(kHeader(language), {std::to_string(changed.size())});
  for (const TPosition& at : changed) {
    report += "\n" + PositionText(at) + " " + HalfToText(memory[at.Cell], at.Half);
  }
  return report;
}

}  // namespace karvel
