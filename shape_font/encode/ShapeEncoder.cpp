#include "shape_font/encode/ShapeEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/model/ShapeCodes.h"

namespace ShxFont {

namespace {

constexpr std::uint8_t PushCode = 5;
constexpr std::uint8_t PopCode = 6;
constexpr std::uint8_t DisplacementsCode = 9;
constexpr std::uint8_t BulgeArcCode = 12;
constexpr std::uint8_t BulgeArcsCode = 13;

// The largest step of a displacement or an arc's chord on either axis; -128
// is left alone, as many readers take a byte of 0x80 for no number.
constexpr int MaxStep = 127;
// An arc's chord is split a little short of that, so that its rounded
// pieces stay within it.
constexpr double MaxArcChord = MaxStep - 1.5;
// Far enough to need no shape at all: clamping keeps rounding defined.
constexpr double MaxGrid = 1e7;
constexpr int MaxArcPieces = 4096;
// Bulges smaller than this draw a straight line.
constexpr double StraightBulge = 1e-9;

struct TGrid {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  friend bool operator==(const TGrid&, const TGrid&) = default;
};

std::int64_t ToGrid(double AValue) {
  if (!(AValue == AValue)) return 0;  // NaN
  const double Clamped = std::clamp(AValue, -MaxGrid, MaxGrid);
  // Halves away from zero, as std::llround, without its call.
  return Clamped >= 0 ? static_cast<std::int64_t>(Clamped + 0.5) : -static_cast<std::int64_t>(0.5 - Clamped);
}

// The vector byte of each move of up to 15 units on either axis that one
// is exact for (0 where none is), found once by trying every direction and
// length.
constexpr int VectorReach = MaxVectorLength;
constexpr auto VectorTable = [] {
  std::array<std::array<std::uint8_t, 2 * VectorReach + 1>, 2 * VectorReach + 1> Table{};
  for (int Direction = 0; Direction < 16; ++Direction)
    for (int Length = 1; Length <= MaxVectorLength; ++Length) {
      const int Dx2 = Length * VectorHalfX[Direction];
      const int Dy2 = Length * VectorHalfY[Direction];
      if (Dx2 % 2 != 0 || Dy2 % 2 != 0) continue;
      auto& Entry = Table[Dx2 / 2 + VectorReach][Dy2 / 2 + VectorReach];
      if (Entry == 0) Entry = static_cast<std::uint8_t>(Length << 4 | Direction);
    }
  return Table;
}();

// The vector byte that moves exactly (ADx, ADy), if there is one.
std::optional<std::uint8_t> VectorFor(std::int64_t ADx, std::int64_t ADy) {
  if (std::abs(ADx) > VectorReach || std::abs(ADy) > VectorReach) return std::nullopt;
  const std::uint8_t Vector = VectorTable[ADx + VectorReach][ADy + VectorReach];
  if (Vector == 0) return std::nullopt;
  return Vector;
}

// AValue * APart / AParts rounded to the nearest, halves away from zero.
std::int64_t RoundedShare(std::int64_t AValue, std::int64_t APart, std::int64_t AParts) {
  const std::int64_t Twice = 2 * AValue * APart / AParts;
  return (Twice + (Twice >= 0 ? 1 : -1)) / 2;
}

std::uint8_t SignedByte(std::int64_t AValue) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(AValue)); }

class TEncoder {
public:
  TEncoder(bool AIsUniFont, std::size_t AMaxBytes) : FIsUniFont(AIsUniFont), FMaxBytes(AMaxBytes) {
    FBytes.reserve(256);
  }

  bool Full() const { return FBytes.size() > FMaxBytes; }

  void Include(std::uint16_t ANumber) {
    Flush();
    Put(PushCode);
    Put(SubshapeCode);
    if (FIsUniFont) Put(static_cast<std::uint8_t>(ANumber >> 8));
    Put(static_cast<std::uint8_t>(ANumber));
    Put(PopCode);
    // The subshape leaves the pen as it ends, up in every shape made here,
    // and the pop brings the position back.
    FPen = TPen::Unknown;
  }

  // Moves the pen up to ATo.
  void MoveTo(TGrid ATo) {
    if (ATo == FAt) return;
    SetPen(false);
    LineTo(ATo);
  }

