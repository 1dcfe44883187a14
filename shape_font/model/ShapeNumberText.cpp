/*
 * Turns text into shape numbers and shape numbers into text. Both readers end in the same digit
 * check, which rejects bad input with an empty optional, and the message and title texts share one
 * hex form.
 */
#include "shape_font/model/ShapeNumberText.h"

#include <charconv>

#include "platform/runtime/Format.h"
#include "shape_font/model/ShxShape.h"

namespace ShxFont {

std::optional<std::uint16_t> ShapeNumberFromDigits(std::string_view ADigits, int ABase) {
  unsigned Value = 0;
  const char* End = ADigits.data() + ADigits.size();
  const auto [Stop, Error] = std::from_chars(ADigits.data(), End, Value, ABase);
  // Parsing stops quietly at the first foreign character, so "12x" is caught by Stop, while
  // "70000" parses whole and fails only the range test.
  if (ADigits.empty() || Error != std::errc() || Stop != End || Value > UINT16_MAX) return std::nullopt;
  return static_cast<std::uint16_t>(Value);
}

std::optional<std::uint16_t> ShapeNumberFromText(std::string_view AText) {
  // A bare "0x" leaves no digits and gives nothing.
  if (AText.starts_with("0x") || AText.starts_with("0X")) return ShapeNumberFromDigits(AText.substr(2), 16);
  return ShapeNumberFromDigits(AText, 10);
}

std::string HexShapeNumber(std::uint16_t ANumber) { return Platform::Format("%.4x", {ANumber}); }

std::string ShapeNumberInMessage(std::uint16_t ANumber) {
  return std::to_string(ANumber) + " (0x" + HexShapeNumber(ANumber) + ")";
}

std::string ShapeTitle(const TShxShape& AShape) {
  std::string Title = std::to_string(AShape.Number()) + " 0x" + HexShapeNumber(AShape.Number());
  if (!AShape.Name().empty()) Title += " " + AShape.Name();
  return Title;
}

}  // namespace ShxFont
