#include "shape_font/svgfont/SvgFontWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/outline/OutlineFromShx.h"

namespace ShxFont {

namespace {

// Characters XML can hold: not the controls below the space (bar tab, line
// feed and carriage return, which an attribute would turn into spaces),
// the surrogates, U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t ACodePoint) {
  return ACodePoint >= 0x20 && !(ACodePoint >= 0xD800 && ACodePoint <= 0xDFFF) && ACodePoint != 0xFFFE &&
         ACodePoint != 0xFFFF && ACodePoint <= 0x10FFFF;
}

// The character as attribute text: markup characters and those that are
// not plain text as references.
std::string AttributeCharacter(char32_t ACodePoint) {
  switch (ACodePoint) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: break;
  }
  if (ACodePoint >= 0x20 && ACodePoint < 0x7F) return std::string(1, static_cast<char>(ACodePoint));
  char Buffer[16];
  std::snprintf(Buffer, sizeof Buffer, "&#x%X;", static_cast<unsigned>(ACodePoint));
  return Buffer;
}

// A text as attribute text: markup characters as references, a character
// XML cannot hold as a space, and a byte that is not part of a UTF-8
// character as U+FFFD, so that the document stays well-formed UTF-8.
std::string AttributeText(std::string_view AText) {
  std::string Out;
  for (std::size_t Pos = 0; Pos < AText.size();) {
    const char32_t CodePoint = Platform::NextCodePoint(AText, Pos);
    switch (CodePoint) {
      case U'&': Out += "&amp;"; break;
      case U'<': Out += "&lt;"; break;
      case U'"': Out += "&quot;"; break;
      default:
        if (IsXmlCharacter(CodePoint)) Platform::AppendUtf8(Out, CodePoint);
        else Out += ' ';
    }
  }
  return Out;
}

std::string GlyphName(char32_t ACodePoint) {
  char Buffer[16];
  std::snprintf(Buffer, sizeof Buffer, ACodePoint > 0xFFFF ? "u%X" : "uni%04X", static_cast<unsigned>(ACodePoint));
  return Buffer;
}

std::string PathData(const TOutlineGlyph& AGlyph) {
  std::string Data;
  const auto N = [](double AValue) { return OutlineNumberText(AValue); };
  for (const TOutlineStroke& Stroke : AGlyph.Strokes) {
    if (Stroke.Vertices.size() < 2) continue;
    if (!Data.empty()) Data += ' ';
    Data += "M" + N(Stroke.Vertices[0].X) + " " + N(Stroke.Vertices[0].Y);
    for (std::size_t Index = 1; Index < Stroke.Vertices.size(); ++Index) {
      const TOutlineVertex& From = Stroke.Vertices[Index - 1];
      const TOutlineVertex& To = Stroke.Vertices[Index];
      const double Chord = std::hypot(To.X - From.X, To.Y - From.Y);
      if (To.Bulge == 0 || Chord == 0) {
        Data += " L" + N(To.X) + " " + N(To.Y);
        continue;
      }
      // The bulge's arc: included angle 4 atan(bulge), counter-clockwise
      // (in font space, y up: the positive angle direction) for a positive one.
      const double Angle = 4 * std::atan(std::abs(To.Bulge));
      const double Radius = Chord / (2 * std::sin(Angle / 2));
      const bool Large = Angle > std::numbers::pi;
      const bool Sweep = To.Bulge > 0;
      Data += " A" + N(Radius) + " " + N(Radius) + " 0 " + (Large ? "1 " : "0 ") + (Sweep ? "1 " : "0 ") + N(To.X) +
              " " + N(To.Y);
    }
  }
  return Data;
}

}  // namespace

std::string SvgFontText(const TOutlineFont& AFont, const TSvgFontMetrics& AMetrics) {
  std::vector<const TOutlineGlyph*> Glyphs;
  for (const TOutlineGlyph& Glyph : AFont.Glyphs)
    if (IsXmlCharacter(Glyph.CodePoint)) Glyphs.push_back(&Glyph);
  std::stable_sort(Glyphs.begin(), Glyphs.end(),
                   [](const TOutlineGlyph* A, const TOutlineGlyph* B) { return A->CodePoint < B->CodePoint; });
  // The font's own advance: that of its space, else of its first glyph.
  double FontAdvance = Glyphs.empty() ? AMetrics.Above : Glyphs.front()->Advance;
  for (const TOutlineGlyph* Glyph : Glyphs)
    if (Glyph->CodePoint == 0x20) FontAdvance = Glyph->Advance;

  const auto N = [](double AValue) { return OutlineNumberText(AValue); };
  const std::string Name = AttributeText(AFont.Name);
  std::string Out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n"
      "<metadata>Converted by Quillmark</metadata>\n"
      "<defs>\n";
  Out += "<font id=\"" + (Name.empty() ? std::string("font") : Name) + "\" horiz-adv-x=\"" + N(FontAdvance) + "\">\n";
  Out += "<font-face font-family=\"" + Name + "\" units-per-em=\"" + N(AMetrics.Above + AMetrics.Below) +
         "\" ascent=\"" + N(AMetrics.Above) + "\" descent=\"" + N(-AMetrics.Below) + "\" cap-height=\"" +
         N(AMetrics.Above) + "\"/>\n";
  Out += "<missing-glyph horiz-adv-x=\"" + N(FontAdvance) + "\"/>\n";
  for (const TOutlineGlyph* Glyph : Glyphs) {
    Out += "<glyph unicode=\"" + AttributeCharacter(Glyph->CodePoint) + "\" glyph-name=\"" +
           GlyphName(Glyph->CodePoint) + "\" horiz-adv-x=\"" + N(Glyph->Advance) + "\"";
    const std::string Data = PathData(*Glyph);
    if (!Data.empty()) Out += " d=\"" + Data + "\" fill=\"none\"";
    Out += "/>\n";
  }
  Out += "</font>\n</defs>\n</svg>\n";
  return Out;
}

}  // namespace ShxFont
