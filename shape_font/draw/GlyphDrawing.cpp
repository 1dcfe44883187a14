#include "shape_font/draw/GlyphDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "platform/runtime/Format.h"
#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/StrokeCollector.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/model/ShxFont.h"

namespace ShxFont {

namespace {

constexpr int MaxSubshapeDepth = 16;

constexpr double OctantAngle = std::numbers::pi / 4;
constexpr double OffsetAngle = OctantAngle / 256;  // unit of the offsets of code 11
constexpr double FullTurn = 2 * std::numbers::pi;
// Arcs become polylines with a segment at most every 5 degrees, and finer
// for large radii, so that no segment strays more than ArcTolerance units
// from the true arc (up to MaxArcSegments a piece).
constexpr double MaxArcStep = 5 * std::numbers::pi / 180;
constexpr double ArcTolerance = 0.02;

int Signed(std::uint8_t AByte) { return static_cast<std::int8_t>(AByte); }

// The vectors' directions in whole units, made once of their halves.
constexpr auto VectorDirections(const std::array<int, 16>& AHalves) {
  std::array<double, 16> Units{};
  for (std::size_t Index = 0; Index < Units.size(); ++Index) Units[Index] = AHalves[Index] / 2.0;
  return Units;
}
constexpr std::array<double, 16> DirectionX = VectorDirections(VectorHalfX);
constexpr std::array<double, 16> DirectionY = VectorDirections(VectorHalfY);

// Points further out than this are no drawing anyone can look at; a shape
// whose scale or radius takes it there (or to infinity) is refused.
constexpr double MaxCoordinate = 1e12;

bool IsDrawable(TGlyphPoint APoint) {
  return std::abs(APoint.X) <= MaxCoordinate && std::abs(APoint.Y) <= MaxCoordinate;  // false for NaN too
}

TPathPoint PathPoint(TGlyphPoint APoint) { return {APoint.X, APoint.Y}; }

}  // namespace

inline void TStrokePoints::Add(TGlyphPoint APoint) {
  if (FOut.Points.size() >= FMaxPoints) return;
  FOut.Points.push_back(APoint);
  ++FOut.Strokes.back().Count;
  FOut.Include(APoint);
}

void TStrokePoints::MoveTo(TPathPoint APoint) {
  FInStroke = true;
  if (FOut.Points.size() >= FMaxPoints) return;
  FOut.Strokes.push_back({FOut.Points.size(), 0});
  Add({APoint.X, APoint.Y});
}

void TStrokePoints::LineTo(TPathPoint APoint) {
  // A segment with no MoveTo before it starts where the pen is: the origin.
  if (!FInStroke) MoveTo({0, 0});
  Add({APoint.X, APoint.Y});
}

namespace {

// The pen's state while one top-level shape is drawn; its moves go to a
// sink. Made for the drawing of points too (TSink TStrokePoints, which is
// final), so that its calls, one a point, are not virtual.
template <typename TSink>
class TPlotter {
public:
  TPlotter(const TShapeLookup& ALookup, TSink& ASink, TDrawResult& AOut, std::size_t AMaxWork)
      : FLookup(ALookup), FIsUniFont(ALookup.Font().IsUniFont()), FSink(ASink), FOut(AOut), FMaxWork(AMaxWork) {}