  // A new stroke from AFrom: the pen lifts even where the last one ended,
  // so that the two stay two.
  void StartStroke(TGrid AFrom) {
    if (FPen == TPen::Down) SetPen(false);
    MoveTo(AFrom);
    SetPen(true);
  }

  void SetPen(bool ADown) {
    const TPen Wanted = ADown ? TPen::Down : TPen::Up;
    if (FPen == Wanted) return;
    Flush();
    Put(ADown ? PenDownCode : PenUpCode);
    FPen = Wanted;
  }

  // A straight move to ATo.
  void LineTo(TGrid ATo) {
    const std::int64_t Dx = ATo.X - FAt.X;
    const std::int64_t Dy = ATo.Y - FAt.Y;
    FAt = ATo;
    if (Dx == 0 && Dy == 0) return;
    if (const auto Vector = VectorFor(Dx, Dy)) {
      Flush();
      Put(*Vector);
      return;
    }
    FlushArcs();
    // Equal parts, each within a displacement's reach and within half a unit
    // of the line, ending exactly at ATo.
    const std::int64_t Parts = (std::max(std::abs(Dx), std::abs(Dy)) + MaxStep - 1) / MaxStep;
    std::int64_t DoneX = 0;
    std::int64_t DoneY = 0;
    for (std::int64_t Part = 1; Part <= Parts && !Full(); ++Part) {
      const std::int64_t X = RoundedShare(Dx, Part, Parts);
      const std::int64_t Y = RoundedShare(Dy, Part, Parts);
      FDisplacements.push_back({X - DoneX, Y - DoneY});
      DoneX = X;
      DoneY = Y;
      if (FDisplacements.size() > FMaxBytes) Flush();
    }
  }

  // An arc of one piece to ATo whose bulge byte is ABulge.
  void ArcTo(TGrid ATo, int ABulge) {
    const std::int64_t Dx = ATo.X - FAt.X;
    const std::int64_t Dy = ATo.Y - FAt.Y;
    if (ABulge == 0 || std::abs(Dx) > MaxStep || std::abs(Dy) > MaxStep) {
      LineTo(ATo);
      return;
    }
    FAt = ATo;
    if (Dx == 0 && Dy == 0) return;
    FlushDisplacements();
    FArcs.push_back({Dx, Dy, ABulge});
  }

  TEncodedShape Finish(TGrid AEnd) {
    MoveTo(AEnd);
    SetPen(false);
    Flush();
    Put(EndOfShapeCode);
    TEncodedShape Result{std::move(FBytes), false};
    Result.TooLong = Result.Bytes.size() > FMaxBytes;
    return Result;
  }

  TGrid At() const { return FAt; }

private:
  enum class TPen : std::uint8_t { Unknown, Up, Down };
  struct TStep {
    std::int64_t Dx;
    std::int64_t Dy;
  };
  struct TArcStep {
    std::int64_t Dx;
    std::int64_t Dy;
    int Bulge;
  };

  void Put(std::uint8_t AByte) {
    if (!Full()) FBytes.push_back(AByte);
  }

  void Flush() {
    FlushDisplacements();
    FlushArcs();
  }

  void FlushDisplacements() {
    if (FDisplacements.size() == 1) {
      Put(DisplacementCode);
      Put(SignedByte(FDisplacements[0].Dx));
      Put(SignedByte(FDisplacements[0].Dy));
    } else if (!FDisplacements.empty()) {
      Put(DisplacementsCode);
      for (const TStep& Step : FDisplacements) {
        Put(SignedByte(Step.Dx));
        Put(SignedByte(Step.Dy));
      }
      Put(0);
      Put(0);
    }
    FDisplacements.clear();
  }

  void FlushArcs() {
    if (FArcs.size() == 1) {
      Put(BulgeArcCode);
      Put(SignedByte(FArcs[0].Dx));
      Put(SignedByte(FArcs[0].Dy));
      Put(SignedByte(FArcs[0].Bulge));
    } else if (!FArcs.empty()) {
      Put(BulgeArcsCode);
      for (const TArcStep& Step : FArcs) {
        Put(SignedByte(Step.Dx));
        Put(SignedByte(Step.Dy));
        Put(SignedByte(Step.Bulge));
      }
      Put(0);
      Put(0);
    }
    FArcs.clear();
  }

