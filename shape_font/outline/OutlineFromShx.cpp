/*
 * Turns the shapes of an SHX font into scaled outline glyphs, and separately formats numbers as
 * short decimal text. Each shape is first given a code point, then drawn through one collector
 * into a stroke list reused from shape to shape. Only a drawing without a fault becomes a glyph.
 */
#include "shape_font/outline/OutlineFromShx.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/geometry/StrokeCollector.h"
#include "shape_font/model/ShxFont.h"

namespace ShxFont {

namespace {

constexpr int DefaultCodePage = 1252;

std::optional<char32_t> CodePointOf(const TShxFont& AFont, std::uint16_t ANumber,
                                    const std::optional<Platform::TAnsiCodePage>& ACodePage) {
  if (ANumber == 0) return std::nullopt;
  if (AFont.IsUniFont() || !AFont.IsFont() || !ACodePage) return ANumber;
  std::string Bytes;
  // High byte first: 0x8140 becomes the bytes 81 40, while 0x41 stays a single byte.
  if (ANumber > 0xFF) Bytes += static_cast<char>(ANumber >> 8);
  Bytes += static_cast<char>(ANumber & 0xFF);
  return ACodePage->Character(Bytes);
}

}  // namespace

TOutlineFont OutlineOfShx(const TShxFont& AFont, double AScale, int ACodePage, TFormatDiagnostics& ADiagnostics) {
  TOutlineFont Result;
  Result.Name = AFont.FontName();
  Result.Symbols = !AFont.IsFont();
  std::optional<Platform::TAnsiCodePage> CodePage;
  if (AFont.IsFont() && !AFont.IsUniFont()) CodePage.emplace(ACodePage == 0 ? DefaultCodePage : ACodePage);
  const TGlyphDrawer Drawer(AFont);
  // Each shape's strokes of lines and arcs, dots among them, straight into
  // the font's arena.
  std::vector<TOutlineStroke> Strokes;
  TStrokeCollector Collector(Result, Strokes);
  for (int Index = 0; Index < AFont.Count(); ++Index) {
    const TShxShape& Shape = AFont[Index];
    if (Shape.Number() == 0) continue;  // the information record
    const auto CodePoint = CodePointOf(AFont, Shape.Number(), CodePage);
    // Surrogates are halves of UTF-16 pairs, not characters, so D800..DFFF is refused even where
    // numbers pass through undecoded.
    if (!CodePoint || (*CodePoint >= 0xD800 && *CodePoint <= 0xDFFF)) {
      ADiagnostics.Warning(0, 0, "shape " + std::to_string(Shape.Number()) + " stands for no character; left out");
      continue;
    }
    // The collector was given this vector, whose contents the previous glyph may have taken, so it
    // is emptied before each drawing.
    Strokes.clear();
    const TDrawResult Drawing = Drawer.Draw(Shape, Collector);
    Collector.End();
    if (!Drawing.Fault.empty()) {
      ADiagnostics.Warning(0, 0, Drawing.Fault + "; the shape is left out");
      continue;
    }
    TOutlineGlyph& Glyph = Result.Glyphs.emplace_back();
    Glyph.CodePoint = *CodePoint;
    Glyph.Advance = Drawing.EndPoint.X * AScale;
    Glyph.Strokes = std::move(Strokes);
    // A bulge is a ratio that uniform scaling leaves alone, so only positions are multiplied.
    for (TOutlineStroke& Stroke : Glyph.Strokes)
      for (TOutlineVertex& Vertex : Stroke.Vertices) {
        Vertex.X *= AScale;
        Vertex.Y *= AScale;
      }
  }
  return Result;
}

std::string OutlineNumberText(double AValue) {
  if (!std::isfinite(AValue)) return "0";
  double Rounded = std::round(AValue / OutlineNumberStep) * OutlineNumberStep;
  if (Rounded == 0) Rounded = 0;  // no "-0"
  char Buffer[64];
  const auto [End, Error] = std::to_chars(Buffer, Buffer + sizeof Buffer, Rounded, std::chars_format::fixed, 4);
  // A huge finite value such as 1e100 does not fit the buffer and becomes "0".
  if (Error != std::errc()) return "0";
  std::string Text(Buffer, End);
  while (Text.back() == '0') Text.pop_back();
  // Four fixed decimals guarantee a point, which stops the trimming: "100.0000" becomes "100.",
  // then "100".
  if (Text.back() == '.') Text.pop_back();
  return Text;
}

}  // namespace ShxFont
