#include "drawing/TextPlacement.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>

#include "drawing/TextContent.h"
#include "platform/runtime/Format.h"

namespace Drawing {

namespace {

using ShxFont::TGlyphDrawing;
using ShxFont::TGlyphPoint;
using ShxFont::TStrokeDrawing;
using ShxFont::TTextCharacter;

constexpr double RadiansPerDegree = std::numbers::pi / 180;
// Underline and overline, in text heights from the baseline.
constexpr double UnderlineHeight = -0.2;
constexpr double OverlineHeight = 1.2;
// A stacked fraction's parts: their height and baselines, and the height
// of the bar between them, in text heights.
constexpr double StackSize = 0.5;
constexpr double StackUpperBase = 0.6;
constexpr double StackLowerBase = -0.1;
constexpr double StackBar = 0.5;
// The width of a character drawn without a font, in text heights.
constexpr double BoxWidth = 0.8;

bool Positive(double AValue) { return std::isfinite(AValue) && AValue > 0; }

// A run's scales in one typeface: drawing units of one font unit up and
// across, and the slant.
struct TScales {
  double Up = 1;
  double Across = 1;
  double Slant = 0;
};

TScales ScalesOf(const TTextFormat& AFormat, double AHeight, const TTypeface* ATypeface) {
  TScales Scales;
  Scales.Up = ATypeface != nullptr ? AHeight / ATypeface->Above() : AHeight;
  Scales.Across = Scales.Up * (Positive(AFormat.WidthFactor) ? AFormat.WidthFactor : 1);
  const double Angle = std::isfinite(AFormat.ObliqueAngle)
                           ? std::clamp(AFormat.ObliqueAngle, -ShxFont::MaxObliqueAngle, ShxFont::MaxObliqueAngle)
                           : 0;
  Scales.Slant = std::tan(Angle * RadiansPerDegree);
  return Scales;
}

// One piece of a text: a character or a stack in its run's formatting, or
// a line break.
struct TPiece {
  const TTextRun* Run = nullptr;
  std::size_t Index = 0;
  TTypeface* Typeface = nullptr;
  double Advance = 0;
  bool Space = false;
};

// A line of the text as it is set: its strokes with the baseline at y 0
// and the pen starting at x 0, the pen's advance, and its heights.
struct TSetLine {
  TStrokeDrawing Drawing;
  double Width = 0;
  double Above = 0;
  double Below = 0;
};

// Where decorations of the pieces next to each other join into one: an
// underline, an overline, the box of characters without a font.
struct TSpan {
  bool Open = false;
  double Start = 0;
  double End = 0;
  double Height = 0;
};

class TSetter {
public:
  TSetter(TTypefaces& ATypefaces, TTypeface* AStyleTypeface, TTextPlacement& AOut)
      : FTypefaces(ATypefaces), FStyleTypeface(AStyleTypeface), FOut(AOut) {}

  // The runs set in lines, words wrapped where a line would pass
  // AWrapWidth (none when not positive).
  std::vector<TSetLine> Set(const std::vector<TTextRun>& ARuns, double AWrapWidth) {
    std::vector<TPiece> Pieces;
    for (const TTextRun& Run : ARuns) {
      TTypeface* Typeface = TypefaceOf(Run);
      if (Run.Kind == TTextRun::TKind::Text) {
        for (std::size_t Index = 0; Index < Run.Characters.size(); ++Index)
          Pieces.push_back(Measure({&Run, Index, Typeface}));
      } else {
        Pieces.push_back(Measure({&Run, 0, Typeface}));
      }
    }
    std::vector<TSetLine> Lines;
    for (const auto& [First, Last] : Wrap(Pieces, AWrapWidth)) {
      TSetLine& Line = Lines.emplace_back();
      Lay(std::span(Pieces).subspan(First, Last - First), Line);
    }
    return Lines;
  }

private:
  TTypeface* TypefaceOf(const TTextRun& ARun) {
    if (!ARun.Format.Font.empty())
      if (TTypeface* Named = FTypefaces.Named(ARun.Format.Font).Typeface) return Named;
    return FStyleTypeface;
  }

