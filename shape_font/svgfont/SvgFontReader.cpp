#include "shape_font/svgfont/SvgFontReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/outline/TextScanner.h"

namespace ShxFont {

namespace {

// Lines a curve or elliptical arc becomes, at most.
constexpr int MaxCurveLines = 256;
constexpr double MinTolerance = 1e-6;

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
    ATag = {};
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

struct TPoint {
  double X = 0;
  double Y = 0;
};

// Path data as strokes: SVG's grammar, commands repeated implicitly, a
// moveto's further pairs taken as linetos.
class TPathReader {
public:
  TPathReader(std::string_view AData, double ATolerance, std::vector<TOutlineStroke>& AStrokes)
      : FData(AData), FTolerance(std::max(ATolerance, MinTolerance)), FStrokes(AStrokes) {}

  // Empty when the data is read whole; else what is wrong, with the
  // offset in the data where it is.
  std::optional<std::pair<std::size_t, std::string>> Read() {
    char Command = 0;
    while (true) {
      SkipSeparators();
      if (FPos >= FData.size()) return std::nullopt;
      const char Char = FData[FPos];
      if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(Char) != std::string_view::npos) {
        Command = Char;
        ++FPos;
      } else if (Command == 0 || Command == 'Z' || Command == 'z') {
        return Fault("path data starts with a command letter (M, L, H, V, C, S, Q, T, A or Z)");
      }
      if (Command != 'Z' && Command != 'z' && !StartsNumber()) {
        if (FPos >= FData.size() || !StartsNumber())
          return Fault(std::string("the command \"") + Command + "\" needs numbers");
      }
      if (auto Problem = Run(Command)) return Problem;
      // A moveto's further pairs are linetos.
      if (Command == 'M') Command = 'L';
      if (Command == 'm') Command = 'l';
    }
  }

private:
  using TProblem = std::optional<std::pair<std::size_t, std::string>>;

  TProblem Fault(std::string AMessage) const { return std::pair{FPos, std::move(AMessage)}; }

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

  void MoveTo(TPoint APoint) {
    FAt = FStart = APoint;
    FOpen = false;
  }
  void Vertex(TPoint APoint, double ABulge = 0) {
    if (!FOpen) {
      FStrokes.push_back({{{FAt.X, FAt.Y, 0}}});
      FOpen = true;
    }
    FStrokes.back().Vertices.push_back({APoint.X, APoint.Y, ABulge});
    FAt = APoint;
  }

  static int LinesFor(double ADeviation, double ATolerance) {
    const double Wanted = std::ceil(std::sqrt(std::max(ADeviation, 0.0) / ATolerance));
    return Wanted >= MaxCurveLines ? MaxCurveLines : std::max(1, static_cast<int>(Wanted));
  }

  void Cubic(TPoint A, TPoint B, TPoint C, TPoint D) {
    const double Deviation = 0.75 * std::max(std::hypot(A.X - 2 * B.X + C.X, A.Y - 2 * B.Y + C.Y),
                                             std::hypot(B.X - 2 * C.X + D.X, B.Y - 2 * C.Y + D.Y));
    const int Lines = LinesFor(Deviation, FTolerance);
    for (int Step = 1; Step <= Lines; ++Step) {
      const double T = static_cast<double>(Step) / Lines;
      const double U = 1 - T;
      Vertex({U * U * U * A.X + 3 * U * U * T * B.X + 3 * U * T * T * C.X + T * T * T * D.X,
              U * U * U * A.Y + 3 * U * U * T * B.Y + 3 * U * T * T * C.Y + T * T * T * D.Y});
    }
  }
  void Quadratic(TPoint A, TPoint B, TPoint C) {
    const double Deviation = 0.25 * std::hypot(A.X - 2 * B.X + C.X, A.Y - 2 * B.Y + C.Y);
    const int Lines = LinesFor(Deviation, FTolerance);
    for (int Step = 1; Step <= Lines; ++Step) {
      const double T = static_cast<double>(Step) / Lines;
      const double U = 1 - T;
      Vertex({U * U * A.X + 2 * U * T * B.X + T * T * C.X, U * U * A.Y + 2 * U * T * B.Y + T * T * C.Y});
    }
  }

