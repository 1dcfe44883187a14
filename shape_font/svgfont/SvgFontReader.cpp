#include "shape_font/svgfont/SvgFontReader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/PathRecording.h"
#include "shape_font/geometry/StrokeCollector.h"
#include "shape_font/outline/TextScanner.h"

namespace ShxFont {

namespace {

// The largest code point, and so the number of characters a font can hold.
constexpr char32_t MaxCodePoint = 0x10FFFF;
// The most an elliptical arc turns in one cubic of those it becomes.
constexpr double MaxCubicTurn = std::numbers::pi / 2;

bool IsSpace(char AChar) { return AChar == ' ' || AChar == '\t' || AChar == '\n' || AChar == '\r'; }
bool IsNameChar(char AChar) {
  return !IsSpace(AChar) && AChar != '=' && AChar != '>' && AChar != '/' && AChar != '<' && AChar != '"' &&
         AChar != '\'';
}

// An attribute value with its character and entity references resolved;
// nothing for a reference XML does not know.
std::optional<std::string> DecodeReferences(std::string_view AValue) {
  std::string Out;
  for (std::size_t Pos = 0; Pos < AValue.size();) {
    if (AValue[Pos] != '&') {
      Out += AValue[Pos++];
      continue;
    }
    const std::size_t End = AValue.find(';', Pos);
    if (End == std::string_view::npos || End - Pos > 12) return std::nullopt;
    const std::string_view Name = AValue.substr(Pos + 1, End - Pos - 1);
    Pos = End + 1;
    if (Name == "amp") Out += '&';
    else if (Name == "lt") Out += '<';
    else if (Name == "gt") Out += '>';
    else if (Name == "quot") Out += '"';
    else if (Name == "apos") Out += '\'';
    else if (Name.size() >= 2 && Name[0] == '#') {
      char32_t Value = 0;
      const bool IsHex = Name[1] == 'x' || Name[1] == 'X';
      const std::string_view Digits = Name.substr(IsHex ? 2 : 1);
      if (Digits.empty()) return std::nullopt;
      for (const char Char : Digits) {
        int Digit;
        if (Char >= '0' && Char <= '9') Digit = Char - '0';
        else if (IsHex && Char >= 'a' && Char <= 'f') Digit = Char - 'a' + 10;
        else if (IsHex && Char >= 'A' && Char <= 'F') Digit = Char - 'A' + 10;
        else return std::nullopt;
        Value = Value * (IsHex ? 16 : 10) + static_cast<char32_t>(Digit);
        if (Value > 0x10FFFF) return std::nullopt;
      }
      if (Value == 0 || (Value >= 0xD800 && Value <= 0xDFFF)) return std::nullopt;
      Platform::AppendUtf8(Out, Value);
    } else {
      return std::nullopt;
    }
  }
  return Out;
}

struct TAttribute {
  std::string_view Name;
  std::string_view Value;  // as written, references unresolved
};

struct TTag {
  std::string_view Name;  // local name, without a prefix
  bool Closing = false;   // </name>
  bool Empty = false;     // <name/>
  std::vector<TAttribute> Attributes;
  std::size_t Start = 0;

  const TAttribute* Find(std::string_view AName) const {
    for (const TAttribute& Attribute : Attributes)
      if (Attribute.Name == AName) return &Attribute;
    return nullptr;
  }
};

std::string_view LocalName(std::string_view AName) {
  const std::size_t Colon = AName.rfind(':');
  return Colon == std::string_view::npos ? AName : AName.substr(Colon + 1);
}

// Walks the tags of an XML text, skipping comments, CDATA sections,
// processing instructions and declarations.
class TTagScanner {
public:
  explicit TTagScanner(std::string_view AText) : FText(AText) {}