  void DrawTopLevel(const TShxShape& AShape) {
    FTopNumber = AShape.Number();
    Run(AShape, 0);
    // A pen put down at the end of the shape leaves its dot too.
    if (FOut.Fault.empty()) EndStroke();
    if (FInStroke) FSink.End();
    FOut.EndPoint = FAt;
    FOut.Work = std::min(FWork, FMaxWork);
  }

private:
  // Runs one definition; false when a fault stopped the drawing.
  bool Run(const TShxShape& AShape, int ADepth) {
    const int Number = AShape.Number();
    FNumber = Number;
    TShapeCursor Cursor(AShape.Glyph(), FIsUniFont);
    while (!Cursor.AtEnd()) {
      if (!Spend(1)) return TooComplex();
      // Vectors and pen moves, most items of real fonts, are told apart
      // before the cursor is asked for the general case.
      const std::uint8_t Code = Cursor.PeekCode();
      if (Code >= FirstVectorCode) {
        Cursor.NextLike<FirstVectorCode>();
        const double Length = (Code >> 4) * FScale;
        MoveBy(Length * DirectionX[Code & 0xF], Length * DirectionY[Code & 0xF]);
      } else if (Code == PenDownCode) {
        Cursor.NextLike<PenDownCode>();
        FPenDown = true;
        // The pen touches the paper here: a dot unless it moves on.
        if (!FInStroke) FDotPending = true;
      } else if (Code == PenUpCode) {
        Cursor.NextLike<PenUpCode>();
        PenUp();
      } else {
        const TShapeItem Item = Code == DisplacementCode ? Cursor.NextLike<DisplacementCode>() : Cursor.Next();
        if (!Item.Complete) return Fail("Definition of shape %d ends inside a command", Number);
        const auto Op = [&](std::size_t K) { return Item.Operands[K - 1]; };
        switch (Code) {
          case 0: return true;
          case 3:
            if (Op(1) == 0) return Fail("Division by zero in shape %d", Number);
            FScale /= Op(1);
            break;
          case 4: FScale *= Op(1); break;
          case 5:
            if (FSavedCount == PositionStackDepth) return Fail("Position stack overflow in shape %d", Number);
            FSaved[FSavedCount++] = FAt;
            break;
          case 6:
            if (FSavedCount == 0) return Fail("Position stack underflow in shape %d", Number);
            EndStroke();
            FAt = FSaved[--FSavedCount];
            break;
          case 7: {
            const std::uint16_t SubNumber = FIsUniFont ? static_cast<std::uint16_t>(Op(1) << 8 | Op(2)) : Op(1);
            const TShxShape* Subshape = FLookup.FirstShapeOf(SubNumber);
            if (Subshape == nullptr) return Fail("Subshape %d not found in shape %d", SubNumber, Number);
            if (ADepth + 1 > MaxSubshapeDepth) return Fail("Subshapes nested too deep in shape %d", Number);
            if (!Run(*Subshape, ADepth + 1)) return false;
            FNumber = Number;
            break;
          }
          case 8: MoveBy(Signed(Op(1)) * FScale, Signed(Op(2)) * FScale); break;
          case 9:
            for (std::size_t K = 1; K + 1 < Item.Operands.size() && FOut.Fault.empty(); K += 2)
              MoveBy(Signed(Op(K)) * FScale, Signed(Op(K + 1)) * FScale);
            break;
          case 10: OctantArc(Op(1) * FScale, Op(2)); break;
          case 11: FractionalArc(Op(1), Op(2), (Op(3) * 256 + Op(4)) * FScale, Op(5)); break;
          case 12: BulgeArc(Signed(Op(1)) * FScale, Signed(Op(2)) * FScale, Signed(Op(3))); break;
          case 13:
            for (std::size_t K = 1; K + 2 < Item.Operands.size() && FOut.Fault.empty(); K += 3)
              BulgeArc(Signed(Op(K)) * FScale, Signed(Op(K + 1)) * FScale, Signed(Op(K + 2)));
            break;
          case 14:
            // Horizontal text skips the next item whole.
            if (!Cursor.AtEnd() && !Cursor.Next().Complete)
              return Fail("Definition of shape %d ends inside a command", Number);
            break;
          default: break;  // 15 is a vector code with no effect
        }
      }
      if (!FOut.Fault.empty()) return false;
    }
    return true;
  }

  bool Spend(std::size_t AWork) {
    FWork += AWork;
    return FWork <= FMaxWork;
  }

  template <typename... TArgs>
  bool Fail(const char* AFormat, TArgs... AArgs) {
    if (FOut.Fault.empty()) FOut.Fault = Platform::Format(AFormat, {AArgs...});
    return false;
  }

  // Out of work: the fault names the shape asked for, not the subshape
  // that happened to be running, which says nothing to the user.
  bool TooComplex() { return Fail("Shape %d is too complex to draw", FTopNumber); }

  void PenUp() {
    FPenDown = false;
    EndStroke();
  }

