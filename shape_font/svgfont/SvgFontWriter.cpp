#include "shape_font/svgfont/SvgFontWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/PathSink.h"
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

// The controls XML holds: an attribute keeps them only as references.
bool IsXmlControl(char32_t ACodePoint) { return ACodePoint == 0x9 || ACodePoint == 0xA || ACodePoint == 0xD; }

// The character as attribute text: markup characters and those that are
// not plain text as references (the controls in decimal, "&#10;", as they
// are usually written).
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
  std::snprintf(Buffer, sizeof Buffer, ACodePoint < 0x20 ? "&#%u;" : "&#x%X;", static_cast<unsigned>(ACodePoint));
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

bool IsAsciiLetter(char AChar) { return (AChar >= 'A' && AChar <= 'Z') || (AChar >= 'a' && AChar <= 'z'); }

// The font's name as an XML id (an NCName): its ASCII letters, digits,
// '-', '.' and '_' kept, each run of other characters between them one
// '_' (none at the ends), and "font-"
// before a name that does not start with a letter or '_' ("ISO 3098-2":
// "ISO_3098-2", "3dots": "font-3dots"; no name: "font").
std::string FontId(std::string_view AName) {
  std::string Id;
  bool Replaced = false;  // characters an id cannot hold stand before the next one
  for (const char Char : AName) {
    if (!IsAsciiLetter(Char) && !(Char >= '0' && Char <= '9') && Char != '-' && Char != '.' && Char != '_') {
      Replaced = true;
      continue;
    }
    if (Replaced && !Id.empty() && Id.back() != '_') Id += '_';
    Replaced = false;
    Id += Char;
  }
  if (Id.empty()) return "font";
  if (!IsAsciiLetter(Id.front()) && Id.front() != '_') Id.insert(0, "font-");
  return Id;
}

std::string GlyphName(char32_t ACodePoint) {
  char Buffer[16];
  std::snprintf(Buffer, sizeof Buffer, ACodePoint > 0xFFFF ? "u%X" : "uni%04X", static_cast<unsigned>(ACodePoint));
  return Buffer;
}

// Pen moves as SVG path data: lines as "L", bulge arcs as circular "A",
// curves as "C", and a stroke of its start point alone (a dot) as
// "M x y l0 0", a line that goes nowhere, which renderers draw as a dot
// and the reader reads back as one.
class TPathDataWriter : public TPathSink {
public:
  const std::string& Data() const { return FData; }

  void MoveTo(TPathPoint APoint) override {
    End();
    if (!FData.empty()) FData += ' ';
    FData += "M" + Pair(APoint);
    FAt = APoint;
    FDot = true;
  }
  void LineTo(TPathPoint APoint) override {
    FData += " L" + Pair(APoint);
    Went(APoint);
  }
  void ArcTo(TPathPoint APoint, double ABulge) override {
    const std::optional<TBulgeArc> Arc = ArcOfBulge(FAt, APoint, ABulge);
    if (!Arc) return LineTo(APoint);
    const bool Large = std::abs(Arc->Sweep) > std::numbers::pi;
    // A positive sweep is counter-clockwise in font space (y up): SVG's
    // positive-angle direction, sweep flag 1.
    FData += " A" + N(Arc->Radius) + " " + N(Arc->Radius) + " 0 " + (Large ? "1 " : "0 ") +
             (Arc->Sweep > 0 ? "1 " : "0 ") + Pair(APoint);
    Went(APoint);
  }
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override {
    FData += " C" + Pair(AControl1) + " " + Pair(AControl2) + " " + Pair(APoint);
    Went(APoint);
  }
  void End() override {
    if (FDot) FData += " l0 0";
    FDot = false;
  }

private:
  static std::string N(double AValue) { return OutlineNumberText(AValue); }
  static std::string Pair(TPathPoint APoint) { return N(APoint.X) + " " + N(APoint.Y); }
  void Went(TPathPoint APoint) {
    FAt = APoint;
    FDot = false;
  }

  std::string FData;
  TPathPoint FAt;
  bool FDot = false;  // the stroke is its start point alone so far
};

// The glyph's path data: its strokes, else the path its reader kept.
std::string PathData(const TOutlineGlyph& AGlyph) {
  TPathDataWriter Writer;
  if (AGlyph.Strokes.empty() && AGlyph.Path) AGlyph.Path->Replay(Writer);
  for (const TOutlineStroke& Stroke : AGlyph.Strokes) {
    if (Stroke.Vertices.empty()) continue;
    Writer.MoveTo({Stroke.Vertices[0].X, Stroke.Vertices[0].Y});
    for (std::size_t Index = 1; Index < Stroke.Vertices.size(); ++Index) {
      const TOutlineVertex& To = Stroke.Vertices[Index];
      if (To.Bulge == 0) Writer.LineTo({To.X, To.Y});
      else Writer.ArcTo({To.X, To.Y}, To.Bulge);
    }
    Writer.End();
  }
  Writer.End();
  return Writer.Data();
}

}  // namespace

std::string SvgFontText(const TOutlineFont& AFont, const TSvgFontMetrics& AMetrics) {
  std::vector<const TOutlineGlyph*> Glyphs;
  for (const TOutlineGlyph& Glyph : AFont.Glyphs)
    if (IsXmlCharacter(Glyph.CodePoint) || IsXmlControl(Glyph.CodePoint)) Glyphs.push_back(&Glyph);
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
  Out += "<font id=\"" + FontId(AFont.Name) + "\" horiz-adv-x=\"" + N(FontAdvance) + "\">\n";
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