  // The next tag; false at the end, or at markup that does not end (then
  // Broken() says where).
  bool Next(TTag& ATag) {
    while (true) {
      const std::size_t Open = FText.find('<', FPos);
      if (Open == std::string_view::npos) return false;
      FPos = Open;
      const std::string_view Rest = FText.substr(Open);
      if (Rest.starts_with("<!--")) {
        if (!SkipPast("-->", Open + 4)) return false;
      } else if (Rest.starts_with("<![CDATA[")) {
        if (!SkipPast("]]>", Open + 9)) return false;
      } else if (Rest.starts_with("<?")) {
        if (!SkipPast("?>", Open + 2)) return false;
      } else if (Rest.starts_with("<!")) {
        // A declaration; an internal subset in brackets may hold ">".
        const std::size_t Bracket = FText.find_first_of("[>", Open);
        if (Bracket != std::string_view::npos && FText[Bracket] == '[') {
          if (!SkipPast("]", Bracket)) return false;
        }
        if (!SkipPast(">", FPos)) return false;
      } else {
        return Tag(ATag);
      }
    }
  }

  std::optional<std::size_t> Broken() const { return FBroken; }

private:
  bool SkipPast(std::string_view AEnd, std::size_t AFrom) {
    const std::size_t End = FText.find(AEnd, AFrom);
    if (End == std::string_view::npos) {
      FBroken = FPos;
      return false;
    }
    FPos = End + AEnd.size();
    return true;
  }

  bool Tag(TTag& ATag) {
    // The attributes' room is kept from tag to tag.
    ATag.Attributes.clear();
    ATag.Closing = ATag.Empty = false;
    ATag.Start = FPos;
    std::size_t Pos = FPos + 1;
    if (Pos < FText.size() && FText[Pos] == '/') {
      ATag.Closing = true;
      ++Pos;
    }
    const std::size_t NameStart = Pos;
    while (Pos < FText.size() && IsNameChar(FText[Pos])) ++Pos;
    ATag.Name = LocalName(FText.substr(NameStart, Pos - NameStart));
    while (true) {
      while (Pos < FText.size() && IsSpace(FText[Pos])) ++Pos;
      if (Pos >= FText.size()) break;
      if (FText[Pos] == '>') {
        FPos = Pos + 1;
        return true;
      }
      if (FText[Pos] == '/' && Pos + 1 < FText.size() && FText[Pos + 1] == '>') {
        ATag.Empty = true;
        FPos = Pos + 2;
        return true;
      }
      const std::size_t AttributeStart = Pos;
      while (Pos < FText.size() && IsNameChar(FText[Pos])) ++Pos;
      if (Pos == AttributeStart) break;
      const std::string_view Name = FText.substr(AttributeStart, Pos - AttributeStart);
      while (Pos < FText.size() && IsSpace(FText[Pos])) ++Pos;
      if (Pos >= FText.size() || FText[Pos] != '=') break;
      ++Pos;
      while (Pos < FText.size() && IsSpace(FText[Pos])) ++Pos;
      if (Pos >= FText.size() || (FText[Pos] != '"' && FText[Pos] != '\'')) break;
      const char Quote = FText[Pos++];
      const std::size_t End = FText.find(Quote, Pos);
      if (End == std::string_view::npos) break;
      ATag.Attributes.push_back({Name, FText.substr(Pos, End - Pos)});
      Pos = End + 1;
    }
    FBroken = ATag.Start;
    return false;
  }

  std::string_view FText;
  std::size_t FPos = 0;
  std::optional<std::size_t> FBroken;
};

// What is wrong with a glyph's path data: where (an offset in the data),
// what, and whether it only leaves the glyph out (a warning) or is an error.
struct TPathProblem {
  std::size_t Offset = 0;
  std::string Message;
  bool LeavesOut = false;
};

// Path data as pen moves to a sink: SVG's grammar, commands repeated
// implicitly, a moveto's further pairs taken as linetos. Lines go as
// LineTo, circular arcs as ArcTo with their bulge, Béziers and elliptical
// arcs (in cubics of at most a quarter turn) as CurveTo. A subpath's MoveTo
// goes to the sink with its first segment, so that a moveto alone draws
// nothing; one closed at once ("M x y Z") is a dot, as is one whose
// segments stay at its point.
class TPathReader {
public:
  TPathReader(std::string_view AData, TPathSink& ASink) : FData(AData), FSink(ASink) {}