  // SVG's elliptical arc from the current point to ATo.
  void Arc(double ARx, double ARy, double ARotation, bool ALarge, bool ASweep, TPoint ATo) {
    const TPoint From = FAt;
    double Rx = std::abs(ARx);
    double Ry = std::abs(ARy);
    const double Dx = ATo.X - From.X;
    const double Dy = ATo.Y - From.Y;
    if ((Dx == 0 && Dy == 0)) return;
    if (Rx == 0 || Ry == 0) return Vertex(ATo);
    const double Chord = std::hypot(Dx, Dy);
    if (std::abs(Rx - Ry) <= 1e-9 * std::max(Rx, Ry)) {
      // A circular arc: its included angle from the chord and the radius
      // (a radius too small for the chord grows to half of it).
      const double Radius = std::max(Rx, Chord / 2);
      double Angle = 2 * std::asin(std::min(1.0, Chord / (2 * Radius)));
      if (ALarge) Angle = 2 * std::numbers::pi - Angle;
      const double Bulge = std::tan(Angle / 4) * (ASweep ? 1 : -1);
      // Past a half circle the arc is two vertices, each of a bulge within 1.
      if (std::abs(Bulge) > 1) {
        const double Half = std::tan(Angle / 8) * (ASweep ? 1 : -1);
        const double Side = ASweep ? 1 : -1;
        const double ToCentre = Radius * std::cos(Angle / 2) * Side;
        const double Cx = From.X + Dx / 2 - Dy / Chord * ToCentre;
        const double Cy = From.Y + Dy / 2 + Dx / Chord * ToCentre;
        const double Start = std::atan2(From.Y - Cy, From.X - Cx);
        const double Middle = Start + Side * Angle / 2;
        Vertex({Cx + Radius * std::cos(Middle), Cy + Radius * std::sin(Middle)}, Half);
        Vertex(ATo, Half);
      } else {
        Vertex(ATo, Bulge);
      }
      return;
    }
    // An ellipse: its centre from the end points, then lines along it.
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
    const auto AngleOf = [](double AUx, double AUy) { return std::atan2(AUy, AUx); };
    const double Theta = AngleOf((X1 - Cx1) / Rx, (Y1 - Cy1) / Ry);
    double Delta = AngleOf((-X1 - Cx1) / Rx, (-Y1 - Cy1) / Ry) - Theta;
    if (ASweep && Delta < 0) Delta += 2 * std::numbers::pi;
    if (!ASweep && Delta > 0) Delta -= 2 * std::numbers::pi;
    const double Radius = std::max(Rx, Ry);
    const double Step = Radius > FTolerance ? 2 * std::acos(1 - FTolerance / Radius) : std::numbers::pi / 4;
    const int Lines = std::clamp(static_cast<int>(std::ceil(std::abs(Delta) / std::max(Step, 1e-9))), 1, MaxCurveLines);
    for (int Index = 1; Index < Lines; ++Index) {
      const double T = Theta + Delta * Index / Lines;
      Vertex({Cx + Rx * std::cos(T) * Cos - Ry * std::sin(T) * Sin, Cy + Rx * std::cos(T) * Sin + Ry * std::sin(T) * Cos});
    }
    Vertex(ATo);
  }

