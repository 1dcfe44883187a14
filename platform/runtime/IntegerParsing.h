#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

// Reads a whole number: optional leading blanks, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X",
// and nothing after them. A decimal value must fit 32 signed bits; a
// hexadecimal one has at most 8 significant digits and is read as a 32-bit
// two's-complement value. Anything else (the empty text too) is no number.
std::optional<std::int32_t> TryStrToInt(std::string_view AText);

// The number in AText, or ADefault when AText holds none.
std::int32_t StrToIntDef(std::string_view AText, std::int32_t ADefault);

}  // namespace Platform
