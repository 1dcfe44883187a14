// Arbitrary bytes as an SHX file: whatever loads is written out as SHP text
// at both line-length limits, drawn, and exported. Every drawn point must be
// a finite number, the points must stay within a constant times the
// drawing's work, the drawing with arcs kept must have the same strokes as
// the drawing of points and encode again into a definition that ends, and
// the export must hold every shape's text. The round
// trip check must name a problem (besides a 1.0 signature) exactly when the
// font's text does not compile back, with the font's signature, to the
// input bytes.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/ShxFont.h"

namespace {

bool IsFinite(const ShxFont::TGlyphPoint& APoint) { return std::isfinite(APoint.X) && std::isfinite(APoint.Y); }

void CheckDrawing(const ShxFont::TGlyphDrawing& ADrawing) {
  for (const auto& Point : ADrawing.Points)
    if (!IsFinite(Point)) __builtin_trap();
  if (!IsFinite(ADrawing.EndPoint) || !IsFinite(ADrawing.Min) || !IsFinite(ADrawing.Max)) __builtin_trap();
  // A unit of work draws a line (and its stroke's start) or a dot; an arc's
  // ArcWork units at most MaxArcSegments points and its start.
  const std::size_t PointsPerWork = 2 * ShxFont::MaxArcSegments / ShxFont::ArcWork + 1;
  if (ADrawing.Points.size() > PointsPerWork * ADrawing.Work) __builtin_trap();
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes)
    if (Stroke.Count == 0) __builtin_trap();
}

// The drawing with its arcs kept against the drawing of points, and encoded again.
void CheckOutline(const ShxFont::TGlyphDrawer& ADrawer, const ShxFont::TShxShape& AShape,
                  const ShxFont::TGlyphDrawing& APoints) {
  const ShxFont::TGlyphDrawing Drawing = ADrawer.DrawWithArcs(AShape);
  if (Drawing.Fault != APoints.Fault || Drawing.Points.size() != APoints.Points.size()) __builtin_trap();
  if (Drawing.Outline.size() != Drawing.Strokes.size()) __builtin_trap();
  ShxFont::TOutlineGlyph Glyph;
  Glyph.Advance = Drawing.EndPoint.X;
  for (const ShxFont::TOutlineStroke& Stroke : Drawing.Outline) {
    if (Stroke.Vertices.empty()) __builtin_trap();
    Glyph.Strokes.push_back({{Stroke.Vertices.begin(), Stroke.Vertices.end()}});
  }
  const ShxFont::TEncodedShape Encoded = ShxFont::EncodeShape(Glyph, 1, {}, true);
  if (!Encoded.TooLong && (Encoded.Bytes.empty() || Encoded.Bytes.back() != 0)) __builtin_trap();
}

// Traps when the check's verdict and the compiled bytes disagree.
void CheckRoundTrip(const ShxFont::TShxFont& AFont, std::span<const std::uint8_t> AFile) {
  std::vector<ShxFont::TRoundTripProblem> Problems = ShxFont::RoundTripProblems(AFont, AFile);
  std::erase_if(Problems, [](const ShxFont::TRoundTripProblem& AProblem) {
    return !AProblem.Shape && AProblem.Reason.find("version 1.0") != std::string::npos;
  });
  ShxFont::TShxFont Again;
  bool Back = ShxFont::ReadShpText(Again, ShxFont::ShpText(AFont), "fuzz.shp").Ok();
  if (Back) {
    const std::vector<std::uint8_t> Bytes = ShxFont::ShxBytes(Again, AFont.ShapesVersion());
    Back = std::equal(Bytes.begin(), Bytes.end(), AFile.begin(), AFile.end());
  }
  if (Back != Problems.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const std::string Output = "/tmp/quillmark-fuzz-" + std::to_string(::getpid()) + ".shp";
  ShxFont::TShxFont Font;
  try {
    ShxFont::ReadShxBytes(Font, std::span(AData, ASize), "fuzz.shx");
  } catch (const Platform::Exception&) {
    return 0;
  }
  const ShxFont::TGlyphDrawer Drawer(Font);
  for (int Index = 0; Index < Font.Count(); ++Index) {
    ShxFont::GetGlyphDefinition(Font[Index], 8);
    ShxFont::GetGlyphDefinition(Font[Index], 128);
    const ShxFont::TGlyphDrawing Drawing = Drawer.Draw(Index);
    CheckDrawing(Drawing);
    CheckOutline(Drawer, Font[Index], Drawing);
  }
  Font.SetMaxStrLen(static_cast<std::uint8_t>(ShxFont::MinMaxStrLen + ASize % 121));
  CheckRoundTrip(Font, std::span(AData, ASize));
  ShxFont::ExportToShpFile(Font, Output);
  ::unlink(Output.c_str());
  return 0;
}