  // Empty when the data is read whole.
  std::optional<TPathProblem> Read() {
    char Command = 0;
    while (true) {
      SkipSeparators();
      if (FPos >= FData.size()) break;
      const std::size_t CommandStart = FPos;
      const char Char = FData[FPos];
      if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(Char) != std::string_view::npos) {
        Command = Char;
        ++FPos;
      } else if (Command == 0 || Command == 'Z' || Command == 'z') {
        return Fault("path data starts with a command letter (M, L, H, V, C, S, Q, T, A or Z)");
      }
      if (++FCommands > MaxSvgGlyphCommands)
        return TPathProblem{CommandStart, "the glyph's path has more than " + std::to_string(MaxSvgGlyphCommands) +
                                              " commands; the glyph is left out",
                            true};
      if (Command != 'Z' && Command != 'z' && !StartsNumber())
        return Fault(std::string("the command \"") + Command + "\" needs numbers");
      if (auto Problem = Run(Command)) return Problem;
      if (FVertices > MaxSvgGlyphVertices)
        return TPathProblem{CommandStart, "the glyph's path has more than " + std::to_string(MaxSvgGlyphVertices) +
                                              " vertices; the glyph is left out",
                            true};
      // A moveto's further pairs are linetos.
      if (Command == 'M') Command = 'L';
      if (Command == 'm') Command = 'l';
    }
    if (FDrawing) FSink.End();
    return std::nullopt;
  }

  // Whether the path has a Bézier or an elliptical arc.
  bool HasCurves() const { return FHasCurves; }

private:
  using TProblem = std::optional<TPathProblem>;

  TProblem Fault(std::string AMessage) const { return TPathProblem{FPos, std::move(AMessage)}; }

  void SkipSeparators() {
    while (FPos < FData.size() && (IsSpace(FData[FPos]) || FData[FPos] == ',')) ++FPos;
  }
  bool StartsNumber() {
    SkipSeparators();
    if (FPos >= FData.size()) return false;
    const char Char = FData[FPos];
    return (Char >= '0' && Char <= '9') || Char == '.' || Char == '-' || Char == '+';
  }
  // One number: sign, digits with a point, exponent; "1-2" and ".5.5" are two each.
  std::optional<double> Number() {
    SkipSeparators();
    std::size_t End = FPos;
    if (End < FData.size() && (FData[End] == '-' || FData[End] == '+')) ++End;
    bool Digits = false;
    while (End < FData.size() && FData[End] >= '0' && FData[End] <= '9') Digits = (++End, true);
    if (End < FData.size() && FData[End] == '.') {
      ++End;
      while (End < FData.size() && FData[End] >= '0' && FData[End] <= '9') Digits = (++End, true);
    }
    if (!Digits) return std::nullopt;
    if (End < FData.size() && (FData[End] == 'e' || FData[End] == 'E')) {
      std::size_t Exponent = End + 1;
      if (Exponent < FData.size() && (FData[Exponent] == '-' || FData[Exponent] == '+')) ++Exponent;
      if (Exponent < FData.size() && FData[Exponent] >= '0' && FData[Exponent] <= '9') {
        End = Exponent;
        while (End < FData.size() && FData[End] >= '0' && FData[End] <= '9') ++End;
      }
    }
    const auto Value = ParseOutlineNumber(FData.substr(FPos, End - FPos));
    if (!Value) return std::nullopt;
    FPos = End;
    return Value;
  }
  // An arc's flag: a single 0 or 1, which needs no separator after it.
  std::optional<bool> Flag() {
    SkipSeparators();
    if (FPos >= FData.size() || (FData[FPos] != '0' && FData[FPos] != '1')) return std::nullopt;
    return FData[FPos++] == '1';
  }

