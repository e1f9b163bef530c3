#include <string>

#include "text/fill_text.h"
#include "text/hex.h"
#include "text/symbolic/translate.h"

namespace karvel {

namespace {

const TText& FaultText(TSymbolicFault fault) {
  static const TText kUnknownLabel{"unknown label '%1'", "неизвестная метка '%1'",
                                   "rótulo desconhecido '%1'"};
  static const TText kLabelTwice{"label '%1' is defined twice, on lines %2 and %3",
                                 "метка '%1' определена дважды, в строках %2 и %3",
                                 "rótulo '%1' definido duas vezes, nas linhas %2 e %3"};
  static const TText kWordTwice{"word %1 is filled by lines %2 and %3",
                                "слово %1 заполняют строки %2 и %3",
                                "a palavra %1 é preenchida pelas linhas %2 e %3"};
  static const TText kAddressBeyond{"address %1 is beyond $3FF", "адрес %1 за пределами $3FF",
                                    "o endereço %1 está além de $3FF"};
  static const TText kAlignBeyond{"alignment '%1' leads beyond $3FF",
                                  "выравнивание '%1' уводит за пределы $3FF",
                                  "o alinhamento '%1' leva além de $3FF"};
  static const TText kValueBeyond{"value '%1' does not fit in 40 bits",
                                  "значение '%1' не помещается в 40 битов",
                                  "o valor '%1' não cabe em 40 bits"};
  static const TText kBadArgument{"bad argument '%1'", "неверный аргумент '%1'",
                                  "argumento inválido '%1'"};
  static const TText kUnknownDirective{"unknown directive '%1'", "неизвестная директива '%1'",
                                       "diretiva desconhecida '%1'"};
  static const TText kNotAnInstruction{"not an instruction: '%1'", "это не команда: '%1'",
                                       "não é uma instrução: '%1'"};
  switch (fault) {
    case TSymbolicFault::UnknownLabel: return kUnknownLabel;
    case TSymbolicFault::LabelTwice: return kLabelTwice;
    case TSymbolicFault::WordTwice: return kWordTwice;
    case TSymbolicFault::AddressBeyond: return kAddressBeyond;
    case TSymbolicFault::AlignBeyond: return kAlignBeyond;
    case TSymbolicFault::ValueBeyond: return kValueBeyond;
    case TSymbolicFault::BadArgument: return kBadArgument;
    case TSymbolicFault::UnknownDirective: return kUnknownDirective;
    case TSymbolicFault::NotAnInstruction: return kNotAnInstruction;
  }
  return kBadArgument;
}

}  // namespace

std::string SymbolicErrorText(const TSymbolicError& error, TLanguage language) {
  static const TText kAt{
      "line %1, column %2: ", "строка %1, столбец %2: ", "linha %1, coluna %2: "};
  const bool atAddress =
      error.Fault == TSymbolicFault::WordTwice || error.Fault == TSymbolicFault::AddressBeyond;
  const std::string line = std::to_string(error.Line);
  return FillText(kAt(language), {line, std::to_string(error.Column)}) +
         FillText(FaultText(error.Fault)(language),
                  {atAddress ? AddressText(error.Address) : error.Text,
                   std::to_string(error.OtherLine), line});
}

std::string ForeignBytesText(std::size_t line, TLanguage language) {
  static const TText kForeign{
      "line %1 is the first with bytes that are not UTF-8, read as Windows-1251 letters",
      "строка %1 - первая с байтами не из UTF-8, прочитанными как буквы Windows-1251",
      "a linha %1 é a primeira com bytes fora do UTF-8, lidos como letras Windows-1251"};
  return FillText(kForeign(language), {std::to_string(line)});
}

std::string SymbolicReport(const TSymbolicProgram& program, TLanguage language) {
  static const TText kCorrect{"The symbolic program is correct", "Символьная программа корректна",
                              "O programa simbólico está correto"};
  static const TText kIncorrect{"The symbolic program is incorrect - %1 error(s)",
                                "Символьная программа некорректна - %1 ошибок",
                                "O programa simbólico está incorreto - %1 erro(s)"};
  if (program.Correct()) return std::string(kCorrect(language));
  std::string report = FillText(kIncorrect(language), {std::to_string(program.Errors.size())});
  for (const TSymbolicError& e : program.Errors) report += "\n" + SymbolicErrorText(e, language);
  return report;
}

}  // namespace karvel