  const TGlyphDrawing* Glyph(TTypeface& ATypeface, const TTextCharacter& ACharacter) {
    bool Missing = false;
    const TGlyphDrawing* Drawing = ATypeface.Glyph(ACharacter, Missing);
    if (Missing) {
      std::string Text;
      Platform::AppendUtf8(Text, ACharacter.CodePoint);
      Note(FOut.Missing, std::move(Text));
    }
    if (Drawing != nullptr && !Drawing->Fault.empty()) Note(FOut.Faults, Drawing->Fault);
    return Drawing;
  }

  static void Note(std::vector<std::string>& AList, std::string AText) {
    if (std::find(AList.begin(), AList.end(), AText) == AList.end()) AList.push_back(std::move(AText));
  }

  // The advance of characters in one formatting, at AHeight.
  double Advance(const std::vector<TTextCharacter>& ACharacters, const TTextFormat& AFormat, double AHeight,
                 TTypeface* ATypeface) {
    const TScales Scales = ScalesOf(AFormat, AHeight, ATypeface);
    const double Tracking = Positive(AFormat.Tracking) ? AFormat.Tracking : 1;
    double Width = 0;
    for (const TTextCharacter& Character : ACharacters) {
      if (ATypeface == nullptr) {
        Width += BoxWidth * Scales.Across * Tracking;
        continue;
      }
      if (const TGlyphDrawing* Drawing = Glyph(*ATypeface, Character))
        Width += Drawing->EndPoint.X * Scales.Across * Tracking;
    }
    return Width;
  }

  TPiece Measure(TPiece APiece) {
    const TTextRun& Run = *APiece.Run;
    const double Height = Run.Format.Height;
    if (Run.Kind == TTextRun::TKind::Text) {
      const TTextCharacter& Character = Run.Characters[APiece.Index];
      APiece.Space = Character.CodePoint == U' ' && !Character.ShapeNumber;
      APiece.Advance = Advance({Character}, Run.Format, Height, APiece.Typeface);
    } else if (Run.Kind == TTextRun::TKind::Stack) {
      const double Part = Height * StackSize;
      APiece.Advance = std::max(Advance(Run.Characters, Run.Format, Part, APiece.Typeface),
                                Advance(Run.Lower, Run.Format, Part, APiece.Typeface));
    }
    return APiece;
  }

  // The pieces of each line, [first, last): a line breaks at a line break
  // and, where a word would pass the width, at the last space before it
  // (which is dropped); a word longer than the width keeps a line of its own.
  static std::vector<std::pair<std::size_t, std::size_t>> Wrap(const std::vector<TPiece>& APieces, double AWidth) {
    std::vector<std::pair<std::size_t, std::size_t>> Lines;
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t Start = 0;
    std::size_t LastSpace = None;
    double Width = 0;
    for (std::size_t Index = 0; Index < APieces.size(); ++Index) {
      const TPiece& Piece = APieces[Index];
      if (Piece.Run->Kind == TTextRun::TKind::LineBreak) {
        Lines.emplace_back(Start, Index);
        Start = Index + 1;
        LastSpace = None;
        Width = 0;
        continue;
      }
      if (Positive(AWidth) && Width + Piece.Advance > AWidth && LastSpace != None && !Piece.Space) {
        Lines.emplace_back(Start, LastSpace);
        Start = LastSpace + 1;
        LastSpace = None;
        Width = 0;
        for (std::size_t Kept = Start; Kept < Index; ++Kept) Width += APieces[Kept].Advance;
      }
      Width += Piece.Advance;
      if (Piece.Space) LastSpace = Index;
    }
    Lines.emplace_back(Start, APieces.size());
    return Lines;
  }

