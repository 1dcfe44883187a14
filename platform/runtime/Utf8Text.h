#pragma once

#include <cstddef>
#include <string_view>

namespace Platform {

// Whether AText is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF. File
// names on Linux are bytes and need not be.
bool IsValidUtf8(std::string_view AText);

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the UTF-8 sequence at APos and moves APos past it. A malformed or
// cut-off sequence, an overlong form, a surrogate or a value past U+10FFFF
// gives U+FFFD for its first byte alone.
char32_t NextCodePoint(std::string_view AText, std::size_t& APos);

}  // namespace Platform
