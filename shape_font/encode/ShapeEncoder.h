#pragma once

// Making the definition bytes of one SHX shape from a glyph's strokes of
// lines and bulge arcs. Every vertex is scaled and rounded once onto the
// integer grid of the whole glyph, so the moves between them are exact and
// rounding errors never add up. A move is a one-byte vector where it is
// exactly one of their sixteen directions and fifteen lengths, else a
// displacement (code 8, or a list under code 9), a long one split; an arc is
// a bulge arc (code 12, or a list under code 13) with its bulge byte the
// bulge times 127, an arc of more than a half circle or too long a chord
// split into equal parts; a glyph drawn at the origin too is a subshape
// between a push and a pop of the position (5, 7, 6), so that its end point
// does not move the pen. The shape ends at its advance with the pen up. A
// stroke that rounds to one point stays a dot: the pen put down and lifted
// on it.
//
// The encoder is a path sink (TShapeEncoder), so that whatever gives pen
// moves can make a shape of them; EncodeShape feeds it a glyph's strokes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "shape_font/geometry/PathSink.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

struct TEncodedShape {
  std::vector<std::uint8_t> Bytes;  // the definition, ending with code 0
  // The definition would pass the byte limit; Bytes is then incomplete.
  bool TooLong = false;
};

// The sink that makes the definition bytes of one shape: MoveTo lifts the
// pen, moves it and puts it down (once a segment follows, or at End, where
// a stroke of no segment is a dot; a MoveTo after a MoveTo only moves),
// LineTo and ArcTo draw, and CurveTo, which no glyph of lines and arcs
// gives, draws the line to its end. Points are in glyph units, scaled by
// AScale onto the shape's grid. Encoding stops once the definition passes
// AMaxBytes.
class TShapeEncoder : public TPathSink {
public:
  TShapeEncoder(double AScale, bool AIsUniFont, std::size_t AMaxBytes = MaxShapeRecordBytes);
  ~TShapeEncoder() override;
  TShapeEncoder(const TShapeEncoder&) = delete;
  TShapeEncoder& operator=(const TShapeEncoder&) = delete;

  // Draws shape ANumber at the pen, between a push and a pop of the
  // position; in a shape font (not a unifont) ANumber must be below 256.
  void Include(std::uint16_t ANumber);

  void MoveTo(TPathPoint APoint) override;
  void LineTo(TPathPoint APoint) override;
  void ArcTo(TPathPoint APoint, double ABulge) override;
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override;
  void End() override;

  // Whether the definition has passed the byte limit: what follows is lost.
  bool Full() const;

  // Ends the shape with the pen up at (AAdvance, 0) (in glyph units) and
  // gives its bytes; the encoder is spent.
  TEncodedShape Finish(double AAdvance);

private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// Encodes AGlyph at AScale shape units per glyph unit. AIncludes holds the
// shape number of each of AGlyph.Includes, in order; in a shape font (not
// AIsUniFont) they must be below 256. Encoding stops once the definition
// passes AMaxBytes.
TEncodedShape EncodeShape(const TOutlineGlyph& AGlyph, double AScale, std::span<const std::uint16_t> AIncludes,
                          bool AIsUniFont, std::size_t AMaxBytes = MaxShapeRecordBytes);

}  // namespace ShxFont