  TProblem Numbers(double* AValues, int ACount) {
    for (int Index = 0; Index < ACount; ++Index) {
      const auto Value = Number();
      if (!Value) return Fault("a number is missing or malformed (or too large)");
      AValues[Index] = *Value;
    }
    return std::nullopt;
  }

  void MoveTo(TPathPoint APoint) {
    if (FDrawing) FSink.End();
    FDrawing = false;
    FAt = FStart = APoint;
    FMoved = true;
    ++FVertices;
  }
  // Puts the pen down at the current point before a segment, where it is up.
  void PenDown() {
    if (!FDrawing) FSink.MoveTo(FAt);
    FDrawing = true;
    FMoved = false;
  }
  void LineTo(TPathPoint APoint) {
    PenDown();
    // A line that goes nowhere adds nothing to the stroke (which may stay a dot).
    if (APoint != FAt) FSink.LineTo(APoint);
    FAt = APoint;
    ++FVertices;
  }
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) {
    PenDown();
    FSink.CurveTo(AControl1, AControl2, APoint);
    FAt = APoint;
    FHasCurves = true;
    ++FVertices;
  }
  // Closes the subpath with a line to its start. A subpath of a moveto
  // alone is a dot there; a second closing draws nothing more.
  void Close() {
    if (FDrawing) {
      if (FAt != FStart) FSink.LineTo(FStart);
      FSink.End();
    } else if (FMoved) {
      FSink.MoveTo(FStart);
      FSink.End();
    }
    FDrawing = FMoved = false;
    FAt = FStart;
  }

