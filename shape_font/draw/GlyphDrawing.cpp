#include "shape_font/draw/GlyphDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/runtime/Format.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/model/ShxFont.h"

namespace ShxFont {

namespace {

constexpr int MaxSubshapeDepth = 16;
constexpr std::size_t MaxSavedPoints = 4;

constexpr double OctantAngle = std::numbers::pi / 4;
constexpr double OffsetAngle = OctantAngle / 256;  // unit of the offsets of code 11
constexpr double FullTurn = 2 * std::numbers::pi;
// Arcs become polylines with a segment at most every 5 degrees, and finer
// for large radii, so that no segment strays more than ArcTolerance units
// from the true arc.
constexpr double MaxArcStep = 5 * std::numbers::pi / 180;
constexpr double ArcTolerance = 0.02;
constexpr int MaxArcSegments = 4096;

// The vector directions lie on a square, not a circle.
constexpr double DirectionX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
constexpr double DirectionY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

int Signed(std::uint8_t AByte) { return static_cast<std::int8_t>(AByte); }

// Points further out than this are no drawing anyone can look at; a shape
// whose scale or radius takes it there (or to infinity) is refused.
constexpr double MaxCoordinate = 1e12;

bool IsDrawable(TGlyphPoint APoint) {
  return std::abs(APoint.X) <= MaxCoordinate && std::abs(APoint.Y) <= MaxCoordinate;  // false for NaN too
}

// The pen's state while one top-level shape is drawn, and what it has drawn.
class TPlotter {
public:
  TPlotter(const TShapeLookup& ALookup, TGlyphDrawing& AOut, std::size_t AMaxWork, bool AWithArcs = false)
      : FLookup(ALookup), FIsUniFont(ALookup.Font().IsUniFont()), FOut(AOut), FMaxWork(AMaxWork), FWithArcs(AWithArcs) {}

