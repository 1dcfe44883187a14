#pragma once

// Shape numbers as people write and read them: decimal, or hex after
// "0x"; four upper-case hex digits where the window shows a number; and
// the title a picture of a shape carries, the same from the window's
// export and from the command-line tool.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ShxFont {

class TShxShape;

// The whole of ADigits as a shape number (0 to 65535) in base ABase, or
// nothing: no sign, no blank, no prefix.
std::optional<std::uint16_t> ShapeNumberFromDigits(std::string_view ADigits, int ABase);

// A shape number written in decimal ("65") or in hex after "0x" or "0X"
// ("0x41"), the whole of AText, or nothing.
std::optional<std::uint16_t> ShapeNumberFromText(std::string_view AText);

// "0041": the number as four upper-case hex digits.
std::string HexShapeNumber(std::uint16_t ANumber);

// "65 (0x0041)": the number in decimal and in hex, as messages name a shape.
std::string ShapeNumberInMessage(std::uint16_t ANumber);

// "65 0x0041 A": the number in decimal and in hex, and the name when the shape has one.
std::string ShapeTitle(const TShxShape& AShape);

}  // namespace ShxFont