  // SVG's elliptical arc from the current point to ATo: a circle's as one
  // bulge arc, an ellipse's as cubics.
  void Arc(double ARx, double ARy, double ARotation, bool ALarge, bool ASweep, TPathPoint ATo) {
    const TPathPoint From = FAt;
    double Rx = std::abs(ARx);
    double Ry = std::abs(ARy);
    // An arc to its own start is left out; one of no radius is a line.
    if (ATo == From) return;
    if (Rx == 0 || Ry == 0) return LineTo(ATo);
    const double Chord = std::hypot(ATo.X - From.X, ATo.Y - From.Y);
    if (std::abs(Rx - Ry) <= 1e-9 * std::max(Rx, Ry)) {
      // A circular arc: its included angle from the chord and the radius
      // (a radius too small for the chord grows to half of it), positive
      // (counter-clockwise in font space, y up) for the sweep flag.
      const double Small = 2 * std::asin(std::min(1.0, Chord / (2 * Rx)));
      const double Sweep = (ALarge ? 2 * std::numbers::pi - Small : Small) * (ASweep ? 1 : -1);
      PenDown();
      FSink.ArcTo(ATo, BulgeOfSweep(Sweep));
      FAt = ATo;
      ++FVertices;
      return;
    }
    // An ellipse: its centre and angles from the end points, as SVG's
    // implementation notes work them out, radii too small grown to fit.
    const double Phi = ARotation * std::numbers::pi / 180;
    const double Cos = std::cos(Phi);
    const double Sin = std::sin(Phi);
    const double X1 = Cos * (From.X - ATo.X) / 2 + Sin * (From.Y - ATo.Y) / 2;
    const double Y1 = -Sin * (From.X - ATo.X) / 2 + Cos * (From.Y - ATo.Y) / 2;
    const double Lambda = (X1 * X1) / (Rx * Rx) + (Y1 * Y1) / (Ry * Ry);
    if (Lambda > 1) {
      Rx *= std::sqrt(Lambda);
      Ry *= std::sqrt(Lambda);
    }
    const double Numerator = Rx * Rx * Ry * Ry - Rx * Rx * Y1 * Y1 - Ry * Ry * X1 * X1;
    const double Denominator = Rx * Rx * Y1 * Y1 + Ry * Ry * X1 * X1;
    double Factor = Denominator > 0 ? std::sqrt(std::max(0.0, Numerator / Denominator)) : 0;
    if (ALarge == ASweep) Factor = -Factor;
    const double Cx1 = Factor * Rx * Y1 / Ry;
    const double Cy1 = -Factor * Ry * X1 / Rx;
    const double Cx = Cos * Cx1 - Sin * Cy1 + (From.X + ATo.X) / 2;
    const double Cy = Sin * Cx1 + Cos * Cy1 + (From.Y + ATo.Y) / 2;
    const double Theta = std::atan2((Y1 - Cy1) / Ry, (X1 - Cx1) / Rx);
    double Delta = std::atan2((-Y1 - Cy1) / Ry, (-X1 - Cx1) / Rx) - Theta;
    if (ASweep && Delta < 0) Delta += 2 * std::numbers::pi;
    if (!ASweep && Delta > 0) Delta -= 2 * std::numbers::pi;
    if (!std::isfinite(Cx) || !std::isfinite(Cy) || !std::isfinite(Delta)) return LineTo(ATo);
    // Each piece a cubic whose controls lie along the tangents at its ends,
    // 4/3 tan(turn / 4) of the way: the ellipse within a few millionths of
    // its radius for a quarter turn.
    const int Pieces = std::max(1, static_cast<int>(std::ceil(std::abs(Delta) / MaxCubicTurn - 1e-9)));
    const double Turn = Delta / Pieces;
    const double Reach = 4.0 / 3 * std::tan(Turn / 4);
    const auto PointAt = [&](double AAngle) {
      const double X = Rx * std::cos(AAngle);
      const double Y = Ry * std::sin(AAngle);
      return TPathPoint{Cx + Cos * X - Sin * Y, Cy + Sin * X + Cos * Y};
    };
    const auto TangentAt = [&](double AAngle) {
      const double X = -Rx * std::sin(AAngle);
      const double Y = Ry * std::cos(AAngle);
      return TPathPoint{Cos * X - Sin * Y, Sin * X + Cos * Y};
    };
    TPathPoint Start = From;
    for (int Piece = 1; Piece <= Pieces; ++Piece) {
      const double StartAngle = Theta + Turn * (Piece - 1);
      const double EndAngle = Theta + Turn * Piece;
      const TPathPoint End = Piece == Pieces ? ATo : PointAt(EndAngle);
      const TPathPoint StartTangent = TangentAt(StartAngle);
      const TPathPoint EndTangent = TangentAt(EndAngle);
      CurveTo({Start.X + Reach * StartTangent.X, Start.Y + Reach * StartTangent.Y},
              {End.X - Reach * EndTangent.X, End.Y - Reach * EndTangent.Y}, End);
      Start = End;
    }
  }

  // The reflection of the last control point about the current point, where
  // the command before was a Bézier of the same kind (a cubic for ACubic,
  // else a quadratic); else the current point.
  TPathPoint Reflected(bool ACubic) const {
    if (!FLastControl || FLastCubic != ACubic) return FAt;
    return {2 * FAt.X - FLastControl->X, 2 * FAt.Y - FLastControl->Y};
  }