  // Places characters from the pen at APenX on the baseline ABaseY, at AHeight.
  void Draw(const std::vector<TTextCharacter>& ACharacters, const TTextFormat& AFormat, double AHeight,
            TTypeface* ATypeface, double APenX, double ABaseY, TSetLine& ALine) {
    if (ATypeface == nullptr) return;
    const TScales Scales = ScalesOf(AFormat, AHeight, ATypeface);
    const double Tracking = Positive(AFormat.Tracking) ? AFormat.Tracking : 1;
    for (const TTextCharacter& Character : ACharacters) {
      const TGlyphDrawing* Drawing = Glyph(*ATypeface, Character);
      if (Drawing == nullptr) continue;
      // Each character counts once more as it is placed, so a text of many is bounded too.
      FWork += 1 + Drawing->Points.size();
      if (FWork > ShxFont::MaxTextWork) {
        Note(FOut.Faults, "Text is too long to draw");
        return;
      }
      for (const ShxFont::TGlyphStroke& Stroke : Drawing->Strokes) {
        ALine.Drawing.Strokes.push_back({ALine.Drawing.Points.size(), Stroke.Count});
        for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index) {
          const TGlyphPoint Point = Drawing->Points[Index];
          const TGlyphPoint Placed{APenX + Point.X * Scales.Across + Point.Y * Scales.Up * Scales.Slant,
                                   ABaseY + Point.Y * Scales.Up};
          ALine.Drawing.Points.push_back(Placed);
          ALine.Drawing.Include(Placed);
        }
      }
      APenX += Drawing->EndPoint.X * Scales.Across * Tracking;
    }
  }

  void Segment(TSetLine& ALine, std::initializer_list<TGlyphPoint> APoints) {
    ALine.Drawing.Strokes.push_back({ALine.Drawing.Points.size(), APoints.size()});
    for (const TGlyphPoint Point : APoints) {
      ALine.Drawing.Points.push_back(Point);
      ALine.Drawing.Include(Point);
    }
  }

  // Ends a span where it is open: an underline or overline at its height,
  // or a box.
  void Close(TSpan& ASpan, double AAt, bool ABox, TSetLine& ALine) {
    if (!ASpan.Open) return;
    ASpan.Open = false;
    if (ABox) {
      Segment(ALine, {{ASpan.Start, 0}, {ASpan.End, 0}, {ASpan.End, ASpan.Height}, {ASpan.Start, ASpan.Height},
                      {ASpan.Start, 0}});
    } else {
      const double Y = AAt * ASpan.Height;
      Segment(ALine, {{ASpan.Start, Y}, {ASpan.End, Y}});
    }
  }

  static void Extend(TSpan& ASpan, bool AOn, double AStart, double AEnd, double AHeight) {
    if (!AOn) return;
    if (!ASpan.Open) {
      ASpan = {true, AStart, AEnd, AHeight};
      return;
    }
    ASpan.End = AEnd;
    ASpan.Height = std::max(ASpan.Height, AHeight);
  }

