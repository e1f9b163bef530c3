#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "machine/history.h"
#include "machine/word.h"

namespace karvel {

// Error codes shared by execution and the syntax check.
enum TErrorCode : std::uint8_t {
  kNoError = 0,
  kInvalidHexFormat = 1,
  kInvalidCommandFormat = 2,
  kUnknownCommand = 3,
  kAccessViolation = 4,
  kDivisionByZero = 5,
};

// How Step or Run ended.
enum class TOutcome : std::uint8_t {
  Executed,     // Step: one instruction ran without error
  Halted,       // the machine is halted (Cell >= 1024); Step on a halted machine does nothing
  Failed,       // a step failed; the error code says why
  HistoryFull,  // the history holds kHistoryLimit records; nothing was executed
  BudgetSpent,  // Run: the step budget ran out while the machine was still running
};

inline constexpr std::uint64_t kNoBudget = std::numeric_limits<std::uint64_t>::max();

struct TStopRules;  // machine/breakpoints.h
struct TStopHit;

class TIAS {
public:
  TIAS() { InitMachine(); }

  void InitMachine();
  void ResetMachine();
  // errorCode is written only on failure (3, 4 or 5), so callers set it to 0 first.
  TOutcome Step(std::uint8_t& errorCode);
  // Steps until halted, failed, history full or budget spent. Does nothing when errorCode
  // is not 0 on entry (returns Failed) or the machine is halted (returns Halted).
  TOutcome Run(std::uint8_t& errorCode, std::uint64_t budget = kNoBudget);
  void Undo();
  // Run that also stops at breakpoints and after stores into watched cells; a stop returns
  // Executed with hit.Reason set. Used through TDebugRun (machine/debug_run.h).
  TOutcome RunToStop(std::uint8_t& errorCode, std::uint64_t budget, const TStopRules& rules,
                     TStopHit& hit);

  bool Halted() const { return Cell >= kMemorySize; }

  std::array<TWord, kMemorySize> Memory{};
  TWord AC;
  TWord MQ;
  THistory History;
  std::uint16_t Cell = 0;
  std::uint8_t Half = 0;

private:
  struct TRegisters;
  TOutcome Execute(TRegisters& reg, std::uint8_t& errorCode);
};

}  // namespace karvel
