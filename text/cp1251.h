#pragma once

#include <string>
#include <string_view>

namespace karvel {

// Windows-1251 <-> UTF-8. Every byte maps to one code point and back (0x98, unassigned,
// maps to U+0098), so decoding and encoding again gives the same bytes.
std::string Cp1251ToUtf8(std::string_view bytes);
// Characters without a Windows-1251 form become "?"; unmappable counts them when given.
std::string Utf8ToCp1251(std::string_view utf8, std::size_t* unmappable = nullptr);

// UTF-8 characters as they are, and every other byte as the Windows-1251 letter it is: a file
// with a stray byte keeps its UTF-8, one written in Windows-1251 reads as it was written, and
// nothing is lost either way.
std::string Utf8OrCp1251(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);
// The characters of UTF-8 text: every byte but the continuation bytes of a sequence.
std::size_t Utf8Characters(std::string_view utf8);

}  // namespace karvel