  void Lay(std::span<const TPiece> APieces, TSetLine& ALine) {
    TSpan Under, Over, Box;
    double Pen = 0;
    for (const TPiece& Piece : APieces) {
      const TTextRun& Run = *Piece.Run;
      const TTextFormat& Format = Run.Format;
      const double Height = Format.Height;
      if (!Format.Underline) Close(Under, UnderlineHeight, false, ALine);
      if (!Format.Overline) Close(Over, OverlineHeight, false, ALine);
      if (Piece.Typeface != nullptr) Close(Box, 0, true, ALine);
      if (Run.Kind == TTextRun::TKind::Text) {
        Draw({Run.Characters[Piece.Index]}, Format, Height, Piece.Typeface, Pen, 0, ALine);
      } else {
        const double Part = Height * StackSize;
        const double Upper = Advance(Run.Characters, Format, Part, Piece.Typeface);
        const double Lower = Advance(Run.Lower, Format, Part, Piece.Typeface);
        Draw(Run.Characters, Format, Part, Piece.Typeface, Pen + (Piece.Advance - Upper) / 2, StackUpperBase * Height,
             ALine);
        Draw(Run.Lower, Format, Part, Piece.Typeface, Pen + (Piece.Advance - Lower) / 2, StackLowerBase * Height,
             ALine);
        if (Run.Divider == '/') Segment(ALine, {{Pen, StackBar * Height}, {Pen + Piece.Advance, StackBar * Height}});
        if (Run.Divider == '#')
          Segment(ALine, {{Pen, StackLowerBase * Height}, {Pen + Piece.Advance, (StackUpperBase + StackSize) * Height}});
      }
      if (Piece.Typeface == nullptr) FOut.Boxed = true;
      Extend(Under, Format.Underline, Pen, Pen + Piece.Advance, Height);
      Extend(Over, Format.Overline, Pen, Pen + Piece.Advance, Height);
      Extend(Box, Piece.Typeface == nullptr, Pen, Pen + Piece.Advance, Height);
      ALine.Above = std::max(ALine.Above, Height);
      if (Piece.Typeface != nullptr)
        ALine.Below = std::max(ALine.Below, Piece.Typeface->Below() * Height / Piece.Typeface->Above());
      Pen += Piece.Advance;
    }
    Close(Under, UnderlineHeight, false, ALine);
    Close(Over, OverlineHeight, false, ALine);
    Close(Box, 0, true, ALine);
    ALine.Width = Pen;
  }

  TTypefaces& FTypefaces;
  TTypeface* FStyleTypeface;
  TTextPlacement& FOut;
  std::size_t FWork = 0;
};

// A plane's affine map: (x, y) to (A x + B y + C, D x + E y + F), as a
// transform of points with z kept.
TTransform PlaneMap(double A, double B, double C, double D, double E, double F, double Z) {
  TTransform Map;
  Map.Row[0][0] = A;
  Map.Row[0][1] = B;
  Map.Row[0][3] = C;
  Map.Row[1][0] = D;
  Map.Row[1][1] = E;
  Map.Row[1][3] = F;
  Map.Row[2][3] = Z;
  return Map;
}

void Emit(const TStrokeDrawing& ADrawing, const TTransform& AToWorld, ShxFont::TPathSink& ASink) {
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index) {
      const TPoint3 Point = AToWorld.Apply({ADrawing.Points[Index].X, ADrawing.Points[Index].Y, 0});
      if (Index == Stroke.First) ASink.MoveTo({Point.X, Point.Y});
      else ASink.LineTo({Point.X, Point.Y});
    }
    if (Stroke.Count > 0) ASink.End();
  }
}

double HeightOf(const TGiven<double>& AHeight, const TTextStyle& AStyle) {
  if (AHeight.Given && Positive(AHeight.Value)) return AHeight.Value;
  if (Positive(AStyle.FixedHeight.Value)) return AStyle.FixedHeight.Value;
  return DefaultTextHeight;
}

