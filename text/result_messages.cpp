#include "text/result_messages.h"

#include "text/bilingual.h"
#include "text/hex.h"
#include "text/messages.h"

namespace karvel {
namespace {

TMessage Failure(const TStepResult& result, bool english) {
  return {TSeverity::Error, RuntimeErrorMessage(result.Error, result.Cell, result.Half, english)};
}

}  // namespace

std::optional<TMessage> LoadMessage(const TLoadOutcome& load, bool english) {
  switch (load.Result) {
    case kLoadComplete: return std::nullopt;
    case kLoadTooLarge: return TMessage{TSeverity::Warning, TooLargeMessage(english)};
    case kLoadConversionFailure: return TMessage{TSeverity::Error, load.Text};
  }
  return std::nullopt;
}

std::optional<TMessage> StepMessage(const TStepResult& result, bool english) {
  switch (result.Outcome) {
    case TOutcome::Failed: return Failure(result, english);
    // The history holds its limit of steps, every one of them this program's.
    case TOutcome::HistoryFull:
      return TMessage{TSeverity::Warning, HistoryFullMessage(kHistoryLimit, english)};
    case TOutcome::Executed:
      // A jump beyond the end of memory ends the program without the message.
      if (result.Cell == kMemorySize)
        return TMessage{TSeverity::Information, SuccessMessage(english)};
      return std::nullopt;
    case TOutcome::Halted:
    case TOutcome::BudgetSpent: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<TMessage> RunMessage(const TStepResult& result, bool english) {
  switch (result.Outcome) {
    case TOutcome::Failed: return Failure(result, english);
    case TOutcome::HistoryFull:
      return TMessage{TSeverity::Warning, HistoryFullMessage(result.Steps, english)};
    // A program that starts halted has run nothing to succeed at.
    case TOutcome::Halted:
      if (result.Steps > 0) return TMessage{TSeverity::Information, SuccessMessage(english)};
      return std::nullopt;
    case TOutcome::Executed:
    case TOutcome::BudgetSpent: return std::nullopt;
  }
  return std::nullopt;
}

std::string StoppedText(const TStepResult& result, bool english) {
  static const TBilingual kBefore("Execution stopped. Steps done: ",
                                  "Выполнение остановлено. Сделано шагов: ");
  static const TBilingual kAt(", current cell ", ", текущая ячейка ");
  return kBefore(english) + std::to_string(result.Steps) + kAt(english) + AddressText(result.Cell) +
         (result.Half == 0 ? ":L" : ":R");
}

std::string HistoryFullStatus(bool english) {
  static const TBilingual kText(
      "The step history is full: undo steps or reload the program to execute more",
      "История шагов заполнена: отмените шаги или перезагрузите программу, чтобы выполнять "
      "дальше");
  return kText(english);
}

}  // namespace karvel