  TProblem Run(char ACommand) {
    const bool Relative = ACommand >= 'a';
    const TPathPoint Base = Relative ? FAt : TPathPoint{};
    const auto At = [&](double AX, double AY) { return TPathPoint{Base.X + AX, Base.Y + AY}; };
    double V[7];
    const char Upper = static_cast<char>(Relative ? ACommand - 'a' + 'A' : ACommand);
    std::optional<TPathPoint> Control;
    bool Cubic = false;
    switch (Upper) {
      case 'Z': Close(); break;
      case 'M':
        if (auto Problem = Numbers(V, 2)) return Problem;
        MoveTo(At(V[0], V[1]));
        break;
      case 'L':
        if (auto Problem = Numbers(V, 2)) return Problem;
        LineTo(At(V[0], V[1]));
        break;
      case 'H':
        if (auto Problem = Numbers(V, 1)) return Problem;
        LineTo({Base.X + V[0], FAt.Y});
        break;
      case 'V':
        if (auto Problem = Numbers(V, 1)) return Problem;
        LineTo({FAt.X, Base.Y + V[0]});
        break;
      case 'C':
      case 'S': {
        const bool Smooth = Upper == 'S';
        if (auto Problem = Numbers(V, Smooth ? 4 : 6)) return Problem;
        const TPathPoint First = Smooth ? Reflected(true) : At(V[0], V[1]);
        const double* Rest = Smooth ? V : V + 2;
        Control = At(Rest[0], Rest[1]);
        Cubic = true;
        CurveTo(First, *Control, At(Rest[2], Rest[3]));
        break;
      }
      case 'Q':
      case 'T': {
        const bool Smooth = Upper == 'T';
        if (auto Problem = Numbers(V, Smooth ? 2 : 4)) return Problem;
        const TPathPoint From = FAt;
        Control = Smooth ? Reflected(false) : At(V[0], V[1]);
        const TPathPoint To = Smooth ? At(V[0], V[1]) : At(V[2], V[3]);
        PenDown();
        FSink.QuadTo(From, *Control, To);
        FAt = To;
        FHasCurves = true;
        ++FVertices;
        break;
      }
      case 'A': {
        if (auto Problem = Numbers(V, 3)) return Problem;
        const auto Large = Flag();
        const auto Sweep = Large ? Flag() : std::nullopt;
        if (!Sweep) return Fault("an arc's flags are 0 or 1");
        if (auto Problem = Numbers(V + 3, 2)) return Problem;
        Arc(V[0], V[1], V[2], *Large, *Sweep, At(V[3], V[4]));
        break;
      }
      default: return Fault("unknown path command");
    }
    // Only a Bézier leaves a control for the next smooth one to reflect.
    FLastControl = Control;
    FLastCubic = Cubic;
    return std::nullopt;
  }

  std::string_view FData;
  TPathSink& FSink;
  std::size_t FPos = 0;
  std::size_t FCommands = 0;
  std::size_t FVertices = 0;
  TPathPoint FAt;
  TPathPoint FStart;
  bool FDrawing = false;  // the sink has the current subpath's MoveTo
  bool FMoved = false;    // the subpath is a moveto with nothing after it yet
  bool FHasCurves = false;
  std::optional<TPathPoint> FLastControl;
  bool FLastCubic = false;
};

class TSvgFontParser {
public:
  TSvgFontParser(std::string_view AText, TFormatDiagnostics& ADiagnostics)
      : FText(AText), FDiagnostics(ADiagnostics), FTags(AText), FCodePoints(MaxCodePoint + 1) {}