  bool FIsUniFont;
  std::size_t FMaxBytes;
  std::vector<std::uint8_t> FBytes;
  std::vector<TStep> FDisplacements;
  std::vector<TArcStep> FArcs;
  TGrid FAt;
  TPen FPen = TPen::Unknown;
};

// The bulge byte of the arc from AFrom through AMiddle to ATo: twice the
// middle's height over the chord, over the chord. A counter-clockwise arc
// (a positive bulge) has its middle right of the chord.
std::optional<int> BulgeThrough(TGrid AFrom, double AMiddleX, double AMiddleY, TGrid ATo) {
  const double Dx = static_cast<double>(ATo.X - AFrom.X);
  const double Dy = static_cast<double>(ATo.Y - AFrom.Y);
  const double Chord2 = Dx * Dx + Dy * Dy;
  if (Chord2 == 0) return 0;
  const double Height = (Dx * (AMiddleY - static_cast<double>(AFrom.Y)) - Dy * (AMiddleX - static_cast<double>(AFrom.X)));
  const double Bulge = -2 * Height / Chord2;  // Height is the height times the chord
  if (std::abs(Bulge) > 1 + 1e-9) return std::nullopt;
  return static_cast<int>(std::clamp(std::lround(Bulge * BulgeByteUnit), -long{BulgeByteUnit}, long{BulgeByteUnit}));
}

// The arc from AFrom to ATo (scaled, before rounding) with bulge ABulge,
// in equal pieces of at most a half circle whose chords a bulge arc can
// hold. The points between the pieces are rounded once like every vertex,
// and each piece's bulge is taken from its rounded ends and its true middle,
// so that the arcs drawn pass through the true ones' middles.
void EncodeArc(TEncoder& AEncoder, double AFromX, double AFromY, double AToX, double AToY, double ABulge) {
  const TGrid End{ToGrid(AToX), ToGrid(AToY)};
  if (!(std::abs(ABulge) >= StraightBulge) || !std::isfinite(ABulge)) {
    AEncoder.LineTo(End);
    return;
  }
  const std::optional<TBulgeArc> Arc = ArcOfBulge({AFromX, AFromY}, {AToX, AToY}, ABulge);
  if (!Arc) {
    AEncoder.LineTo(End);
    return;
  }
  const double Radius = Arc->Radius;
  const double Angle = Arc->Sweep;
  const auto PointAt = [&](double AFraction) { return Arc->At(AFraction); };

  int Pieces = std::abs(ABulge) > 1 ? 2 : 1;
  // The chord of each of n pieces is 2 R sin(|angle| / 2n).
  while (Pieces < MaxArcPieces && 2 * Radius * std::sin(std::abs(Angle) / (2 * Pieces)) > MaxArcChord) Pieces *= 2;
  const TGrid From = AEncoder.At();
  struct TPiece {
    TGrid To;
    int Bulge;
  };
  std::vector<TPiece> Plan;
  // Rounding may bend a piece past a half circle; more pieces then.
  for (; Pieces <= MaxArcPieces; Pieces *= 2) {
    Plan.clear();
    TGrid PieceFrom = From;
    bool Fits = true;
    for (int Piece = 1; Piece <= Pieces && Fits; ++Piece) {
      const TPathPoint PieceTo = PointAt(static_cast<double>(Piece) / Pieces);
      const TGrid To = Piece == Pieces ? End : TGrid{ToGrid(PieceTo.X), ToGrid(PieceTo.Y)};
      const TPathPoint Middle = PointAt((Piece - 0.5) / Pieces);
      const auto Bulge = BulgeThrough(PieceFrom, Middle.X, Middle.Y, To);
      Fits = Bulge.has_value();
      if (Fits) Plan.push_back({To, *Bulge});
      PieceFrom = To;
    }
    if (Fits || AEncoder.Full()) break;
  }
  for (const TPiece& Piece : Plan) AEncoder.ArcTo(Piece.To, Piece.Bulge);
  if (Plan.empty() || Plan.back().To != End) AEncoder.LineTo(End);
}

}  // namespace

