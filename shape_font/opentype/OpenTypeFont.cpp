#include "shape_font/opentype/OpenTypeFont.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/runtime/ParallelParts.h"
#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/outline/OutlineBounds.h"
#include "shape_font/outline/OutlineCurves.h"

namespace ShxFont {

namespace {

// A glyph's own strokes and its includes', flattened, found through
// includes at most this deep (as the right edges are).
constexpr int MaxIncludeDepth = TGlyphRightEdges::MaxDepth;
// What one glyph of a TrueType font holds at most.
constexpr std::size_t MaxGlyphPoints = 65535;
constexpr std::size_t MaxGlyphContours = 32767;
constexpr std::size_t MaxGlyphs = 65535;
constexpr double MaxCoordinate = 32767;
// Glyphs a thread takes at least.
constexpr std::size_t GlyphsPerPart = 64;
// The flattened arcs' share of the tolerance (the rest is the fitting's
// and the pen polygon's).
constexpr double FlatteningShare = 0.25;
constexpr double MaxPenShare = 2;
constexpr double MinCurveTolerance = 1e-3;
// The .notdef box: as wide as this share of the capitals are high.
constexpr double NotdefWidthShare = 0.6;
constexpr double NotdefMarginShare = 0.1;

std::string Hex(char32_t AValue, int ADigits) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string Text(static_cast<std::size_t>(ADigits), '0');
  for (int Each = ADigits - 1; Each >= 0; --Each, AValue >>= 4) Text[static_cast<std::size_t>(Each)] = Digits[AValue & 0xF];
  return Text;
}

std::string GlyphName(char32_t ACodePoint) {
  return ACodePoint <= 0xFFFF ? "uni" + Hex(ACodePoint, 4) : "u" + Hex(ACodePoint, ACodePoint <= 0xFFFFF ? 5 : 6);
}

std::string CodePointName(char32_t ACodePoint) { return "U+" + Hex(ACodePoint, ACodePoint <= 0xFFFF ? 4 : 6); }

// Whether a glyph of ACodePoint is the character's in cmap: not a control
// code (a shape file's symbols are numbered from 1) nor what is no
// character at all.
bool IsCharacter(char32_t ACodePoint) {
  const bool Control = ACodePoint < 0x20 || (ACodePoint >= 0x7F && ACodePoint <= 0x9F);
  return !Control && ACodePoint <= 0x10FFFF && !(ACodePoint >= 0xD800 && ACodePoint <= 0xDFFF) &&
         ACodePoint != 0xFFFF && ACodePoint != 0xFFFE;
}

// The glyphs of the source in the output's order, with the strokes each
// draws (its includes' too).
class TGlyphStrokes {
public:
  explicit TGlyphStrokes(const TOutlineFont& AFont) : FFont(AFont) {
    for (std::size_t Index = 0; Index < AFont.Glyphs.size(); ++Index) FIndex.emplace(AFont.Glyphs[Index].CodePoint, Index);
  }

  // The flattened strokes of AGlyph and of the glyphs it includes, at
  // AScale.
  void Collect(const TOutlineGlyph& AGlyph, double AScale, double ATolerance, double AMaxChord,
               std::vector<TPolylinePoints>& AOut) const {
    std::vector<const TOutlineGlyph*> Visiting;
    Collect(AGlyph, AScale, ATolerance, AMaxChord, Visiting, AOut);
  }

  const TOutlineGlyph* Find(char32_t ACodePoint) const {
    const auto Found = FIndex.find(ACodePoint);
    return Found == FIndex.end() ? nullptr : &FFont.Glyphs[Found->second];
  }

private:
  void Collect(const TOutlineGlyph& AGlyph, double AScale, double ATolerance, double AMaxChord,
               std::vector<const TOutlineGlyph*>& AVisiting, std::vector<TPolylinePoints>& AOut) const {
    if (AVisiting.size() > MaxIncludeDepth || std::find(AVisiting.begin(), AVisiting.end(), &AGlyph) != AVisiting.end())
      return;
    AVisiting.push_back(&AGlyph);
    const auto Add = [&](const TOutlineStroke& AStroke) {
      TPolylinePoints Points = FlattenStroke(AStroke, ATolerance / AScale, AMaxChord / AScale);
      for (TPathPoint& Point : Points) Point = {Point.X * AScale, Point.Y * AScale};
      AOut.push_back(std::move(Points));
    };
    if (AGlyph.Strokes.empty() && AGlyph.Path) {
      // Curves kept by the reader and not fitted yet (a font read in the
      // format it goes to): fitted here, in a font of its own.
      TOutlineFont Scratch;
      TOutlineGlyph Copy = AGlyph;
      FitGlyphCurves(Scratch, Copy, ATolerance / AScale);
      for (const TOutlineStroke& Stroke : Copy.Strokes) Add(Stroke);
    }
    for (const TOutlineStroke& Stroke : AGlyph.Strokes) Add(Stroke);
    for (const char32_t Include : AGlyph.Includes)
      if (const TOutlineGlyph* Included = Find(Include))
        Collect(*Included, AScale, ATolerance, AMaxChord, AVisiting, AOut);
    AVisiting.pop_back();
  }

