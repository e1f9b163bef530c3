/*
 * Converts between Windows-1251 bytes and UTF-8, and recognises and counts UTF-8 characters. One
 * table of 128 code points serves both directions: indexed by byte it decodes, and sorted by code
 * point it is searched to encode, while values below 0x80 pass through unchanged. The functions
 * that must understand UTF-8 step through the text with DecodeUtf8, which advances the caller's
 * position even on bad input, so their loops always end.
 */
#include "text/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace karvel {
namespace {

// Code points of the bytes 0x80..0xFF. 0x98 has no character in Windows-1251; it keeps
// U+0098 so that every byte survives the trip through UTF-8.
constexpr std::array<char16_t, 128> kUpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

using TReverseEntry = std::pair<char16_t, std::uint8_t>;

// The table above turned round and ordered by code point for the binary search in EncodeUpperHalf:
// index 64, byte 0xC0, becomes the entry {0x0410, 0xC0}.
constexpr std::array<TReverseEntry, 128> kReverse = [] {
  std::array<TReverseEntry, 128> t{};
  for (std::size_t k = 0; k < t.size(); ++k) {
    t[k] = {kUpperHalf[k], static_cast<std::uint8_t>(0x80 + k)};
  }
  std::sort(t.begin(), t.end());
  return t;
}();

// Writes one to three bytes, enough for code points up to 0xFFFF, and the table holds none higher.
// 0x042F gives 0xC0 | 0x10 and 0x80 | 0x2F, the bytes D0 AF.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Lies above 0x10FFFF, so no decoded character can equal it.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes the code point at text[at] and moves past it. A broken sequence gives kMalformed
// and moves on by one byte; a complete but overlong or surrogate sequence gives one kMalformed.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 1;
  char32_t cp = lead;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07;
  } else if (lead >= 0x80) {
    ++at;
    return kMalformed;
  }
  // A sequence cut off by the end of the text must be caught before the loop below reads its
  // bytes.
  if (at + length > text.size()) {
    ++at;
    return kMalformed;
  }
  for (std::size_t k = 1; k < length; ++k) {
    // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh and may
    // begin a good character.
    if ((byte(at + k) & 0xC0) != 0x80) {
      ++at;
      return kMalformed;
    }
    cp = (cp << 6) | (byte(at + k) & 0x3F);
  }
  // Overlong forms and surrogates are malformed too.
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  // The whole sequence is consumed before the range test: C0 80 decodes to 0, below the 0x80 that
  // two bytes require, and counts as one error.
  at += length;
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kMalformed;
  return cp;
}

std::optional<std::uint8_t> EncodeUpperHalf(char32_t cp) {
  // Must precede the cast, which would cut 0x10410 down to 0x0410 and find a Cyrillic letter.
  if (cp > 0xFFFF) return std::nullopt;
  const auto key = static_cast<char16_t>(cp);
  // The byte 0 makes the probe sort no later than the entry with the same code point, so the
  // search lands on that entry if it exists.
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), TReverseEntry{key, 0});
  if (it == kReverse.end() || it->first != key) return std::nullopt;
  return it->second;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    AppendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kUpperHalf[b - 0x80]});
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8, std::size_t* unmappable) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t missed = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t cp = DecodeUtf8(utf8, at);
    // kMalformed needs no case of its own: it fails this test and EncodeUpperHalf rejects it, so
    // it ends up as a counted "?".
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (const auto b = EncodeUpperHalf(cp)) {
      out += static_cast<char>(*b);
    } else {
      out += '?';
      ++missed;
    }
  }
  if (unmappable) *unmappable = missed;
  return out;
}

std::string Utf8OrCp1251(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t next = at;
    // The decoder works on a copy of the position because it may pass several bytes of an overlong
    // form. Advancing by one instead keeps them all: C0 80 comes out as two Windows-1251
    // characters.
    if (DecodeUtf8(bytes, next) == kMalformed) {
      out += Cp1251ToUtf8(bytes.substr(at, 1));
      ++at;
    } else {
      out.append(bytes.substr(at, next - at));
      at = next;
    }
  }
  return out;
}

// Stops at the first malformed sequence; empty text counts as UTF-8.
bool IsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (DecodeUtf8(bytes, at) == kMalformed) return false;
  }
  return true;
}

// Does not validate: D0 AF counts as one character, and a stray continuation byte as none.
std::size_t Utf8Characters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<std::uint8_t>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace karvel