// The encoder with the pen's place in glyph units scaled, before rounding,
// which the arcs are worked out from.
class TShapeEncoder::TImpl {
public:
  TImpl(double AScale, bool AIsUniFont, std::size_t AMaxBytes) : FScale(AScale), FEncoder(AIsUniFont, AMaxBytes) {}

  void MoveTo(TPathPoint APoint) {
    FStart = Scaled(APoint);
    FPending = true;
  }

  void LineTo(TPathPoint APoint) {
    const TPathPoint To = Scaled(APoint);
    Begin();
    FEncoder.LineTo(GridOf(To));
    FAt = To;
  }

  void ArcTo(TPathPoint APoint, double ABulge) {
    const TPathPoint To = Scaled(APoint);
    Begin();
    EncodeArc(FEncoder, FAt.X, FAt.Y, To.X, To.Y, ABulge);
    FAt = To;
  }

  // A stroke that never got a segment is a dot where it started.
  void End() { Begin(); }

  void Include(std::uint16_t ANumber) { FEncoder.Include(ANumber); }
  bool Full() const { return FEncoder.Full(); }
  TEncodedShape Finish(double AAdvance) {
    FPending = false;
    return FEncoder.Finish({ToGrid(AAdvance * FScale), 0});
  }

private:
  TPathPoint Scaled(TPathPoint APoint) const { return {APoint.X * FScale, APoint.Y * FScale}; }
  static TGrid GridOf(TPathPoint APoint) { return {ToGrid(APoint.X), ToGrid(APoint.Y)}; }

  // Puts the pen down where the last MoveTo asked for, once there is
  // something to draw from there.
  void Begin() {
    if (!FPending) return;
    FPending = false;
    FEncoder.StartStroke(GridOf(FStart));
    FAt = FStart;
  }

  double FScale;
  TEncoder FEncoder;
  TPathPoint FAt;     // scaled, not rounded
  TPathPoint FStart;  // where the stroke asked for starts
  bool FPending = false;
};

TShapeEncoder::TShapeEncoder(double AScale, bool AIsUniFont, std::size_t AMaxBytes)
    : FImpl(std::make_unique<TImpl>(AScale, AIsUniFont, AMaxBytes)) {}

TShapeEncoder::~TShapeEncoder() = default;

void TShapeEncoder::Include(std::uint16_t ANumber) { FImpl->Include(ANumber); }
void TShapeEncoder::MoveTo(TPathPoint APoint) { FImpl->MoveTo(APoint); }
void TShapeEncoder::LineTo(TPathPoint APoint) { FImpl->LineTo(APoint); }
void TShapeEncoder::ArcTo(TPathPoint APoint, double ABulge) { FImpl->ArcTo(APoint, ABulge); }
void TShapeEncoder::CurveTo(TPathPoint, TPathPoint, TPathPoint APoint) { FImpl->LineTo(APoint); }
void TShapeEncoder::End() { FImpl->End(); }
bool TShapeEncoder::Full() const { return FImpl->Full(); }
TEncodedShape TShapeEncoder::Finish(double AAdvance) { return FImpl->Finish(AAdvance); }

TEncodedShape EncodeShape(const TOutlineGlyph& AGlyph, double AScale, std::span<const std::uint16_t> AIncludes,
                          bool AIsUniFont, std::size_t AMaxBytes) {
  TShapeEncoder Encoder(AScale, AIsUniFont, AMaxBytes);
  // Included glyphs first, while the pen is at the origin they are drawn from.
  for (const std::uint16_t Number : AIncludes) Encoder.Include(Number);
  for (const TOutlineStroke& Stroke : AGlyph.Strokes) {
    // A stroke of one vertex is a dot, and is kept as one.
    if (Stroke.Vertices.empty() || Encoder.Full()) continue;
    const TOutlineVertex& First = Stroke.Vertices.front();
    Encoder.MoveTo({First.X, First.Y});
    for (std::size_t Index = 1; Index < Stroke.Vertices.size() && !Encoder.Full(); ++Index) {
      const TOutlineVertex& To = Stroke.Vertices[Index];
      Encoder.ArcTo({To.X, To.Y}, To.Bulge);
    }
    Encoder.End();
  }
  return Encoder.Finish(AGlyph.Advance);
}

}  // namespace ShxFont
