#pragma once

// The SHP source text of one shape: a header line "*number,length,name",
// then the definition codes with their operands, broken into lines by a
// running count against the line-length limit. Lines end with CR LF. An end
// code inside a definition is written "0,", with its comma like any other
// value; the final one is "0".

#include <cstdint>
#include <string>
#include <string_view>

namespace ShxFont {

class TShxShape;
class TTextBuffer;

// The text of AShape at the limit AMaxStrLen (clamped to 8..128).
std::string ShapeText(const TShxShape& AShape, std::uint8_t AMaxStrLen);

// The same, recording the index of the last definition byte in the shape
// (GlyphHighIndex), as every formatting of a shape does.
std::string GetGlyphDefinition(TShxShape& AShape, std::uint8_t AMaxStrLen);

// Appends the same text to AOut with ANameText in place of the name, so a
// writer can pass the name already in the file's code page.
void AppendShapeText(TTextBuffer& AOut, const TShxShape& AShape, std::uint8_t AMaxStrLen, std::string_view ANameText);

// The octant byte of codes 10 and 11 as text: "-" for a clockwise arc (bit 7),
// then "0", the start octant (bits 4-6) and the octant count (bits 0-2) as hex digits.
std::string OctantToStr(std::uint8_t B);

}  // namespace ShxFont
