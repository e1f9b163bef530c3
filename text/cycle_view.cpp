/*
 * Describes one recorded step as two lists of register transfers, fetch and execute, filled with
 * the values of that step. The fetch list depends on which half of the word ran and whether it
 * came from the buffer; the execute list depends on the opcode, or holds a single error line if
 * the step failed. Values from before the step come from the record and results from the state
 * after it. A note is added where a stored change to the right instruction makes the buffered copy
 * differ from memory.
 */
#include "text/cycle_view.h"

#include "machine/opcodes.h"
#include "text/hex.h"
#include "text/language.h"
#include "text/notation.h"
#include "text/symbolic/labelled_text.h"
#include "text/syntax_check.h"
#include "text/trace.h"

namespace karvel {
namespace {

std::string Hex(const TWord& word) {
  return "$" + WordToHex(word, false);
}

// A register's value: decimal, and the word in hexadecimal.
std::string Value(const TWord& word) {
  return DecimalText(word) + " (" + Hex(word) + ")";
}

// Twenty bits of one instruction as five digits, with its text.
std::string HalfValue(const TWord& word, std::uint8_t half, const TProgramLabels* labels) {
  // The shift binds tighter than the mask, so the left half is bits 39 to 20 of the number and the
  // right half bits 19 to 0.
  const std::uint64_t bits = WordBits(word) >> (half == 0 ? 20 : 0) & 0xFFFFF;
  std::string digits;
  // Five digits are always written from the top down, so leading zeros stay: 0x0A3FF gives
  // "0A3FF".
  for (int shift = 16; shift >= 0; shift -= 4) {
    digits += HexDigitChar(static_cast<std::uint8_t>(bits >> shift & 0xF));
  }
  return "$" + digits + " (" + LabelledHalf(labels, word, half) + ")";
}

// A word is ten hexadecimal digits, so the text from the sixth digit on is the right instruction,
// opcode and address together.
std::string RightHalfBits(const TWord& word) {
  return WordToHex(word, false).substr(5);
}

// Each text is given in English, Russian and Portuguese. Those ending in a colon or a space are
// fragments that CycleView completes with a value, so their outer spaces and punctuation matter.
struct TTexts {
  TText Fetch{"Fetch", "Выборка", "Busca"};
  TText Execute{"Execute", "Исполнение", "Execução"};
  TText NoTransfer{"AC(0) = 1: no transfer, the next instruction follows",
                   "AC(0) = 1: передачи нет, выполняется следующая команда",
                   "AC(0) = 1: sem salto, segue a próxima instrução"};
  TText Nothing{"no transfer", "передач нет", "sem transferência"};
  TText RightNext{" (the right instruction of that word next)",
                  " (далее правая команда этого слова)",
                  " (a seguir a instrução direita dessa palavra)"};
  TText Halted{"PC <- $400: the machine halts", "PC <- $400: машина останавливается",
               "PC <- $400: a máquina para"};
  TText Failed{"the step fails: ", "шаг завершается ошибкой: ", "o passo falha: "};
  TText ChangedRight{
      "The left instruction changed this word, and this machine runs the right instruction as "
      "it is in memory now: ",
      "Левая команда изменила это слово, и эта машина выполняет правую команду в том виде, в "
      "каком она сейчас в памяти: ",
      "A instrução esquerda mudou esta palavra, e esta máquina executa a instrução direita como "
      "ela está agora na memória: "};
  TText BufferedRight{"; a machine that kept it in IBR at the fetch would run ",
                      "; машина, сохранившая её в IBR при выборке, выполнила бы ",
                      "; uma máquina que a guardasse no IBR na busca executaria "};
  TText StoreIntoSelf{
      "This store changes the right instruction of its own word, which runs next as changed; a "
      "machine that kept it in IBR would run the old one: ",
      "Эта запись меняет правую команду своего же слова, и следующей выполняется изменённая; "
      "машина, сохранившая её в IBR, выполнила бы старую: ",
      "Esta escrita muda a instrução direita da sua própria palavra, que é executada a seguir já "
      "mudada; uma máquina que a guardasse no IBR executaria a antiga: "};
};

// Built on the first call and shared by all later ones.
const TTexts& Texts() {
  static const TTexts texts;
  return texts;
}

}  // namespace

// The Note has two sources, one in the fetch part and one at the end, and stays empty if neither
// applies.
TCycleView CycleView(const TStepDetail& d, TLanguage language, const TProgramLabels* labels) {
  const TTexts& t = Texts();
  const auto tr = [language](const TText& text) { return MessageBytes(text, language); };
  const TStepRecord& r = d.Record;
  const std::uint8_t op = r.Opcode;
  const std::string x = LabelledOperand(labels, op, r.Address);
  const std::string pc = LabelledAddress(labels, r.Cell);
  // The sum is not wrapped to the memory size: after cell $3FF it is $400, not 0.
  const std::string pcNext = LabelledAddress(labels, static_cast<std::uint16_t>(r.Cell + 1));
  TCycleView v;
  v.FetchTitle = tr(t.Fetch);
  v.ExecuteTitle = tr(t.Execute);

  auto& f = v.Fetch;
  // A right instruction taken from IBR needs no memory read, so this list has no MAR <- PC or MBR
  // line.
  if (r.Half == 1 && d.FromBuffer) {
    f.push_back("IR <- IBR(0:7) = $" + ByteToHex(op));
    f.push_back("MAR <- IBR(8:19) = " + x);
    f.push_back("PC <- PC + 1 = " + pcNext);
    // Only the right halves are compared, since a change to the left instruction or its address
    // cannot affect what runs now. InstructionWord supplies what this machine runs and
    // BufferedWord what was kept at the fetch.
    if (RightHalfBits(d.BufferedWord) != RightHalfBits(d.InstructionWord)) {
      v.Note = tr(t.ChangedRight) + LabelledHalf(labels, d.InstructionWord, 1) +
               tr(t.BufferedRight) + LabelledHalf(labels, d.BufferedWord, 1) + ".";
    }
  } else {
    f.push_back("MAR <- PC = " + pc);
    f.push_back("MBR <- M(MAR) = " + Hex(d.InstructionWord));
    // The left half puts its neighbour in IBR and leaves PC alone; PC moves on only with the right
    // half, because one word holds two instructions.
    if (r.Half == 0) {
      f.push_back("IBR <- MBR(20:39) = " + HalfValue(d.InstructionWord, 1, labels));
      f.push_back("IR <- MBR(0:7) = $" + ByteToHex(op));
      f.push_back("MAR <- MBR(8:19) = " + x);
    } else {
      f.push_back("IR <- MBR(20:27) = $" + ByteToHex(op));
      f.push_back("MAR <- MBR(28:39) = " + x);
      f.push_back("PC <- PC + 1 = " + pcNext);
    }
  }

  auto& e = v.Execute;
  if (r.Failed) {
    // The address is tested first, so a division with an operand outside memory reports an access
    // violation and not a division by zero. Jumps are exempt from that test, and whatever remains
    // is reported as an unknown command.
    const TErrorCode error = r.Address >= kMemorySize && !IsJump(op) ? kAccessViolation
                             : op == kOpDiv                          ? kDivisionByZero
                                                                     : kUnknownCommand;
    e.push_back(tr(t.Failed) + std::string(ErrorName(error)));
    // Returning here keeps the results of a step that did not complete out of the list; a note set
    // during the fetch is kept.
    return v;
  }
  // Prepared for every opcode, but used only by those that read an operand from memory.
  const std::string mbr = "MBR <- M(MAR) = " + Value(d.Operand);
  const std::string acAfter = Value(d.After.AC);
  // The braced assignments replace the whole list, which is still empty here, and their order is
  // the order shown.
  switch (op) {
    case kOpEmpty: e.push_back(tr(t.Nothing)); break;
    case kOpLoad: e = {mbr, "AC <- MBR = " + acAfter}; break;
    case kOpLoadNeg: e = {mbr, "AC <- -MBR = " + acAfter}; break;
    case kOpLoadAbs: e = {mbr, "AC <- |MBR| = " + acAfter}; break;
    case kOpLoadNegAbs: e = {mbr, "AC <- -|MBR| = " + acAfter}; break;
    case kOpAdd: e = {mbr, "AC <- AC + MBR = " + acAfter}; break;
    case kOpSub: e = {mbr, "AC <- AC - MBR = " + acAfter}; break;
    case kOpAddAbs: e = {mbr, "AC <- AC + |MBR| = " + acAfter}; break;
    case kOpSubAbs: e = {mbr, "AC <- AC - |MBR| = " + acAfter}; break;
    case kOpLoadMQFrom: e = {mbr, "MQ <- MBR = " + Value(d.After.MQ)}; break;
    case kOpLoadMQ: e = {"AC <- MQ = " + acAfter}; break;
    // The product is spread over both registers, so each half gets its own line after the
    // transfer.
    case kOpMul:
      e = {mbr, "AC, MQ <- MQ * MBR", "AC = " + acAfter, "MQ = " + Value(d.After.MQ)};
      break;
    // The quotient goes to MQ and the remainder stays in AC.
    case kOpDiv:
      e = {mbr, "MQ <- AC / MBR = " + Value(d.After.MQ), "AC <- AC mod MBR = " + acAfter};
      break;
    case kOpJumpLeft: e = {"PC <- MAR = " + x}; break;
    case kOpJumpRight: e = {"PC <- MAR = " + x + tr(t.RightNext)}; break;
    case kOpJumpPlusLeft:
    case kOpJumpPlusRight:
      // The sign bit of AC alone decides, as it stood before the step, so a word of all zeros
      // takes the jump.
      if (r.AC.Data[0] & kSignBit) {
        e = {tr(t.NoTransfer)};
      } else {
        e = {"AC(0) = 0: PC <- MAR = " + x + (op == kOpJumpPlusRight ? tr(t.RightNext) : "")};
      }
      break;
    // Only the low 12 bits of AC are stored: an AC ending in $12345 puts $345 in the address
    // field. The old and new words are shown whole, so the reader can see that the rest is kept.
    case kOpStorLeftAddr:
    case kOpStorRightAddr: {
      const std::string field = op == kOpStorLeftAddr ? "MBR(8:19)" : "MBR(28:39)";
      e = {"MBR <- M(MAR) = " + Hex(r.OldValue),
           field + " <- AC(28:39) = " +
               LabelledAddress(labels, static_cast<std::uint16_t>(WordBits(r.AC) & 0xFFF)),
           "M(MAR) <- MBR = " + Hex(r.NewValue)};
      break;
    }
    case kOpLsh: e = {"AC <- AC * 2 = " + acAfter}; break;
    case kOpRsh: e = {"AC <- AC / 2 = " + acAfter}; break;
    case kOpStor: e = {"MBR <- AC = " + Value(r.AC), "M(MAR) <- MBR"}; break;
    case kOpHalt: e = {tr(t.Halted)}; break;
    // An opcode without a case leaves the execute list empty.
    default: break;
  }
  // A left store into its own word that changes the right instruction about to run.
  if (r.Half == 0 && r.ChangedCell == r.Cell &&
      RightHalfBits(r.OldValue) != RightHalfBits(r.NewValue)) {
    // This cannot overwrite the note from the fetch, which is set only for a right half. The old
    // word is shown because its right instruction is what the buffer would still hold.
    v.Note = tr(t.StoreIntoSelf) + LabelledHalf(labels, r.OldValue, 1) + ".";
  }
  return v;
}

}  // namespace karvel
