#pragma once

#include <cstddef>
#include <string>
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

namespace Platform {

// AText safe to print in a message on a terminal or in a log: well-formed
// UTF-8 characters other than controls stay as they are; a backslash
// becomes "\\", tab, line feed and carriage return "\t", "\n" and "\r", and
// every other control character and every byte that is not part of a
// UTF-8 character "\xHH". A file name can then neither split a line of
// output nor send escape sequences to a terminal.
std::string PrintableText(std::string_view AText);

}  // namespace Platform