TPoint3 Cross(TPoint3 A, TPoint3 B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

bool Normalise(TPoint3& AVector) {
  const double Length = std::sqrt(AVector.X * AVector.X + AVector.Y * AVector.Y + AVector.Z * AVector.Z);
  if (!Positive(Length)) return false;
  AVector = {AVector.X / Length, AVector.Y / Length, AVector.Z / Length};
  return true;
}

// The style a text names; where the drawing lacks it, ANamed made a
// style of that name with no font.
const TTextStyle& StyleOf(const TDrawing& ADrawing, const std::string& AName, TTextStyle& ANamed) {
  if (const TTextStyle* Found = ADrawing.FindStyle(AName)) return *Found;
  ANamed.Name = AName;
  return ANamed;
}

// What TEXT and MTEXT begin with: the style the text names (ANamed made
// one where the drawing lacks it), the font chosen for it, told to AOut,
// and the format at the text's height.
struct TStyledText {
  const TTextStyle& Style;
  const TChosenFont& Chosen;
  TTextFormat Base;
};

TStyledText StyledText(const TDrawing& ADrawing, const std::string& AStyleName, const TGiven<double>& AHeight,
                       TTextStyle& ANamed, TTypefaces& ATypefaces, TTextPlacement& AOut) {
  const TTextStyle& Style = StyleOf(ADrawing, AStyleName, ANamed);
  const TChosenFont& Chosen = ATypefaces.OfStyle(Style);
  AOut.Font = Chosen.Choice;
  TTextFormat Base;
  Base.Height = HeightOf(AHeight, Style);
  return {Style, Chosen, Base};
}

}  // namespace

TTextPlacement PlaceText(const TDrawing& ADrawing, const TEntity& ATextEntity, const TText& AText,
                         const TTransform& ABlockToWorld, TTypefaces& ATypefaces, ShxFont::TPathSink& ASink) {
  TTextPlacement Out;
  TTextStyle Named;
  auto [Style, Chosen, Base] = StyledText(ADrawing, AText.Style.Value, AText.Height, Named, ATypefaces, Out);
  Base.WidthFactor = AText.WidthFactor.Value;
  Base.ObliqueAngle = AText.ObliqueAngle.Value;
  const std::vector<TSetLine> Lines = TSetter(ATypefaces, Chosen.Typeface, Out).Set(TextRuns(AText.Value, Base), 0);
  if (Lines.empty()) return Out;
  const TSetLine& Line = Lines.front();

  const int Horizontal = AText.HorizontalJustification;
  const int Vertical = AText.VerticalJustification;
  TPoint3 Anchor = Horizontal == 0 && Vertical == 0 ? AText.Alignment
                   : AText.SecondAlignment.Given   ? AText.SecondAlignment.Value
                                                   : AText.Alignment;
  double Angle = AText.Rotation * RadiansPerDegree;
  double ScaleX = 1, ScaleY = 1, ShiftX = 0, ShiftY = 0;
  switch (Vertical) {
    case 1: ShiftY = -Line.Below; break;
    case 2: ShiftY = (Line.Above - Line.Below) / 2; break;
    case 3: ShiftY = Line.Above; break;
    default: break;
  }
  switch (Horizontal) {
    case 1: ShiftX = Line.Width / 2; break;
    case 2: ShiftX = Line.Width; break;
    case 4:
      ShiftX = Line.Width / 2;
      ShiftY = (Line.Above - Line.Below) / 2;
      break;
    case 3:
    case 5: {
      // Between the two alignment points: aligned scales the height with
      // the width, fit the width alone.
      Anchor = AText.Alignment;
      const double DX = AText.SecondAlignment.Value.X - AText.Alignment.X;
      const double DY = AText.SecondAlignment.Value.Y - AText.Alignment.Y;
      const double Distance = std::hypot(DX, DY);
      if (AText.SecondAlignment.Given && Positive(Distance) && Positive(Line.Width)) {
        Angle = std::atan2(DY, DX);
        ScaleX = Distance / Line.Width;
        if (Horizontal == 3) ScaleY = ScaleX;
      }
      break;
    }
    default: break;
  }
  const std::int16_t Flags = AText.GenerationFlags.Given ? AText.GenerationFlags.Value : Style.GenerationFlags.Value;
  if ((Flags & 2) != 0) ScaleX = -ScaleX;
  if ((Flags & 4) != 0) ScaleY = -ScaleY;
  const double Cos = std::cos(Angle), Sin = std::sin(Angle);
  // q = R S (p - shift) + anchor.
  const double A = Cos * ScaleX, B = -Sin * ScaleY, D = Sin * ScaleX, E = Cos * ScaleY;
  const TTransform Local =
      PlaneMap(A, B, Anchor.X - A * ShiftX - B * ShiftY, D, E, Anchor.Y - D * ShiftX - E * ShiftY, Anchor.Z);
  Emit(Line.Drawing, ABlockToWorld.Then(ObjectToWorld(ATextEntity)).Then(Local), ASink);
  return Out;
}

