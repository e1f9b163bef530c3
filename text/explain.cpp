#include "text/explain.h"

#include "machine/opcodes.h"
#include "text/hex.h"
#include "text/language.h"
#include "text/notation.h"
#include "text/symbolic/labelled_text.h"
#include "text/syntax_check.h"
#include "text/trace.h"

namespace karvel {
namespace {

__extension__ typedef unsigned __int128 TWide;  // a product of two 39-bit magnitudes

std::string Hex(const TWord& word) {
  return "$" + WordToHex(word, false);
}

std::string Magnitude(TWide value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

bool Negative(const TWord& word) {
  return (word.Data[0] & kSignBit) != 0;
}

std::uint64_t Abs(const TWord& word) {
  return WordBits(word) & kMaxMagnitude;
}

// The exact product as the machine forms it, before the split into AC and MQ.
std::string ProductText(const TWord& a, const TWord& b) {
  const TWide product = TWide{Abs(a)} * Abs(b);
  return (Negative(a) != Negative(b) ? "-" : "") + Magnitude(product);
}

struct TTexts {
  TText Nothing{"nothing to do", "ничего не делается", "nada a fazer"};
  TText Next{"next ", "далее ", "a seguir "};
  TText Jump{"jump", "переход", "salto"};
  TText IsNegative{" is negative, so no jump", " отрицательно, перехода нет",
                   " é negativo, então não há salto"};
  TText NotNegative{" is not negative, so jump", " не отрицательно, переход",
                    " não é negativo, então há salto"};
  TText Wraps{" (overflow: the magnitude wraps modulo 2^39)",
              " (переполнение: модуль результата взят по модулю 2^39)",
              " (estouro: o valor absoluto é tomado módulo 2^39)"};
  TText HighPart{" takes the sign and the high bits, ", " получает знак и старшие разряды, ",
                 " recebe o sinal e os bits mais altos, "};
  TText LowPart{" the low 40 bits", " — младшие 40 разрядов", " os 40 bits mais baixos"};
  TText Quotient{" (quotient), ", " (частное), ", " (quociente), "};
  TText Remainder{" (remainder)", " (остаток)", " (resto)"};
  TText LeftAddress{"the left address of ", "левый адрес ", "o endereço esquerdo de "};
  TText RightAddress{"the right address of ", "правый адрес ", "o endereço direito de "};
  TText LowBits{" = the low 12 bits of AC = ", " = младшие 12 разрядов AC = ",
                " = os 12 bits mais baixos do AC = "};
  // After HALT nothing is next.
  TText Halt{"the program stops", "программа останавливается", "o programa para"};
  TText Unchanged{"; nothing changes", "; ничего не меняется", "; nada muda"};
  TText Opcode{"opcode ", "код операции ", "código de operação "};
  TText NoInstruction{" is no instruction: ", " не является командой: ", " não é uma instrução: "};
  TText Address{"address ", "адрес ", "endereço "};
  TText Outside{" is outside memory: ", " вне памяти: ", " está fora da memória: "};
  TText ByZero{", division by zero: ", ", деление на ноль: ", ", divisão por zero: "};
};

const TTexts& Texts() {
  static const TTexts texts;
  return texts;
}

// Did a + b or a - b (the operand's sign already applied) leave 39 bits?
bool Wrapped(const TWord& ac, std::int64_t operand) {
  const std::int64_t exact = WordToInt(ac) + operand;
  return exact > kMaxMagnitude || exact < -kMaxMagnitude;
}

}  // namespace

TExplanation Explain(const TStepDetail& d, TLanguage language, const TProgramLabels* labels) {
  const TTexts& t = Texts();
  const auto tr = [language](const TText& text) { return MessageBytes(text, language); };
  const TStepRecord& r = d.Record;
  const std::uint8_t op = r.Opcode;
  const std::string memory = LabelledMemory(labels, op, r.Address);
  const std::string next = tr(t.Next) + LabelledPosition(labels, d.After.Cell, d.After.Half);
  const std::string ac = DecimalText(r.AC), acAfter = DecimalText(d.After.AC);
  const std::string mq = DecimalText(r.MQ), mqAfter = DecimalText(d.After.MQ);
  const std::string m = DecimalText(d.Operand);
  TExplanation e;
  std::string& s = e.Sentence;
  s = LabelledHalf(labels, op, r.Address) + ": ";

  if (r.Failed) {
    if (r.Address >= kMemorySize && !IsJump(op)) {
      s += tr(t.Address) + AddressText(r.Address) + tr(t.Outside) +
           std::string(ErrorName(kAccessViolation));
    } else if (op == kOpDiv) {
      s += memory + " = " + m + tr(t.ByZero) + std::string(ErrorName(kDivisionByZero));
      e.Values = memory + " = " + Hex(d.Operand);
    } else {
      s += tr(t.Opcode) + std::to_string(op) + " ($" + ByteToHex(op) + ")" + tr(t.NoInstruction) +
           std::string(ErrorName(kUnknownCommand));
    }
    s += tr(t.Unchanged);
    return e;
  }

  switch (op) {
    case kOpEmpty: s += tr(t.Nothing) + "; " + next; break;
    case kOpLoad: s += "AC = " + memory + " = " + acAfter; break;
    case kOpLoadNeg: s += "AC = -" + memory + " = -(" + m + ") = " + acAfter; break;
    case kOpLoadAbs: s += "AC = |" + memory + "| = |" + m + "| = " + acAfter; break;
    case kOpLoadNegAbs: s += "AC = -|" + memory + "| = -|" + m + "| = " + acAfter; break;
    case kOpAdd:
      s += "AC = " + ac + " + " + m + " = " + acAfter;
      if (Wrapped(r.AC, WordToInt(d.Operand))) s += tr(t.Wraps);
      break;
    case kOpSub:
      s += "AC = " + ac + " - " + m + " = " + acAfter;
      if (Wrapped(r.AC, -WordToInt(d.Operand))) s += tr(t.Wraps);
      break;
    case kOpAddAbs:
      s += "AC = " + ac + " + |" + m + "| = " + acAfter;
      if (Wrapped(r.AC, static_cast<std::int64_t>(Abs(d.Operand)))) s += tr(t.Wraps);
      break;
    case kOpSubAbs:
      s += "AC = " + ac + " - |" + m + "| = " + acAfter;
      if (Wrapped(r.AC, -static_cast<std::int64_t>(Abs(d.Operand)))) s += tr(t.Wraps);
      break;
    case kOpLoadMQFrom: s += "MQ = " + memory + " = " + mqAfter; break;
    case kOpLoadMQ: s += "AC = MQ = " + acAfter; break;
    case kOpMul:
      s += "MQ * " + memory + " = " + mq + " * " + m + " = " + ProductText(r.MQ, d.Operand) +
           "; AC = " + acAfter + tr(t.HighPart) + "MQ = " + mqAfter + tr(t.LowPart);
      break;
    case kOpDiv:
      s += "AC / " + memory + " = " + ac + " / " + m + ": MQ = " + mqAfter + tr(t.Quotient) +
           "AC = " + acAfter + tr(t.Remainder);
      break;
    case kOpJumpLeft:
    case kOpJumpRight: s += tr(t.Jump) + "; " + next; break;
    case kOpJumpPlusLeft:
    case kOpJumpPlusRight:
      s += "AC = " + ac + (Negative(r.AC) ? tr(t.IsNegative) : tr(t.NotNegative)) + "; " + next;
      break;
    case kOpStorLeftAddr:
    case kOpStorRightAddr:
      s += tr(op == kOpStorLeftAddr ? t.LeftAddress : t.RightAddress) + memory + tr(t.LowBits) +
           LabelledAddress(labels, static_cast<std::uint16_t>(WordBits(r.AC) & 0xFFF));
      break;
    case kOpLsh:
      s += "AC = 2 * " + ac + " = " + acAfter;
      if (Wrapped(r.AC, WordToInt(r.AC))) s += tr(t.Wraps);
      break;
    case kOpRsh: s += "AC = " + ac + " / 2 = " + acAfter; break;
    case kOpStor: s += memory + " = AC = " + ac; break;
    case kOpHalt: s += tr(t.Halt); break;
    default: break;
  }

  // The words in hexadecimal: what was read, then what changed.
  std::string& v = e.Values;
  const auto add = [&v](const std::string& item) { v += (v.empty() ? "" : "; ") + item; };
  const std::uint8_t effect = kOpcodeEffects[op];
  if (ReadsMemory(op)) add(memory + " = " + Hex(d.Operand));
  if (IsJump(op) && op >= kOpJumpPlusLeft) add("AC = " + Hex(r.AC));
  if (effect & kChangesAC) add("AC: " + Hex(r.AC) + " -> " + Hex(d.After.AC));
  if (effect & kChangesMQ) add("MQ: " + Hex(r.MQ) + " -> " + Hex(d.After.MQ));
  if (effect & kChangesMemory) {
    add("AC = " + Hex(r.AC));
    add(memory + ": " + Hex(r.OldValue) + " -> " + Hex(r.NewValue));
  }
  return e;
}

}  // namespace karvel
