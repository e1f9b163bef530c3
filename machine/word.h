#pragma once

#include <array>
#include <cstdint>

namespace karvel {

// One 40-bit IAS word. Data[0] is byte 1, the most significant; bit 7 of it is the sign.
// As a number the word is sign and magnitude (39 bits), so +0 and -0 both exist.
struct TWord {
  std::array<std::uint8_t, 5> Data{};

  friend bool operator==(const TWord&, const TWord&) = default;
};

inline constexpr std::int64_t kMaxMagnitude = (std::int64_t{1} << 39) - 1;

struct THalfCode {
  std::uint8_t Opcode = 0;
  std::uint16_t Address = 0;  // 0..4095
};

std::int64_t WordToInt(const TWord& word);
TWord IntToWord(std::int64_t value);
void ClearWord(TWord& word);
void CopyWord(TWord& destination, const TWord& source);
void AddWord(TWord& word, const TWord& operand);
void SubWord(TWord& word, const TWord& operand);
// The sign of the product goes to high (AC); multiplier (MQ) gets the raw low 40 bits.
// Clears the sign bit of multiplicand, so callers pass a scratch copy.
void MulWords(TWord& multiplier, TWord& multiplicand, TWord& high);
// Writes errorCode (5) only on a zero divisor, leaving every word unchanged.
void DivWords(TWord& dividend, const TWord& divisor, TWord& quotient, std::uint8_t& errorCode);
void ShiftLeft(TWord& word);
void ShiftRight(TWord& word);
void NegateWord(TWord& word);
void AbsWord(TWord& word);
void NegAbsWord(TWord& word);
THalfCode DecodeHalf(const TWord& word, std::uint8_t half);

// The address stores: bits 8..19 (left address) or 28..39 (right address) of target take
// the low 12 bits of ac; every other bit of target stays.
void StoreLeftAddress(TWord& target, const TWord& ac);
void StoreRightAddress(TWord& target, const TWord& ac);

}  // namespace karvel
