#pragma once

// The one way geometry flows between the parts that make it and the parts
// that take it, as FreeType's outline decomposer feeds its callbacks: a
// reader of a font format, the drawer of SHX shapes and the curve fitter
// give pen moves to a sink, and a sink (the strokes of a glyph, the shape
// encoder, a filter in front of another sink) takes them. Coordinates are
// the giver's units, y up.
//
// A stroke starts at MoveTo and runs through LineTo, ArcTo and CurveTo
// until End or the next MoveTo; a MoveTo with no segment after it is a dot,
// a stroke of one point.

namespace ShxFont {

struct TPathPoint {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TPathPoint&, const TPathPoint&) = default;
};

class TPathSink {
public:
  virtual ~TPathSink() = default;

  // Lifts the pen and puts it down at APoint: a new stroke starts there.
  virtual void MoveTo(TPathPoint APoint) = 0;
  virtual void LineTo(TPathPoint APoint) = 0;
  // The circular arc from the current point to APoint whose bulge is ABulge:
  // the tangent of a quarter of its included angle, positive
  // counter-clockwise (0 is a straight line).
  virtual void ArcTo(TPathPoint APoint, double ABulge) = 0;
  // The cubic Bézier from the current point through the two controls.
  virtual void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) = 0;
  // Ends the current stroke: the pen goes up.
  virtual void End() = 0;

  // The quadratic Bézier from AFrom (the current point) through AControl,
  // given as the cubic that draws it exactly.
  void QuadTo(TPathPoint AFrom, TPathPoint AControl, TPathPoint APoint) {
    CurveTo({AFrom.X + 2.0 / 3 * (AControl.X - AFrom.X), AFrom.Y + 2.0 / 3 * (AControl.Y - AFrom.Y)},
            {APoint.X + 2.0 / 3 * (AControl.X - APoint.X), APoint.Y + 2.0 / 3 * (AControl.Y - APoint.Y)}, APoint);
  }
};

}  // namespace ShxFont