TTextPlacement PlaceMText(const TDrawing& ADrawing, const TEntity& AEntity, const TMText& AText,
                          const TTransform& ABlockToWorld, TTypefaces& ATypefaces, ShxFont::TPathSink& ASink) {
  TTextPlacement Out;
  TTextStyle Named;
  auto [Style, Chosen, Base] = StyledText(ADrawing, AText.Style.Value, AText.Height, Named, ATypefaces, Out);
  // MTEXT has no width factor or oblique angle of its own: the style's.
  Base.WidthFactor = Positive(Style.WidthFactor.Value) ? Style.WidthFactor.Value : 1;
  Base.ObliqueAngle = Style.ObliqueAngle.Value;
  const std::vector<TSetLine> Lines =
      TSetter(ATypefaces, Chosen.Typeface, Out).Set(MTextRuns(AText.Value, Base), AText.ReferenceWidth);

  // Baselines from the first line's at 0 down, each line a pitch of its
  // own height lower.
  const double Spacing = Positive(AText.LineSpacingFactor.Value) ? AText.LineSpacingFactor.Value : 1;
  std::vector<double> Baselines;
  double Baseline = 0;
  for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
    const double Height = Lines[Index].Above > 0 ? Lines[Index].Above : Base.Height;
    if (Index > 0) Baseline -= LinePitch * Spacing * Height;
    Baselines.push_back(Baseline);
  }
  const double Top = Lines.empty() ? 0 : (Lines.front().Above > 0 ? Lines.front().Above : Base.Height);
  const double Bottom = Lines.empty() ? 0 : Baselines.back() - Lines.back().Below;
  const int Attachment = AText.Attachment >= 1 && AText.Attachment <= 9 ? AText.Attachment - 1 : 0;
  const int Column = Attachment % 3;
  const int Row = Attachment / 3;
  const double ShiftY = Row == 0 ? Top : Row == 1 ? (Top + Bottom) / 2 : Bottom;

  // The text's axes in the world: its direction, else its rotation in the
  // plane of its extrusion.
  TPoint3 Normal = AEntity.Common.Extrusion;
  if (!Normalise(Normal)) Normal = {0, 0, 1};
  TPoint3 XAxis = AText.Direction.Value;
  if (!AText.Direction.Given || !Normalise(XAxis)) {
    const double Angle = AText.Rotation.Value * RadiansPerDegree;
    XAxis = AxesToWorld(ArbitraryAxes(Normal)).ApplyToVector({std::cos(Angle), std::sin(Angle), 0});
  }
  TPoint3 YAxis = Cross(Normal, XAxis);
  if (!Normalise(YAxis)) YAxis = {-XAxis.Y, XAxis.X, 0};
  TTransform Axes = AxesToWorld({XAxis, YAxis, Normal});
  for (int Coordinate = 0; Coordinate < 3; ++Coordinate)
    Axes.Row[Coordinate][3] = Coordinate == 0 ? AText.Insertion.X : Coordinate == 1 ? AText.Insertion.Y : AText.Insertion.Z;
  const TTransform ToWorld = ABlockToWorld.Then(Axes);
  for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
    const double ShiftX = Column == 0 ? 0 : Column == 1 ? Lines[Index].Width / 2 : Lines[Index].Width;
    Emit(Lines[Index].Drawing, ToWorld.Then(PlaneMap(1, 0, -ShiftX, 0, 1, Baselines[Index] - ShiftY, 0)), ASink);
  }
  return Out;
}

}  // namespace Drawing