  // Ends the line of the pen; a pen put down and not moved since leaves a dot.
  void EndStroke() {
    if (FDotPending && !FInStroke && Spend(1)) {
      FSink.MoveTo(PathPoint(FAt));
      FInStroke = true;
    } else if (FDotPending && !FInStroke) {
      TooComplex();
    }
    FDotPending = false;
    if (FInStroke) FSink.End();
    FInStroke = false;
  }

  // Whether the pen may go to ATo drawing a segment (ACost units of work),
  // the stroke begun where it is; false with the fault when it may not.
  bool StartSegment(TGlyphPoint ATo, std::size_t ACost) {
    if (!IsDrawable(ATo)) return Fail("Shape %d is too large to draw", FNumber);
    if (!FPenDown) return true;
    if (!Spend(ACost)) return TooComplex();
    if (!FInStroke) {
      FSink.MoveTo(PathPoint(FAt));
      FInStroke = true;
      FDotPending = false;
    }
    return true;
  }

  // Moves the pen to ATo, drawing a line when it is down.
  void LineTo(TGlyphPoint ATo) {
    if (!StartSegment(ATo, 1)) return;
    if (FPenDown) FSink.LineTo(PathPoint(ATo));
    FAt = ATo;
  }

  void MoveBy(double ADx, double ADy) { LineTo({FAt.X + ADx, FAt.Y + ADy}); }

  // An arc of at most a half circle to ATo whose bulge is ABulge.
  void ArcPieceTo(TGlyphPoint ATo, double ABulge) {
    if (!StartSegment(ATo, ArcWork)) return;
    if (FPenDown) FSink.ArcTo(PathPoint(ATo), ABulge);
    FAt = ATo;
  }

  // An arc about ACentre from AStart (radians) through ASweep (negative:
  // clockwise), ending exactly at AEnd: one bulge arc, two past a half
  // circle (whose bulge would pass 1, and be infinite for a whole circle).
  void Arc(TGlyphPoint ACentre, double ARadius, double AStart, double ASweep, TGlyphPoint AEnd) {
    if (!FPenDown) {
      LineTo(AEnd);
      return;
    }
    const int Pieces = std::abs(ASweep) > std::numbers::pi ? 2 : 1;
    const double Bulge = BulgeOfSweep(ASweep / Pieces);
    if (Pieces == 2) {
      const double Middle = AStart + ASweep / 2;
      ArcPieceTo({ACentre.X + ARadius * std::cos(Middle), ACentre.Y + ARadius * std::sin(Middle)}, Bulge);
      if (!FOut.Fault.empty()) return;
    }
    ArcPieceTo(AEnd, Bulge);
  }

  // An arc that starts at the current point, which lies on its circle at AStart.
  void ArcFromHere(double ARadius, double AStart, double ASweep) {
    const TGlyphPoint Centre{FAt.X - ARadius * std::cos(AStart), FAt.Y - ARadius * std::sin(AStart)};
    const double End = AStart + ASweep;
    Arc(Centre, ARadius, AStart, ASweep, {Centre.X + ARadius * std::cos(End), Centre.Y + ARadius * std::sin(End)});
  }

  struct TOctants {
    bool Clockwise;
    int Start;
    int Count;  // 1 to 8
  };
  static TOctants Octants(std::uint8_t AOctant) {
    const int Count = AOctant & 0x7;
    return {(AOctant & 0x80) != 0, (AOctant >> 4) & 0x7, Count == 0 ? 8 : Count};
  }

  void OctantArc(double ARadius, std::uint8_t AOctant) {
    const TOctants O = Octants(AOctant);
    const double Sweep = O.Count * OctantAngle;
    ArcFromHere(ARadius, O.Start * OctantAngle, O.Clockwise ? -Sweep : Sweep);
  }

  // A sweep brought into (0, one turn].
  static double Normalised(double ASweep) {
    while (ASweep <= 0) ASweep += FullTurn;
    while (ASweep > FullTurn) ASweep -= FullTurn;
    return ASweep;
  }

