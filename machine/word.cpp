#include "machine/word.h"

namespace karvel {
namespace {

constexpr std::uint8_t kSignBit = 0x80;

std::uint64_t Magnitude(const TWord& w) {
  return (std::uint64_t{w.Data[0] & 0x7Fu} << 32) | (std::uint64_t{w.Data[1]} << 24) |
         (std::uint64_t{w.Data[2]} << 16) | (std::uint64_t{w.Data[3]} << 8) | w.Data[4];
}

}  // namespace

std::int64_t WordToInt(const TWord& word) {
  const auto magnitude = static_cast<std::int64_t>(Magnitude(word));
  return (word.Data[0] & kSignBit) ? -magnitude : magnitude;
}

TWord IntToWord(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned negation, so that the most negative 64-bit value is safe too.
  std::uint64_t v =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  TWord w;
  for (int k = 4; k >= 1; --k) {
    w.Data[k] = static_cast<std::uint8_t>(v & 0xFF);
    v >>= 8;
  }
  w.Data[0] = static_cast<std::uint8_t>((v & 0x7F) | (negative ? kSignBit : 0));
  return w;
}

void ClearWord(TWord& word) {
  word.Data = {};
}

void CopyWord(TWord& destination, const TWord& source) {
  destination.Data = source.Data;
}

void AddWord(TWord& word, const TWord& operand) {
  word = IntToWord(WordToInt(word) + WordToInt(operand));
}

void SubWord(TWord& word, const TWord& operand) {
  word = IntToWord(WordToInt(word) - WordToInt(operand));
}

void MulWords(TWord& multiplier, TWord& multiplicand, TWord& high) {
  const bool multiplierNegative = multiplier.Data[0] & kSignBit;
  const bool multiplicandNegative = multiplicand.Data[0] & kSignBit;
  multiplier.Data[0] &= static_cast<std::uint8_t>(~kSignBit);
  multiplicand.Data[0] &= static_cast<std::uint8_t>(~kSignBit);

  // Schoolbook product of the two magnitudes, byte by byte, into 80 bits (p[0] most significant).
  std::array<std::uint8_t, 10> p{};
  for (int i = 4; i >= 0; --i) {
    unsigned carry = 0;
    for (int j = 4; j >= 0; --j) {
      const unsigned t = unsigned{multiplicand.Data[i]} * multiplier.Data[j] + p[i + j + 1] + carry;
      p[i + j + 1] = static_cast<std::uint8_t>(t & 0xFF);
      carry = t >> 8;
    }
    p[i] = static_cast<std::uint8_t>(carry);
  }

  for (int k = 0; k < 5; ++k) {
    high.Data[k] = p[k];
    multiplier.Data[k] = p[k + 5];
  }
  if (multiplierNegative != multiplicandNegative) high.Data[0] |= kSignBit;
}

void DivWords(TWord& dividend, const TWord& divisor, TWord& quotient, std::uint8_t& errorCode) {
  const std::int64_t d = WordToInt(divisor);
  if (d == 0) {
    errorCode = 5;
    return;
  }
  const std::int64_t n = WordToInt(dividend);
  quotient = IntToWord(n / d);
  dividend = IntToWord(n % d);
}

void ShiftLeft(TWord& word) {
  word = IntToWord(2 * WordToInt(word));
}

void ShiftRight(TWord& word) {
  word = IntToWord(WordToInt(word) / 2);
}

void NegateWord(TWord& word) {
  word.Data[0] ^= kSignBit;
}

void AbsWord(TWord& word) {
  word.Data[0] &= static_cast<std::uint8_t>(~kSignBit);
}

void NegAbsWord(TWord& word) {
  word.Data[0] |= kSignBit;
}

THalfCode DecodeHalf(const TWord& word, std::uint8_t half) {
  const auto& d = word.Data;
  if (half == 0) {
    return {d[0], static_cast<std::uint16_t>(d[1] * 16 + d[2] / 16)};
  }
  return {static_cast<std::uint8_t>((d[2] % 16) * 16 + d[3] / 16),
          static_cast<std::uint16_t>((d[3] % 16) * 256 + d[4])};
}

void StoreLeftAddress(TWord& target, const TWord& ac) {
  target.Data[1] = static_cast<std::uint8_t>((ac.Data[3] % 16) * 16 + ac.Data[4] / 16);
  target.Data[2] = static_cast<std::uint8_t>((ac.Data[4] % 16) * 16 + target.Data[2] % 16);
}

void StoreRightAddress(TWord& target, const TWord& ac) {
  target.Data[3] = static_cast<std::uint8_t>((target.Data[3] / 16) * 16 + ac.Data[3] % 16);
  target.Data[4] = ac.Data[4];
}

}  // namespace karvel
