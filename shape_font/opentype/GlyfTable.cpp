#include "shape_font/opentype/GlyfTable.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shape_font/opentype/SfntTables.h"

namespace ShxFont {

namespace {

constexpr std::uint8_t OnCurve = 0x01;
constexpr std::uint8_t XShort = 0x02;
constexpr std::uint8_t YShort = 0x04;
constexpr std::uint8_t Repeat = 0x08;
constexpr std::uint8_t XSameOrPositive = 0x10;
constexpr std::uint8_t YSameOrPositive = 0x20;
constexpr std::size_t MaxShortLocaBytes = 0x1FFFE;
// How far, in font units on each axis, an on-curve point between two
// quadratics may lie from their controls' midpoint and still be left for
// the format to imply there: a unit, as far as rounding to the grid moved
// it already.
constexpr int ImpliedSlack = 1;

struct TPoint {
  int X = 0;
  int Y = 0;
  bool On = true;
};

TPoint PointOf(TPathPoint APoint, bool AOn) {
  return {static_cast<int>(APoint.X), static_cast<int>(APoint.Y), AOn};
}

// A contour's points: its start, each segment's control and end, the last
// end (the start again) left out; an on-curve point between two controls
// of which it is the midpoint left out as well.
std::vector<TPoint> ContourPoints(const TGlyphContour& AContour) {
  std::vector<TPoint> Points;
  Points.push_back(PointOf(AContour.Start, true));
  for (const TContourSegment& Segment : AContour.Segments) {
    if (Segment.Kind != TContourSegment::TKind::Line) Points.push_back(PointOf(Segment.Control1, false));
    Points.push_back(PointOf(Segment.To, true));
  }
  if (Points.size() > 1 && Points.back().X == Points.front().X && Points.back().Y == Points.front().Y) Points.pop_back();
  std::vector<TPoint> Kept;
  Kept.reserve(Points.size());
  const std::size_t N = Points.size();
  for (std::size_t I = 0; I < N; ++I) {
    const TPoint& Point = Points[I];
    if (Point.On && N > 2) {
      const TPoint& Before = Points[(I + N - 1) % N];
      const TPoint& After = Points[(I + 1) % N];
      if (!Before.On && !After.On && std::abs(Before.X + After.X - 2 * Point.X) <= 2 * ImpliedSlack &&
          std::abs(Before.Y + After.Y - 2 * Point.Y) <= 2 * ImpliedSlack)
        continue;
    }
    Kept.push_back(Point);
  }
  // A contour must not start with an implied point, only leave one out.
  if (!Kept.empty() && !Kept.front().On) {
    std::vector<TPoint> Rotated;
    for (std::size_t I = 0; I < Kept.size(); ++I) {
      if (Kept[I].On) {
        Rotated.insert(Rotated.end(), Kept.begin() + static_cast<std::ptrdiff_t>(I), Kept.end());
        Rotated.insert(Rotated.end(), Kept.begin(), Kept.begin() + static_cast<std::ptrdiff_t>(I));
        return Rotated;
      }
    }
  }
  return Kept;
}

// One coordinate's flags and bytes: a byte with its sign in the flag where
// it fits, nothing where it does not change, else two bytes.
void Coordinate(int ADelta, std::uint8_t AShort, std::uint8_t ASame, std::uint8_t& AFlag, TByteWriter& AOut) {
  if (ADelta == 0) {
    AFlag |= ASame;
  } else if (ADelta >= -255 && ADelta <= 255) {
    AFlag |= AShort;
    if (ADelta > 0) AFlag |= ASame;
    AOut.U8(static_cast<std::uint8_t>(ADelta > 0 ? ADelta : -ADelta));
  } else {
    AOut.I16(static_cast<std::int16_t>(ADelta));
  }
}

std::string GlyphBytes(const TOpenTypeGlyph& AGlyph, std::size_t& APoints) {
  TByteWriter Out;
  if (AGlyph.Contours.empty()) return {};
  std::vector<TPoint> Points;
  std::vector<std::uint16_t> Ends;
  for (const TGlyphContour& Contour : AGlyph.Contours) {
    const std::vector<TPoint> Each = ContourPoints(Contour);
    Points.insert(Points.end(), Each.begin(), Each.end());
    Ends.push_back(static_cast<std::uint16_t>(Points.size() - 1));
  }
  APoints = Points.size();
  Out.I16(static_cast<std::int16_t>(Ends.size()));
  Out.I16(static_cast<std::int16_t>(AGlyph.Box.XMin));
  Out.I16(static_cast<std::int16_t>(AGlyph.Box.YMin));
  Out.I16(static_cast<std::int16_t>(AGlyph.Box.XMax));
  Out.I16(static_cast<std::int16_t>(AGlyph.Box.YMax));
  for (const std::uint16_t End : Ends) Out.U16(End);
  Out.U16(0);  // no instructions
  std::vector<std::uint8_t> Flags;
  TByteWriter Xs, Ys;
  int X = 0, Y = 0;
  for (const TPoint& Point : Points) {
    std::uint8_t Flag = Point.On ? OnCurve : 0;
    Coordinate(Point.X - X, XShort, XSameOrPositive, Flag, Xs);
    Coordinate(Point.Y - Y, YShort, YSameOrPositive, Flag, Ys);
    X = Point.X;
    Y = Point.Y;
    Flags.push_back(Flag);
  }
  // Runs of one flag as the flag with Repeat and how many more.
  for (std::size_t I = 0; I < Flags.size();) {
    std::size_t Run = 1;
    while (I + Run < Flags.size() && Flags[I + Run] == Flags[I] && Run < 256) ++Run;
    if (Run > 2) {
      Out.U8(Flags[I] | Repeat);
      Out.U8(static_cast<std::uint8_t>(Run - 1));
    } else {
      for (std::size_t Each = 0; Each < Run; ++Each) Out.U8(Flags[I]);
    }
    I += Run;
  }
  Out.Bytes(Xs.Text());
  Out.Bytes(Ys.Text());
  return Out.Take();
}

}  // namespace

TGlyfTables GlyfTables(const TOpenTypeFont& AFont) {
  TGlyfTables Tables;
  TByteWriter Glyf;
  std::vector<std::uint32_t> Offsets;
  Offsets.reserve(AFont.Glyphs.size() + 1);
  for (const TOpenTypeGlyph& Glyph : AFont.Glyphs) {
    Offsets.push_back(static_cast<std::uint32_t>(Glyf.Size()));
    std::size_t Points = 0;
    Glyf.Bytes(GlyphBytes(Glyph, Points));
    Glyf.Pad(2);
    Tables.MaxPoints = std::max(Tables.MaxPoints, Points);
    Tables.MaxContours = std::max(Tables.MaxContours, Glyph.Contours.size());
  }
  Offsets.push_back(static_cast<std::uint32_t>(Glyf.Size()));
  Tables.LongOffsets = Glyf.Size() > MaxShortLocaBytes;
  TByteWriter Loca;
  for (const std::uint32_t Offset : Offsets) {
    if (Tables.LongOffsets) Loca.U32(Offset);
    else Loca.U16(static_cast<std::uint16_t>(Offset / 2));
  }
  Tables.Glyf = Glyf.Take();
  Tables.Loca = Loca.Take();
  return Tables;
}

}  // namespace ShxFont