  void FractionalArc(std::uint8_t AStartOffset, std::uint8_t AEndOffset, double ARadius, std::uint8_t AOctant) {
    const TOctants O = Octants(AOctant);
    const double EndOffset = AEndOffset == 0 ? OctantAngle : AEndOffset * OffsetAngle;
    if (!O.Clockwise) {
      const double Start = O.Start * OctantAngle + AStartOffset * OffsetAngle;
      const double End = (O.Start + O.Count - 1) * OctantAngle + EndOffset;
      ArcFromHere(ARadius, Start, Normalised(End - Start));
    } else {
      const double Start = O.Start * OctantAngle - AStartOffset * OffsetAngle;
      const double End = (O.Start - O.Count + 1) * OctantAngle - EndOffset;
      ArcFromHere(ARadius, Start, -Normalised(Start - End));
    }
  }

  // An arc to the current point + (ADx, ADy) whose bulge byte is ABulge:
  // its height over the chord is |ABulge| / 127 of half the chord, and
  // positive bulges turn counter-clockwise.
  void BulgeArc(double ADx, double ADy, int ABulge) {
    const TGlyphPoint End{FAt.X + ADx, FAt.Y + ADy};
    if (ABulge == 0 || (ADx == 0 && ADy == 0) || !FPenDown) {
      LineTo(End);
      return;
    }
    ArcPieceTo(End, static_cast<double>(ABulge) / BulgeByteUnit);
  }