  void DrawTopLevel(const TShxShape& AShape) {
    FTopNumber = AShape.Number();
    Run(AShape, 0);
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
            if (FSavedCount == MaxSavedPoints) return Fail("Position stack overflow in shape %d", Number);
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
            for (std::size_t K = 1; K + 1 < Item.Operands.size(); K += 2)
              MoveBy(Signed(Op(K)) * FScale, Signed(Op(K + 1)) * FScale);
            break;
          case 10: OctantArc(Op(1) * FScale, Op(2)); break;
          case 11: FractionalArc(Op(1), Op(2), (Op(3) * 256 + Op(4)) * FScale, Op(5)); break;
          case 12: BulgeArc(Signed(Op(1)) * FScale, Signed(Op(2)) * FScale, Signed(Op(3))); break;
          case 13:
            for (std::size_t K = 1; K + 2 < Item.Operands.size(); K += 3)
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
  void EndStroke() { FInStroke = false; }

  // Moves the pen to ATo, drawing a line when it is down.
  void LineTo(TGlyphPoint ATo) {
    if (!IsDrawable(ATo)) {
      Fail("Shape %d is too large to draw", FNumber);
      return;
    }
    if (FPenDown) {
      if (!Spend(1)) {
        TooComplex();
        return;
      }
      if (!FInStroke) {
        FOut.Strokes.push_back({FOut.Points.size(), 1});
        FOut.Points.push_back(FAt);
        FOut.Include(FAt);
        FInStroke = true;
        if (FWithArcs) FOut.Outline.push_back({{{FAt.X, FAt.Y, 0}}});
      }
      FOut.Points.push_back(ATo);
      ++FOut.Strokes.back().Count;
      FOut.Include(ATo);
      if (FWithArcs && !FInArc) FOut.Outline.back().Vertices.push_back({ATo.X, ATo.Y, 0});
    }
    FAt = ATo;
  }

  void MoveBy(double ADx, double ADy) { LineTo({FAt.X + ADx, FAt.Y + ADy}); }

  // An arc about ACentre from AStart (radians) through ASweep (negative:
  // clockwise), ending exactly at AEnd.
  void Arc(TGlyphPoint ACentre, double ARadius, double AStart, double ASweep, TGlyphPoint AEnd) {
    if (!FPenDown) {
      LineTo(AEnd);
      return;
    }
    double Step = MaxArcStep;
    if (ARadius > ArcTolerance) Step = std::min(Step, 2 * std::acos(1 - ArcTolerance / ARadius));
    // Huge radii make the step 0 and the count infinite: compare before converting.
    const double Wanted = std::ceil(std::abs(ASweep) / Step);
    const int Segments = Wanted >= 1 && Wanted < MaxArcSegments ? static_cast<int>(Wanted)
                         : Wanted >= MaxArcSegments             ? MaxArcSegments
                                                                : 1;
    FInArc = true;
    for (int K = 1; K < Segments && FOut.Fault.empty(); ++K) {
      const double Angle = AStart + ASweep * K / Segments;
      LineTo({ACentre.X + ARadius * std::cos(Angle), ACentre.Y + ARadius * std::sin(Angle)});
    }
    if (FOut.Fault.empty()) LineTo(AEnd);
    FInArc = false;
    if (FWithArcs && FOut.Fault.empty() && !FOut.Outline.empty()) {
      // One vertex with the arc's bulge, two for an arc past a half circle
      // (whose bulge would pass 1, and be infinite for a whole circle).
      const int Pieces = std::abs(ASweep) > std::numbers::pi ? 2 : 1;
      const double Bulge = std::tan(ASweep / (4 * Pieces));
      if (Pieces == 2) {
        const double Middle = AStart + ASweep / 2;
        FOut.Outline.back().Vertices.push_back(
            {ACentre.X + ARadius * std::cos(Middle), ACentre.Y + ARadius * std::sin(Middle), Bulge});
      }
      FOut.Outline.back().Vertices.push_back({AEnd.X, AEnd.Y, Bulge});
    }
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

  // An arc to the current point + (ADx, ADy) whose height over the chord is
  // |ABulge| / 127 of half the chord; positive bulges turn counter-clockwise.
  void BulgeArc(double ADx, double ADy, int ABulge) {
    const TGlyphPoint End{FAt.X + ADx, FAt.Y + ADy};
    const double Chord = std::hypot(ADx, ADy);
    if (ABulge == 0 || Chord == 0) {
      LineTo(End);
      return;
    }
    // The arc's angle is four times the angle whose tangent is the bulge.
    const double Angle = 4 * std::atan(std::abs(ABulge) / 127.0);
    const double Radius = Chord / (2 * std::sin(Angle / 2));
    const double ToCentre = Radius * std::cos(Angle / 2);  // from the chord's midpoint
    const double Side = ABulge > 0 ? 1 : -1;               // centre left of the chord when counter-clockwise
    const TGlyphPoint Centre{FAt.X + ADx / 2 - Side * ADy / Chord * ToCentre,
                             FAt.Y + ADy / 2 + Side * ADx / Chord * ToCentre};
    const double Start = std::atan2(FAt.Y - Centre.Y, FAt.X - Centre.X);
    Arc(Centre, Radius, Start, Side * Angle, End);
  }

  const TShapeLookup& FLookup;
  bool FIsUniFont;
  TGlyphDrawing& FOut;
  TGlyphPoint FAt;
  bool FPenDown = true;
  bool FInStroke = false;
  double FScale = 1;
  TGlyphPoint FSaved[MaxSavedPoints];
  std::size_t FSavedCount = 0;
  std::size_t FWork = 0;
  std::size_t FMaxWork;
  bool FWithArcs;
  bool FInArc = false;  // the points of an arc's polyline are no vertices of its outline
  int FNumber = 0;     // the shape whose definition is running
  int FTopNumber = 0;  // the shape asked for
};

}  // namespace

TGlyphDrawer::TGlyphDrawer(const TShxFont& AFont) : FLookup(AFont) {}

TGlyphDrawing TGlyphDrawer::Draw(const TShxShape& AShape) const { return Draw(AShape, MaxGlyphWork); }

TGlyphDrawing TGlyphDrawer::Draw(const TShxShape& AShape, std::size_t AMaxWork) const {
  TGlyphDrawing Drawing;
  try {
    TPlotter(FLookup, Drawing, AMaxWork).DrawTopLevel(AShape);
  } catch (const std::exception&) {
    // Only running out of memory can get here; keep what was drawn.
    Drawing.Fault = "Not enough memory to draw shape " + std::to_string(AShape.Number());
  }
  return Drawing;
}

TGlyphDrawing TGlyphDrawer::DrawWithArcs(const TShxShape& AShape) const {
  TGlyphDrawing Drawing;
  try {
    TPlotter(FLookup, Drawing, MaxGlyphWork, true).DrawTopLevel(AShape);
  } catch (const std::exception&) {
    Drawing.Fault = "Not enough memory to draw shape " + std::to_string(AShape.Number());
  }
  return Drawing;
}

TGlyphDrawing TGlyphDrawer::Draw(int AIndex) const {
  const TShxFont& Font = FLookup.Font();
  if (AIndex < 0 || AIndex >= Font.Count()) return {};
  return Draw(Font.GetShape(AIndex));
}

}  // namespace ShxFont
