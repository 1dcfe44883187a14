/*
 * Turns recorded glyph paths into strokes, and measures how high and low a path reaches. Both
 * replay the recording into a sink: the fitter, which passes its result to a collector filling the
 * glyph's strokes, or a height sink that keeps a running range of y. Measuring uses the curves
 * themselves, so it does not depend on a fitting tolerance.
 */
#include "shape_font/outline/OutlineCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/CurveFitting.h"
#include "shape_font/geometry/StrokeCollector.h"

namespace ShxFont {

namespace {

// The lowest and highest y of the moves given.
class THeightSink : public TPathSink {
public:
  std::optional<TPathHeight> Height() const { return FHeight; }

  void MoveTo(TPathPoint APoint) override { Take(APoint); }
  void LineTo(TPathPoint APoint) override { Take(APoint); }
  void ArcTo(TPathPoint APoint, double ABulge) override {
    // Take overwrites FAt, so the arc's start is kept first.
    const TPathPoint From = FAt;
    Take(APoint);
    const std::optional<TBulgeArc> Arc = ArcOfBulge(From, APoint, ABulge);
    if (!Arc) return;
    // The arc's top and bottom where its sweep passes straight up or down.
    for (const double Angle : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
      // How far along the sweep the angle lies, brought into one turn from 0. A quarter circle
      // from angle 0 to pi / 2 has its top at pi / 2, within the sweep, while its bottom at 3 pi /
      // 2 is past it and is not taken.
      double Along = std::remainder(Arc->Sweep > 0 ? Angle - Arc->StartAngle : Arc->StartAngle - Angle,
                                    2 * std::numbers::pi);
      if (Along < 0) Along += 2 * std::numbers::pi;
      if (Along <= std::abs(Arc->Sweep)) TakeY(Arc->Centre.Y + Arc->Radius * std::sin(Angle));
    }
  }
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override {
    // y(t) of the cubic has its extremes where its derivative, a quadratic
    // A t^2 + B t + C, is 0.
    const double Y0 = FAt.Y, Y1 = AControl1.Y, Y2 = AControl2.Y, Y3 = APoint.Y;
    Take(APoint);
    const double A = -Y0 + 3 * Y1 - 3 * Y2 + Y3;
    const double B = 2 * (Y0 - 2 * Y1 + Y2);
    const double C = Y1 - Y0;
    const auto At = [&](double AT) {
      // The ends are taken as points already. A NaN fails this test too.
      if (!(AT > 0 && AT < 1)) return;
      const double U = 1 - AT;
      TakeY(U * U * U * Y0 + 3 * U * U * AT * Y1 + 3 * U * AT * AT * Y2 + AT * AT * AT * Y3);
    };
    // With A next to nothing the division by 2 A would blow up, so the derivative is solved as a
    // line. Heights 0, 4, 4, 0 give A = 0, B = -8, C = 4, so t = 0.5 and y = 3, below the
    // controls' 4.
    if (std::abs(A) < 1e-12 * (std::abs(B) + std::abs(C) + 1e-300)) {
      if (B != 0) At(-C / B);
      return;
    }
    const double Discriminant = B * B - 4 * A * C;
    if (Discriminant < 0) return;
    const double Root = std::sqrt(Discriminant);
    At((-B + Root) / (2 * A));
    At((-B - Root) / (2 * A));
  }
  void End() override {}

private:
  void Take(TPathPoint APoint) {
    FAt = APoint;
    TakeY(APoint.Y);
  }
  void TakeY(double AY) {
    if (!FHeight) FHeight = TPathHeight{AY, AY};
    FHeight->Bottom = std::min(FHeight->Bottom, AY);
    FHeight->Top = std::max(FHeight->Top, AY);
  }

  TPathPoint FAt;
  std::optional<TPathHeight> FHeight;
};

}  // namespace

bool FitGlyphCurves(TOutlineFont& AFont, TOutlineGlyph& AGlyph, double ATolerance, std::size_t AMaxVertices) {
  if (!AGlyph.Path) return true;
  // The collector is given this same vector, so strokes of an earlier fitting must go first.
  AGlyph.Strokes.clear();
  TStrokeCollector Collector(AFont, AGlyph.Strokes);
  TCurveFitter Fitter(Collector, ATolerance, AMaxVertices);
  AGlyph.Path->Replay(Fitter);
  Fitter.End();
  return !Fitter.Over() && Collector.VertexCount() <= AMaxVertices;
}

void FitOutlineCurves(TOutlineFont& AFont, double ATolerance) {
  for (TOutlineGlyph& Glyph : AFont.Glyphs) FitGlyphCurves(AFont, Glyph, ATolerance);
}

std::optional<TPathHeight> PathHeight(const TPathRecording& APath) {
  THeightSink Sink;
  APath.Replay(Sink);
  return Sink.Height();
}

}  // namespace ShxFont