  const TShapeLookup& FLookup;
  bool FIsUniFont;
  TSink& FSink;
  TDrawResult& FOut;
  TGlyphPoint FAt;
  bool FPenDown = true;
  bool FInStroke = false;    // the sink has a stroke begun
  bool FDotPending = false;  // the pen was put down here and has not moved since
  double FScale = 1;
  TGlyphPoint FSaved[PositionStackDepth];
  std::size_t FSavedCount = 0;
  std::size_t FWork = 0;
  std::size_t FMaxWork;
  int FNumber = 0;     // the shape whose definition is running
  int FTopNumber = 0;  // the shape asked for
};

// Gives each pen move to two sinks.
class TBothSinks : public TPathSink {
public:
  TBothSinks(TPathSink& AFirst, TPathSink& ASecond) : FFirst(AFirst), FSecond(ASecond) {}
  void MoveTo(TPathPoint APoint) override {
    FFirst.MoveTo(APoint);
    FSecond.MoveTo(APoint);
  }
  void LineTo(TPathPoint APoint) override {
    FFirst.LineTo(APoint);
    FSecond.LineTo(APoint);
  }
  void ArcTo(TPathPoint APoint, double ABulge) override {
    FFirst.ArcTo(APoint, ABulge);
    FSecond.ArcTo(APoint, ABulge);
  }
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override {
    FFirst.CurveTo(AControl1, AControl2, APoint);
    FSecond.CurveTo(AControl1, AControl2, APoint);
  }
  void End() override {
    FFirst.End();
    FSecond.End();
  }

private:
  TPathSink& FFirst;
  TPathSink& FSecond;
};

}  // namespace

void TStrokePoints::ArcTo(TPathPoint APoint, double ABulge) {
  if (!FInStroke) MoveTo({0, 0});
  if (FOut.Points.size() >= FMaxPoints) return;
  const TGlyphPoint From = FOut.Points.back();
  const std::optional<TBulgeArc> Arc = ArcOfBulge({From.X, From.Y}, APoint, ABulge);
  if (Arc) {
    double Step = MaxArcStep;
    if (Arc->Radius > ArcTolerance) Step = std::min(Step, 2 * std::acos(1 - ArcTolerance / Arc->Radius));
    // Huge radii make the step 0 and the count infinite: compare before converting.
    const double Wanted = std::ceil(std::abs(Arc->Sweep) / Step);
    const int Segments = Wanted >= 1 && Wanted < MaxArcSegments ? static_cast<int>(Wanted)
                         : Wanted >= MaxArcSegments             ? MaxArcSegments
                                                                : 1;
    // The points between the ends, as TBulgeArc::At gives them, in a loop
    // of their own: drawing is mostly this.
    const std::size_t Room = FMaxPoints - FOut.Points.size();
    const std::size_t Between = std::min<std::size_t>(static_cast<std::size_t>(Segments - 1), Room);
    const double Centre[2] = {Arc->Centre.X, Arc->Centre.Y};
    TGlyphStroke& Stroke = FOut.Strokes.back();
    for (std::size_t K = 1; K <= Between; ++K) {
      const double Angle = Arc->StartAngle + Arc->Sweep * (static_cast<double>(K) / Segments);
      const TGlyphPoint Point{Centre[0] + Arc->Radius * std::cos(Angle), Centre[1] + Arc->Radius * std::sin(Angle)};
      FOut.Points.push_back(Point);
      FOut.Include(Point);
    }
    Stroke.Count += Between;
  }
  // The arc ends exactly where it was asked to.
  Add({APoint.X, APoint.Y});
}

void TStrokePoints::CurveTo(TPathPoint, TPathPoint, TPathPoint APoint) { LineTo(APoint); }

TGlyphDrawer::TGlyphDrawer(const TShxFont& AFont) : FLookup(AFont) {}

namespace {

template <typename TSink>
TDrawResult DrawTo(const TShapeLookup& ALookup, const TShxShape& AShape, TSink& ASink, std::size_t AMaxWork) {
  TDrawResult Result;
  try {
    TPlotter<TSink>(ALookup, ASink, Result, AMaxWork).DrawTopLevel(AShape);
  } catch (const std::exception&) {
    // Only running out of memory can get here; keep what was drawn.
    Result.Fault = "Not enough memory to draw shape " + std::to_string(AShape.Number());
  }
  return Result;
}

}  // namespace

TDrawResult TGlyphDrawer::Draw(const TShxShape& AShape, TPathSink& ASink, std::size_t AMaxWork) const {
  return DrawTo(FLookup, AShape, ASink, AMaxWork);
}

TGlyphDrawing TGlyphDrawer::Draw(const TShxShape& AShape) const { return Draw(AShape, MaxGlyphWork); }

namespace {

// ADrawing with what a drawing through a sink gave besides its pen moves.
void TakeResult(TGlyphDrawing& ADrawing, TDrawResult&& AResult) {
  ADrawing.Fault = std::move(AResult.Fault);
  ADrawing.Work = AResult.Work;
  ADrawing.EndPoint = AResult.EndPoint;
}

}  // namespace

TGlyphDrawing TGlyphDrawer::Draw(const TShxShape& AShape, std::size_t AMaxWork) const {
  TGlyphDrawing Drawing;
  TStrokePoints Points(Drawing);
  TakeResult(Drawing, DrawTo(FLookup, AShape, Points, AMaxWork));
  return Drawing;
}

TGlyphDrawing TGlyphDrawer::DrawFirstPoints(const TShxShape& AShape, std::size_t AMaxPoints) const {
  TGlyphDrawing Drawing;
  TStrokePoints Points(Drawing, AMaxPoints);
  TakeResult(Drawing, DrawTo(FLookup, AShape, Points, MaxGlyphWork));
  return Drawing;
}

TGlyphDrawing TGlyphDrawer::DrawWithArcs(const TShxShape& AShape) const {
  TGlyphDrawing Drawing;
  TStrokePoints Points(Drawing);
  // The collector's strokes are copied out of its font's arena, so that
  // the drawing owns what it holds.
  TOutlineFont Arena;
  std::vector<TOutlineStroke> Outline;
  TStrokeCollector Collector(Arena, Outline);
  TBothSinks Both(Points, Collector);
  TakeResult(Drawing, Draw(AShape, Both, MaxGlyphWork));
  Collector.End();
  Drawing.Outline.reserve(Outline.size());
  for (const TOutlineStroke& Stroke : Outline)
    Drawing.Outline.push_back({std::pmr::vector<TOutlineVertex>(Stroke.Vertices.begin(), Stroke.Vertices.end())});
  return Drawing;
}

TGlyphDrawing TGlyphDrawer::Draw(int AIndex) const {
  const TShxFont& Font = FLookup.Font();
  if (AIndex < 0 || AIndex >= Font.Count()) return {};
  return Draw(Font.GetShape(AIndex));
}

}  // namespace ShxFont