  TOutlineFont Parse() {
    TOutlineFont Font;
    TTag Tag;
    bool InFont = false;
    bool FontSeen = false;
    double FontAdvance = 0;
    std::string FontId;
    while (!FDiagnostics.TooManyErrors() && FTags.Next(Tag)) {
      if (!InFont) {
        if (Tag.Name == "font" && !Tag.Closing && !FontSeen) {
          FontSeen = true;
          InFont = !Tag.Empty;
          FontAdvance = NumberAttribute(Tag, "horiz-adv-x").value_or(0);
          if (const auto Id = TextAttribute(Tag, "id")) FontId = *Id;
        }
        continue;
      }
      if (Tag.Name == "font" && Tag.Closing) {
        InFont = false;
        continue;
      }
      if (Tag.Closing) continue;
      if (Tag.Name == "font-face") {
        if (const auto Family = TextAttribute(Tag, "font-family")) Font.Name = *Family;
        // The heights the font states, which its writer gives back and the
        // build takes for the capitals' height.
        if (const auto CapHeight = NumberAttribute(Tag, "cap-height"); CapHeight && *CapHeight > 0)
          Font.StatedCapitalHeight = *CapHeight;
        if (const auto Descent = NumberAttribute(Tag, "descent"); Descent && *Descent <= 0)
          Font.StatedDescent = -*Descent;
      } else if (Tag.Name == "glyph") {
        Glyph(Tag, FontAdvance, Font);
      }
    }
    if (const auto Broken = FTags.Broken()) Error(*Broken, "markup that does not end");
    if (!FontSeen) FDiagnostics.Error(0, 0, "no <font> element: not an SVG font");
    if (Font.Name.empty()) Font.Name = FontId;
    return Font;
  }

private:
  // Line and column of an offset, counted on from the last one asked.
  std::pair<int, int> Place(std::size_t AOffset) {
    if (AOffset < FPlaceOffset) {
      FPlaceOffset = 0;
      FPlaceLine = 1;
      FPlaceLineStart = 0;
    }
    for (; FPlaceOffset < AOffset && FPlaceOffset < FText.size(); ++FPlaceOffset)
      if (FText[FPlaceOffset] == '\n') {
        ++FPlaceLine;
        FPlaceLineStart = FPlaceOffset + 1;
      }
    return {FPlaceLine, static_cast<int>(AOffset - FPlaceLineStart) + 1};
  }
  void Error(std::size_t AOffset, std::string AMessage) {
    const auto [Line, Column] = Place(AOffset);
    FDiagnostics.Error(Line, Column, std::move(AMessage));
  }
  void Warning(std::size_t AOffset, std::string AMessage) {
    const auto [Line, Column] = Place(AOffset);
    FDiagnostics.Warning(Line, Column, std::move(AMessage));
  }
  std::size_t OffsetOf(std::string_view APart) const { return static_cast<std::size_t>(APart.data() - FText.data()); }

  std::optional<std::string> TextAttribute(const TTag& ATag, std::string_view AName) {
    const TAttribute* Attribute = ATag.Find(AName);
    if (Attribute == nullptr) return std::nullopt;
    auto Value = DecodeReferences(Attribute->Value);
    if (!Value) Error(OffsetOf(Attribute->Value), "an unknown reference in \"" + std::string(AName) + "\"");
    return Value;
  }
  std::optional<double> NumberAttribute(const TTag& ATag, std::string_view AName) {
    const TAttribute* Attribute = ATag.Find(AName);
    if (Attribute == nullptr) return std::nullopt;
    std::string_view Value = Attribute->Value;
    while (!Value.empty() && IsSpace(Value.front())) Value.remove_prefix(1);
    while (!Value.empty() && IsSpace(Value.back())) Value.remove_suffix(1);
    const auto Number = ParseOutlineNumber(Value);
    if (!Number) Error(OffsetOf(Attribute->Value), "\"" + std::string(AName) + "\" is not a number (or is too large)");
    return Number;
  }

  void Glyph(const TTag& ATag, double AFontAdvance, TOutlineFont& AFont) {
    const auto Unicode = TextAttribute(ATag, "unicode");
    if (!Unicode) {
      if (ATag.Find("unicode") == nullptr) Warning(ATag.Start, "a glyph without \"unicode\" is left out");
      return;
    }
    std::size_t Pos = 0;
    const char32_t CodePoint = Unicode->empty() ? 0 : Platform::NextCodePoint(*Unicode, Pos);
    if (Unicode->empty() || Pos != Unicode->size()) {
      Warning(ATag.Start, "a glyph of " + std::string(Unicode->empty() ? "no character" : "several characters") +
                              " is left out");
      return;
    }
    if (CodePoint == Platform::ReplacementCharacter && *Unicode != "\xEF\xBF\xBD") {
      Error(ATag.Start, "a glyph's \"unicode\" is not UTF-8");
      return;
    }
    if (CodePoint > MaxCodePoint || FCodePoints[CodePoint]) {
      Warning(ATag.Start, "a second glyph for the same character is left out");
      return;
    }
    FCodePoints[CodePoint] = true;
    TOutlineGlyph Glyph;
    Glyph.CodePoint = CodePoint;
    Glyph.Line = Place(ATag.Start).first;
    Glyph.Advance = NumberAttribute(ATag, "horiz-adv-x").value_or(AFontAdvance);
    if (const TAttribute* Data = ATag.Find("d"); Data != nullptr && !Path(*Data, AFont, Glyph)) return;
    AFont.Glyphs.push_back(std::move(Glyph));
  }