  const TOutlineFont& FFont;
  std::unordered_map<char32_t, std::size_t> FIndex;
};

// AContours on the integer grid: every point rounded once, segments that
// come to nothing dropped. False when a coordinate passes 16 bits.
bool RoundContours(std::vector<TGlyphContour>& AContours) {
  const auto Round = [](TPathPoint& APoint) {
    APoint = {std::round(APoint.X), std::round(APoint.Y)};
    return std::fabs(APoint.X) <= MaxCoordinate && std::fabs(APoint.Y) <= MaxCoordinate;
  };
  bool Fits = true;
  for (TGlyphContour& Contour : AContours) {
    Fits = Round(Contour.Start) && Fits;
    TPathPoint At = Contour.Start;
    std::vector<TContourSegment> Kept;
    Kept.reserve(Contour.Segments.size());
    for (TContourSegment Segment : Contour.Segments) {
      Fits = Round(Segment.To) && Fits;
      if (Segment.Kind != TContourSegment::TKind::Line) Fits = Round(Segment.Control1) && Fits;
      if (Segment.Kind == TContourSegment::TKind::Cubic) Fits = Round(Segment.Control2) && Fits;
      const bool Nothing = Segment.To == At && (Segment.Kind == TContourSegment::TKind::Line ||
                                                (Segment.Control1 == At && (Segment.Kind != TContourSegment::TKind::Cubic ||
                                                                            Segment.Control2 == At)));
      if (Nothing) continue;
      Kept.push_back(Segment);
      At = Segment.To;
    }
    Contour.Segments = std::move(Kept);
  }
  return Fits;
}

std::size_t PointCount(const std::vector<TGlyphContour>& AContours) {
  std::size_t Points = 0;
  for (const TGlyphContour& Contour : AContours) {
    Points += 1;
    for (const TContourSegment& Segment : Contour.Segments)
      Points += Segment.Kind == TContourSegment::TKind::Line ? 1 : Segment.Kind == TContourSegment::TKind::Quadratic ? 2 : 3;
  }
  return Points;
}

TGlyphBox BoxOf(const std::vector<TGlyphContour>& AContours) {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  bool Any = false;
  const auto Take = [&](TPathPoint APoint) {
    XMin = Any ? std::min(XMin, APoint.X) : APoint.X;
    YMin = Any ? std::min(YMin, APoint.Y) : APoint.Y;
    XMax = Any ? std::max(XMax, APoint.X) : APoint.X;
    YMax = Any ? std::max(YMax, APoint.Y) : APoint.Y;
    Any = true;
  };
  for (const TGlyphContour& Contour : AContours) {
    Take(Contour.Start);
    for (const TContourSegment& Segment : Contour.Segments) {
      Take(Segment.To);
      if (Segment.Kind != TContourSegment::TKind::Line) Take(Segment.Control1);
      if (Segment.Kind == TContourSegment::TKind::Cubic) Take(Segment.Control2);
    }
  }
  return {static_cast<int>(XMin), static_cast<int>(YMin), static_cast<int>(XMax), static_cast<int>(YMax)};
}

TGlyphBox Union(const TGlyphBox& A, const TGlyphBox& B, bool AFirst) {
  if (AFirst) return B;
  return {std::min(A.XMin, B.XMin), std::min(A.YMin, B.YMin), std::max(A.XMax, B.XMax), std::max(A.YMax, B.YMax)};
}

// The glyph made of one source glyph: its contours, or why it cannot be
// held.
struct TBuiltGlyph {
  TOpenTypeGlyph Glyph;
  std::string Fault;
};

}  // namespace

std::string PostScriptNameOf(const std::string& AFamily) {
  constexpr std::string_view Reserved = "[](){}<>/%";
  constexpr std::string_view Style = "-Regular";
  constexpr std::size_t MaxLength = 63;
  std::string Name;
  for (const char Char : AFamily) {
    if (Char < '!' || Char > '~' || Reserved.find(Char) != std::string_view::npos) continue;
    if (Name.size() + Style.size() >= MaxLength) break;
    Name += Char;
  }
  if (Name.empty()) Name = "Quillmark";
  return Name + std::string(Style);
}

