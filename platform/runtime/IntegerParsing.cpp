/*
 * Turns text into a 32-bit integer, reporting bad input through an empty optional. After blanks
 * and one sign, the prefix chooses between a hexadecimal and a decimal loop; each stops at the
 * first character that is not a digit, so trailing blanks are refused too.
 */
#include "platform/runtime/IntegerParsing.h"

namespace Platform {

namespace {

int HexValue(char ACh) {
  if (ACh >= '0' && ACh <= '9') return ACh - '0';
  if (ACh >= 'a' && ACh <= 'f') return ACh - 'a' + 10;
  if (ACh >= 'A' && ACh <= 'F') return ACh - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view AText) {
  std::size_t Pos = 0;
  while (Pos < AText.size() && (AText[Pos] == ' ' || AText[Pos] == '\t')) ++Pos;
  bool Negative = false;
  if (Pos < AText.size() && (AText[Pos] == '-' || AText[Pos] == '+')) Negative = AText[Pos++] == '-';

  const std::string_view Rest = AText.substr(Pos);
  std::size_t HexStart = std::string_view::npos;
  if (Rest.starts_with("0x") || Rest.starts_with("0X"))
    HexStart = 2;
  else if (Rest.starts_with("$") || Rest.starts_with("x") || Rest.starts_with("X"))
    HexStart = 1;

  if (HexStart != std::string_view::npos) {
    const std::string_view Digits = Rest.substr(HexStart);
    if (Digits.empty()) return std::nullopt;
    std::uint32_t Value = 0;
    int Significant = 0;
    for (const char Ch : Digits) {
      const int Digit = HexValue(Ch);
      if (Digit < 0) return std::nullopt;
      // Leading zeros are not counted, so "$000000001" is 1. Refusing a ninth significant digit
      // before the shift keeps high bits from being lost.
      if (Value != 0 || Digit != 0) ++Significant;
      if (Significant > 8) return std::nullopt;
      Value = Value << 4 | static_cast<std::uint32_t>(Digit);
    }
    // Unsigned negation wraps by definition: "-$1" becomes 0xFFFFFFFF, which is returned as -1.
    if (Negative) Value = 0u - Value;
    return static_cast<std::int32_t>(Value);
  }

  if (Rest.empty()) return std::nullopt;
  std::int64_t Value = 0;
  for (const char Ch : Rest) {
    if (Ch < '0' || Ch > '9') return std::nullopt;
    Value = Value * 10 + (Ch - '0');
    // One more than INT32_MAX passes here because the sign is applied later: "-2147483648" is
    // accepted, "2147483648" fails the final check. Stopping early also keeps the 64-bit sum from
    // overflowing.
    if (Value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (Negative) Value = -Value;
  if (Value > INT32_MAX || Value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(Value);
}

std::int32_t StrToIntDef(std::string_view AText, std::int32_t ADefault) {
  return TryStrToInt(AText).value_or(ADefault);
}

}  // namespace Platform