  TProblem Run(char ACommand) {
    const bool Relative = ACommand >= 'a';
    const TPoint Base = Relative ? FAt : TPoint{};
    const auto At = [&](double AX, double AY) { return TPoint{Base.X + AX, Base.Y + AY}; };
    double V[7];
    const char Upper = static_cast<char>(Relative ? ACommand - 'a' + 'A' : ACommand);
    switch (Upper) {
      case 'Z':
        if (FOpen) Vertex(FStart);
        MoveTo(FStart);
        FLastControl.reset();
        return std::nullopt;
      case 'M':
        if (auto Problem = Numbers(V, 2)) return Problem;
        MoveTo(At(V[0], V[1]));
        FLastControl.reset();
        return std::nullopt;
      case 'L':
        if (auto Problem = Numbers(V, 2)) return Problem;
        Vertex(At(V[0], V[1]));
        FLastControl.reset();
        return std::nullopt;
      case 'H':
        if (auto Problem = Numbers(V, 1)) return Problem;
        Vertex({Base.X + V[0], FAt.Y});
        FLastControl.reset();
        return std::nullopt;
      case 'V':
        if (auto Problem = Numbers(V, 1)) return Problem;
        Vertex({FAt.X, Base.Y + V[0]});
        FLastControl.reset();
        return std::nullopt;
      case 'C':
      case 'S': {
        const bool Smooth = Upper == 'S';
        if (auto Problem = Numbers(V, Smooth ? 4 : 6)) return Problem;
        const TPoint From = FAt;
        TPoint First = From;
        if (!Smooth) First = At(V[0], V[1]);
        else if (FLastControl && FLastCubic) First = {2 * From.X - FLastControl->X, 2 * From.Y - FLastControl->Y};
        const double* Rest = Smooth ? V : V + 2;
        const TPoint Second = At(Rest[0], Rest[1]);
        const TPoint To = At(Rest[2], Rest[3]);
        Cubic(From, First, Second, To);
        FLastControl = Second;
        FLastCubic = true;
        return std::nullopt;
      }
      case 'Q':
      case 'T': {
        const bool Smooth = Upper == 'T';
        if (auto Problem = Numbers(V, Smooth ? 2 : 4)) return Problem;
        const TPoint From = FAt;
        TPoint Control = From;
        if (!Smooth) Control = At(V[0], V[1]);
        else if (FLastControl && !FLastCubic) Control = {2 * From.X - FLastControl->X, 2 * From.Y - FLastControl->Y};
        const TPoint To = Smooth ? At(V[0], V[1]) : At(V[2], V[3]);
        Quadratic(From, Control, To);
        FLastControl = Control;
        FLastCubic = false;
        return std::nullopt;
      }
      case 'A': {
        if (auto Problem = Numbers(V, 3)) return Problem;
        const auto Large = Flag();
        const auto Sweep = Large ? Flag() : std::nullopt;
        if (!Sweep) return Fault("an arc's flags are 0 or 1");
        if (auto Problem = Numbers(V + 3, 2)) return Problem;
        Arc(V[0], V[1], V[2], *Large, *Sweep, At(V[3], V[4]));
        FLastControl.reset();
        return std::nullopt;
      }
      default: return Fault("unknown path command");
    }
  }

  std::string_view FData;
  double FTolerance;
  std::vector<TOutlineStroke>& FStrokes;
  std::size_t FPos = 0;
  TPoint FAt;
  TPoint FStart;
  bool FOpen = false;  // a stroke of the current subpath is open
  std::optional<TPoint> FLastControl;
  bool FLastCubic = false;
};

class TSvgFontParser {
public:
  TSvgFontParser(std::string_view AText, double ATolerance, TFormatDiagnostics& ADiagnostics)
      : FText(AText), FTolerance(ATolerance), FDiagnostics(ADiagnostics), FTags(AText) {}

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
    if (!FCodePoints.insert(CodePoint).second) {
      Warning(ATag.Start, "a second glyph for the same character is left out");
      return;
    }
    TOutlineGlyph Glyph;
    Glyph.CodePoint = CodePoint;
    Glyph.Line = Place(ATag.Start).first;
    Glyph.Advance = NumberAttribute(ATag, "horiz-adv-x").value_or(AFontAdvance);
    if (const TAttribute* Data = ATag.Find("d")) {
      const auto Text = DecodeReferences(Data->Value);
      if (!Text) return Error(OffsetOf(Data->Value), "an unknown reference in \"d\"");
      if (const auto Problem = TPathReader(*Text, FTolerance, Glyph.Strokes).Read()) {
        // The offset is the decoded text's; it matches the file's where no
        // reference stood before it, as in any real path.
        Error(OffsetOf(Data->Value) + std::min(Problem->first, Data->Value.size()), Problem->second);
        return;
      }
    }
    std::erase_if(Glyph.Strokes, [](const TOutlineStroke& AStroke) { return AStroke.Vertices.size() < 2; });
    AFont.Glyphs.push_back(std::move(Glyph));
  }

  std::string_view FText;
  double FTolerance;
  TFormatDiagnostics& FDiagnostics;
  TTagScanner FTags;
  std::unordered_set<char32_t> FCodePoints;
  std::size_t FPlaceOffset = 0;
  int FPlaceLine = 1;
  std::size_t FPlaceLineStart = 0;
};

}  // namespace

TOutlineFont ReadSvgFontText(std::string_view AText, double ATolerance, TFormatDiagnostics& ADiagnostics) {
  return TSvgFontParser(AText, ATolerance, ADiagnostics).Parse();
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