std::optional<TOpenTypeFont> BuildOpenTypeFont(const TFontSource& ASource, const TFontWriteOptions& AOptions,
                                               TCurveKind ACurves, TDiagnostics& ADiagnostics) {
  const TOutlineFont& Source = ASource.Outline;
  TOpenTypeFont Font;
  const bool TrueType = ACurves == TCurveKind::Quadratic;
  Font.UnitsPerEm = TrueType ? TrueTypeUnitsPerEm : CffUnitsPerEm;
  Font.CapitalHeight = TrueType ? TrueTypeCapitalHeight : CffCapitalHeight;
  const double SourceCapitals =
      ASource.OutlineAbove && *ASource.OutlineAbove > 0 ? *ASource.OutlineAbove : CapitalHeight(Source);
  const double Scale = Font.CapitalHeight / SourceCapitals;
  const double Pen = AOptions.PenWidth ? *AOptions.PenWidth * Scale : Font.CapitalHeight * DefaultPenShare;
  // No finer than the grid's thousandth, which would only add points.
  const double Tolerance = std::max(
      AOptions.CurveTolerance ? *AOptions.CurveTolerance * Scale : Font.CapitalHeight * DefaultCurveToleranceShare,
      MinCurveTolerance);
  // A pen past twice the capitals would blot every glyph out, and its
  // round ends would take points without end.
  if (!AOptions.SingleLine && !(Pen > 0 && Pen <= MaxPenShare * Font.CapitalHeight)) {
    ADiagnostics.Error(0, 0, "the pen's width must be above 0 and at most twice the capitals' height");
    return std::nullopt;
  }
  if (!(Tolerance > 0 && std::isfinite(Tolerance))) {
    ADiagnostics.Error(0, 0, "the tolerance of the curves must be a number above 0");
    return std::nullopt;
  }
  TGlyphContourOptions ContourOptions;
  ContourOptions.PenWidth = Pen;
  ContourOptions.Tolerance = Tolerance;
  ContourOptions.SingleLine = AOptions.SingleLine;
  ContourOptions.Curves = ACurves;
  ContourOptions.OuterClockwise = TrueType;
  // Arcs are flattened finely enough that the pen's outline of them is
  // fitted with curves, not kept as lines.
  const double FlatTolerance = Tolerance * FlatteningShare;
  const double MaxChord = 2 * std::sqrt(2 * FlatTolerance * std::max(Pen / 2, FlatTolerance));

  // The glyphs by code point, each code point once.
  std::vector<const TOutlineGlyph*> Order;
  Order.reserve(Source.Glyphs.size());
  for (const TOutlineGlyph& Glyph : Source.Glyphs) Order.push_back(&Glyph);
  std::stable_sort(Order.begin(), Order.end(),
                   [](const TOutlineGlyph* A, const TOutlineGlyph* B) { return A->CodePoint < B->CodePoint; });
  std::vector<const TOutlineGlyph*> Unique;
  for (const TOutlineGlyph* Glyph : Order) {
    if (!Unique.empty() && Unique.back()->CodePoint == Glyph->CodePoint) {
      ADiagnostics.Warning(Glyph->Line, 0, "a second glyph of " + CodePointName(Glyph->CodePoint) + "; left out");
      continue;
    }
    Unique.push_back(Glyph);
  }
  if (Unique.size() + 1 > MaxGlyphs) {
    ADiagnostics.Error(0, 0, "the font has " + std::to_string(Unique.size()) + " glyphs, more than the " +
                                 std::to_string(MaxGlyphs - 1) + " a font holds besides .notdef");
    return std::nullopt;
  }

  const TGlyphStrokes Strokes(Source);
  const auto Build = [&](const std::vector<TPolylinePoints>& APolylines, TBuiltGlyph& AOut) {
    std::vector<TGlyphContour> Contours = GlyphContours(APolylines, ContourOptions);
    if (!RoundContours(Contours)) AOut.Fault = "reaches past the 16 bits of a coordinate";
    else if (Contours.size() > MaxGlyphContours || PointCount(Contours) > MaxGlyphPoints)
      AOut.Fault = "has more points or contours than a glyph holds";
    if (!AOut.Fault.empty()) return;
    AOut.Glyph.Box = BoxOf(Contours);
    AOut.Glyph.Contours = std::move(Contours);
  };

  std::vector<TBuiltGlyph> Built(Unique.size() + 1);
  // .notdef: a box as high as the capitals.
  {
    const double Margin = Font.CapitalHeight * NotdefMarginShare;
    const double Width = Font.CapitalHeight * NotdefWidthShare;
    // Its pen no wider than a quarter of the box, so that it always fits.
    const double Inset = AOptions.SingleLine ? 0 : std::min(Pen, Width / 4) / 2;
    const double Left = Margin + Inset, Right = Margin + Width - Inset, Top = Font.CapitalHeight - Inset;
    const std::vector<TPolylinePoints> Box = {{{Left, Inset}, {Right, Inset}, {Right, Top}, {Left, Top}, {Left, Inset}}};
    TGlyphContourOptions NotdefOptions = ContourOptions;
    NotdefOptions.PenWidth = Inset * 2;
    std::vector<TGlyphContour> Contours = GlyphContours(Box, NotdefOptions);
    if (RoundContours(Contours)) {
      Built[0].Glyph.Box = BoxOf(Contours);
      Built[0].Glyph.Contours = std::move(Contours);
    }
    Built[0].Glyph.Name = ".notdef";
    Built[0].Glyph.Advance = static_cast<int>(std::lround(Width + 2 * Margin));
  }
  const std::size_t Parts = Platform::PartCount(Unique.size(), GlyphsPerPart);
  Platform::RunParts(Parts, [&](std::size_t APart) {
    std::vector<TPolylinePoints> Polylines;
    for (std::size_t Each = Platform::PartStart(Unique.size(), Parts, APart),
                     End = Platform::PartStart(Unique.size(), Parts, APart + 1);
         Each < End; ++Each) {
      const TOutlineGlyph& Glyph = *Unique[Each];
      TBuiltGlyph& Out = Built[Each + 1];
      Polylines.clear();
      Strokes.Collect(Glyph, Scale, FlatTolerance, MaxChord, Polylines);
      Build(Polylines, Out);
      const double Advance = Glyph.Advance * Scale;
      Out.Glyph.Advance = std::isfinite(Advance) ? static_cast<int>(std::lround(std::clamp(Advance, 0.0, 65535.0))) : 0;
      if (!ASource.Outline.Symbols && IsCharacter(Glyph.CodePoint)) {
        Out.Glyph.CodePoint = Glyph.CodePoint;
        Out.Glyph.Name = GlyphName(Glyph.CodePoint);
      } else {
        // Kept, unmapped, named by its number (a shape's number as the
        // source gives it): a control code, or a shape file's symbol.
        Out.Glyph.Name = "shape" + std::to_string(static_cast<std::uint32_t>(Glyph.CodePoint));
      }
    }
  });

  bool First = true;
  for (std::size_t Each = 0; Each < Built.size(); ++Each) {
    TBuiltGlyph& Glyph = Built[Each];
    if (!Glyph.Fault.empty()) {
      const TOutlineGlyph& From = *Unique[Each - 1];
      ADiagnostics.Warning(From.Line, 0, "the glyph of " + CodePointName(From.CodePoint) + " " + Glyph.Fault + "; left out");
      continue;
    }
    if (Each > 0 && Unique[Each - 1]->Advance * Scale < -0.5)
      ADiagnostics.Warning(Unique[Each - 1]->Line, 0,
                           "the glyph of " + CodePointName(Unique[Each - 1]->CodePoint) + " ends left of its start; its advance is 0");
    if (!Glyph.Glyph.Contours.empty()) {
      Font.Box = Union(Font.Box, Glyph.Glyph.Box, First);
      First = false;
    }
    Font.Glyphs.push_back(std::move(Glyph.Glyph));
  }

  // Below the baseline: the source's Below, else its lowest point.
  double Lowest = 0;
  for (const TOutlineGlyph* Glyph : Unique) {
    double Depth = 0;
    if (MaxOverVertices(*Glyph, [](const TOutlineVertex& V) { return -V.Y; }, Depth)) Lowest = std::max(Lowest, Depth);
  }
  const double Below = ASource.OutlineBelow ? *ASource.OutlineBelow : std::max(0.0, Lowest);
  // The x-height as the capitals' height is: the top of the strokes, not
  // of the pen round them.
  if (const TOutlineGlyph* X = Strokes.Find(U'x')) {
    double Top = 0;
    if (MaxOverVertices(*X, [](const TOutlineVertex& V) { return V.Y; }, Top))
      Font.XHeight = static_cast<int>(std::lround(std::clamp(Top * Scale, 0.0, MaxCoordinate)));
  }
  Font.Descender = static_cast<int>(std::lround(std::clamp(Below * Scale, 0.0, MaxCoordinate)));
  Font.Ascender = std::max(Font.CapitalHeight, Font.UnitsPerEm - Font.Descender);
  if (AOptions.SingleLine) {
    Font.WeightClass = 100;
  } else {
    const double Weight = std::round(Pen / Font.CapitalHeight / DefaultPenShare * 4);
    Font.WeightClass = static_cast<int>(std::clamp(Weight, 1.0, 9.0)) * 100;
  }
  Font.FamilyName = Source.Name.empty() ? "Quillmark" : Source.Name;
  Font.PostScriptName = PostScriptNameOf(Font.FamilyName);
  Font.Description = AOptions.SourceFile.empty() ? "Converted with Quillmark"
                                                  : "Converted from " + AOptions.SourceFile + " with Quillmark";
  return Font;
}

}  // namespace ShxFont