  // Reads the path data AData into AGlyph: its strokes where it has lines
  // and circular arcs alone, else its path. False where the glyph is to be
  // left out (with the message given).
  bool Path(const TAttribute& AData, TOutlineFont& AFont, TOutlineGlyph& AGlyph) {
    // The data is read where it lies in the file; only data with a
    // reference in it is decoded into a copy.
    std::optional<std::string> Decoded;
    if (AData.Value.find('&') != std::string_view::npos) {
      Decoded = DecodeReferences(AData.Value);
      if (!Decoded) {
        Error(OffsetOf(AData.Value), "an unknown reference in \"d\"");
        return false;
      }
    }
    TPathRecording Recording;
    TPathReader Reader(Decoded ? std::string_view(*Decoded) : AData.Value, Recording);
    if (const auto Problem = Reader.Read()) {
      // A decoded text's offset matches the file's where no reference stood
      // before it, as in any real path.
      const std::size_t Offset = OffsetOf(AData.Value) + std::min(Problem->Offset, AData.Value.size());
      if (Problem->LeavesOut) Warning(Offset, Problem->Message);
      else Error(Offset, Problem->Message);
      return false;
    }
    if (Reader.HasCurves()) {
      // A copy holds the recording in as little room as it takes.
      AGlyph.Path = std::make_shared<const TPathRecording>(Recording);
      return true;
    }
    // The strokes are collected apart, then each copied into the font's
    // arena in the room it takes, so that the arena keeps no room a
    // stroke outgrew.
    TStrokeCollector Collector(FScratch, FScratchStrokes);
    Recording.Replay(Collector);
    Collector.End();
    AGlyph.Strokes.reserve(FScratchStrokes.size());
    for (const TOutlineStroke& Stroke : FScratchStrokes) {
      TOutlineStroke& Copy = AGlyph.Strokes.emplace_back(AFont.NewStroke());
      Copy.Vertices.assign(Stroke.Vertices.begin(), Stroke.Vertices.end());
    }
    FScratchStrokes.clear();
    if (FScratch.Arena) FScratch.Arena->release();
    return true;
  }

  std::string_view FText;
  TFormatDiagnostics& FDiagnostics;
  TTagScanner FTags;
  // The characters that have a glyph.
  std::vector<bool> FCodePoints;
  // Where a glyph's strokes are collected before they go to the font.
  TOutlineFont FScratch;
  std::vector<TOutlineStroke> FScratchStrokes;
  std::size_t FPlaceOffset = 0;
  int FPlaceLine = 1;
  std::size_t FPlaceLineStart = 0;
};

}  // namespace

TOutlineFont ReadSvgFontText(std::string_view AText, TFormatDiagnostics& ADiagnostics) {
  try {
    return TSvgFontParser(AText, ADiagnostics).Parse();
  } catch (const std::bad_alloc&) {
    // What was read is let go of by now, which leaves room for the message.
    ADiagnostics.Error(0, 0, "not enough memory to read the font");
    return {};
  }
}

bool LooksLikeSvgFont(std::string_view AText) {
  std::size_t Pos = AText.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (Pos < AText.size() && IsSpace(AText[Pos])) ++Pos;
  if (Pos >= AText.size() || AText[Pos] != '<') return false;
  TTagScanner Tags(AText);
  TTag Tag;
  while (Tags.Next(Tag))
    if (Tag.Name == "font" && !Tag.Closing) return true;
  return false;
}

}  // namespace ShxFont
