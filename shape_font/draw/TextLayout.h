#pragma once

// Text set in a font: each character of a UTF-8 string becomes a shape
// (in a unifont its Unicode code point, in a shape font or shape file its
// byte in the ANSI code page), drawn where the previous one left the pen. A
// line feed starts a new line one font height (Above + Below) lower. The
// control codes of CAD drawings are understood: %%d (degree), %%p
// (plus-minus), %%c (diameter), %%% (percent) and %%nnn (the character
// with that decimal number); %%u and %%o (underline and overline on or
// off) draw nothing here. Horizontal text only. The reading of the codes
// and the shape a character takes are given below for the setters of
// drawings' texts too, so that they are known in one place.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shape_font/draw/GlyphDrawing.h"

namespace ShxFont {

// Work a whole text may take by default, over and above each shape's own limit.
inline constexpr std::size_t MaxTextWork = 4'000'000;

struct TTextLayoutOptions {
  // The height Above is drawn at; the font's own units when absent, not
  // positive, or when the font's Above is 0.
  std::optional<double> Height;
  // Horizontal stretch; 1 when not positive.
  double WidthFactor = 1;
  // Slant in degrees, clockwise from upright, kept within -85..85.
  double ObliqueAngle = 0;
  // Work the whole text may take: each shape's drawing and each point
  // placed. A text that reaches it stops there, with the fault "Text is too
  // long to draw".
  std::size_t MaxWork = MaxTextWork;
};

inline constexpr double MaxObliqueAngle = 85;

// One character of a text as the control codes give it.
struct TTextCharacter {
  // The Unicode character; for %%nnn the number itself.
  char32_t CodePoint = 0;
  // %%nnn: the shape of this number, whatever the font's kind.
  std::optional<std::uint16_t> ShapeNumber;
  // %%d, %%p, %%c: a sign that shape fonts hold by custom at 127, 128 and
  // 129, unifonts at its code point.
  bool Sign = false;
  friend bool operator==(const TTextCharacter&, const TTextCharacter&) = default;
};

// What the text holds at a place: a character, or the code that turns
// underlining (%%u) or overlining (%%o) on or off.
struct TTextItem {
  enum class TKind { Character, Underline, Overline };
  TKind Kind = TKind::Character;
  TTextCharacter Character;
};

// Reads the character or control code of UTF-8 AText at APos and moves
// past it (at least one byte).
TTextItem NextTextItem(std::string_view AText, std::size_t& APos);

// The shape that draws ACharacter in ALookup's font: %%nnn's number, a
// sign's custom number in a shape font (in a unifont its code point, the
// diameter also as U+2300), else CharacterShapeNumber's; null where the
// font has none.
const TShxShape* ShapeOfCharacter(const TShapeLookup& ALookup, const TTextCharacter& ACharacter);

// The drawing of a text; its end point is where the next character would start.
struct TTextDrawing : TStrokeDrawing {
  std::vector<std::string> Faults;   // of the shapes drawn, each once
  std::vector<std::string> Missing;  // characters the font lacks, as UTF-8, each once
  std::size_t Work = 0;              // the work it took, at most the options' MaxWork
};

// The shape number that stands for a character in AFont: its code point in a
// unifont (up to U+FFFF), its byte in the ANSI code page in other fonts;
// nothing for a character the code page lacks or holds in two bytes.
std::optional<std::uint16_t> CharacterShapeNumber(const TShxFont& AFont, char32_t ACodePoint);

// The output units of one font unit up the page with those options:
// Height / Above, or 1 when the height is not used.
double TextScale(const TShxFont& AFont, const TTextLayoutOptions& AOptions);

// Lays out AText in the drawer's font, in output units (after the options), y up.
// Never throws; the work is bounded whatever the font and the text.
TTextDrawing LayOutText(const TGlyphDrawer& ADrawer, std::string_view AText, const TTextLayoutOptions& AOptions = {});

}  // namespace ShxFont
