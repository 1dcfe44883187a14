/*
 * Turns a UTF-8 text into strokes: it reads one item at a time, resolves each character to a shape
 * of the font and adds that shape's drawing at the pen, which then moves to the shape's end point.
 * The setter keeps the pen in font units and scales, stretches and slants points only on the way
 * out. Its running work total ends the loop once the limit is reached. One setter serves one text,
 * as its result is moved out at the end. The item reader and the choice of shape keep no state and
 * work without the setter.
 */
#include "shape_font/draw/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/model/ShxFont.h"

namespace ShxFont {

namespace {

constexpr char32_t LineFeed = U'\n';
constexpr char32_t CarriageReturn = U'\r';
constexpr char32_t QuestionMark = U'?';

// The characters the control codes stand for: in a unifont their code
// points, in other fonts the shape numbers that hold them by custom.
struct TSymbol {
  char32_t UniFont;
  std::uint16_t ShapeFont;
};
constexpr TSymbol DegreeSign{0x00B0, 127};
constexpr TSymbol PlusMinusSign{0x00B1, 128};
constexpr TSymbol DiameterSign{0x2205, 129};
constexpr TSymbol Signs[] = {DegreeSign, PlusMinusSign, DiameterSign};
constexpr char32_t DiameterFallback = 0x2300;  // for unifonts that lack U+2205

TTextItem Plain(char32_t ACodePoint) { return {TTextItem::TKind::Character, {ACodePoint, std::nullopt, false}}; }
TTextItem Numbered(std::uint16_t ANumber) { return {TTextItem::TKind::Character, {ANumber, ANumber, false}}; }
TTextItem Sign(TSymbol ASymbol) { return {TTextItem::TKind::Character, {ASymbol.UniFont, std::nullopt, true}}; }
TTextItem Toggle(TTextItem::TKind AKind) { return {AKind, {}}; }

const TShxShape* ShapeOf(const TShapeLookup& ALookup, std::uint32_t ANumber) {
  // The range is checked before narrowing: cut to 16 bits, 0x10041 would find shape 0x41.
  return ANumber > UINT16_MAX ? nullptr : ALookup.FirstShapeOf(static_cast<std::uint16_t>(ANumber));
}

// Builds the drawing of the text piece by piece.
class TTextSetter {
public:
  TTextSetter(const TGlyphDrawer& ADrawer, const TTextLayoutOptions& AOptions)
      : FDrawer(ADrawer), FFont(ADrawer.Lookup().Font()), FScale(TextScale(FFont, AOptions)), FMaxWork(AOptions.MaxWork) {
    FScaleX = FScale * (std::isfinite(AOptions.WidthFactor) && AOptions.WidthFactor > 0 ? AOptions.WidthFactor : 1);
    // Clamping before the tangent keeps the slant finite; at 85 degrees it is about 11.4.
    const double Angle = std::isfinite(AOptions.ObliqueAngle) ? std::clamp(AOptions.ObliqueAngle, -MaxObliqueAngle, MaxObliqueAngle) : 0;
    FSlant = std::tan(Angle * std::numbers::pi / 180);
  }

  TTextDrawing Set(std::string_view AText) {
    for (std::size_t Pos = 0; Pos < AText.size() && !FOutOfWork;) {
      const std::size_t Start = Pos;
      const TTextItem Item = NextTextItem(AText, Pos);
      // Underlining and overlining are for the setters of drawings.
      if (Item.Kind != TTextItem::TKind::Character) continue;
      const TTextCharacter& Character = Item.Character;
      // Only a line feed in the text itself breaks the line; %%010 carries a shape number and is
      // drawn as shape 10.
      if (Character.CodePoint == LineFeed && !Character.ShapeNumber) {
        ++FLine;
        // Worked out from the line count instead of stepped down from the pen, as a shape may
        // leave the pen at any height.
        FPen = {0, -static_cast<double>(FLine) * (FFont.Above() + FFont.Below())};
        continue;
      }
      if (Character.CodePoint == CarriageReturn && !Character.ShapeNumber) continue;
      const TShxShape* Shape = ShapeOfCharacter(FDrawer.Lookup(), Character);
      if (Shape == nullptr) {
        // A sign or a numbered character is reported as the character it stands for, so a missing
        // %%d is listed as the degree sign; others are reported as they stand in the text.
        Note(FOut.Missing, Character.Sign || Character.ShapeNumber ? CharacterText(Character)
                                                                   : std::string(AText.substr(Start, Pos - Start)));
        // With no question mark in the font either, nothing is drawn and the pen stays where it
        // is.
        Shape = ShapeOf(FDrawer.Lookup(), QuestionMark);
        if (Shape == nullptr) continue;
      }
      Place(*Shape);
    }
    FOut.EndPoint = Transform(FPen);
    // The total can overshoot, since a shape's points are added before the limit is checked.
    FOut.Work = std::min(FWork, FMaxWork);
    return std::move(FOut);
  }

private:
  static std::string CharacterText(const TTextCharacter& ACharacter) {
    std::string Text;
    Platform::AppendUtf8(Text, ACharacter.CodePoint);
    return Text;
  }

  static void Note(std::vector<std::string>& AList, std::string AText) {
    if (std::find(AList.begin(), AList.end(), AText) == AList.end()) AList.push_back(std::move(AText));
  }

  // The drawing of a shape, made once for each shape the text uses.
  const TGlyphDrawing& DrawingOf(const TShxShape& AShape) {
    const auto Found = FDrawings.find(&AShape);
    if (Found != FDrawings.end()) return Found->second;
    // A shape gets its own limit or what is left of the text's, whichever is less: with 95 of 100
    // units used, 5. The inner minimum keeps the unsigned subtraction from wrapping.
    TGlyphDrawing Drawing = FDrawer.Draw(AShape, std::min(MaxGlyphWork, FMaxWork - std::min(FWork, FMaxWork)));
    FWork += Drawing.Work;
    if (FWork >= FMaxWork) {
      FOutOfWork = true;
      Note(FOut.Faults, "Text is too long to draw");
    }
    // References to the map's elements survive later insertions, so the caller may hold this one
    // while it places the shape.
    return FDrawings.emplace(&AShape, std::move(Drawing)).first->second;
  }

  TGlyphPoint Transform(TGlyphPoint APoint) const {
    // The slant uses the plain scale, so the width factor does not change its angle. With scale 2,
    // width factor 0.5 and a slant of 45 degrees, (10, 10) becomes (10 + 20, 20).
    return {APoint.X * FScaleX + APoint.Y * FScale * FSlant, APoint.Y * FScale};
  }

  // Draws the shape at the pen and moves the pen to its end point.
  void Place(const TShxShape& AShape) {
    const TGlyphDrawing& Drawing = DrawingOf(AShape);
    if (!Drawing.Fault.empty()) Note(FOut.Faults, Drawing.Fault);
    // Each piece of work counts once more as it is placed, so a text of many
    // characters is bounded too.
    FWork += 1 + Drawing.Points.size();
    // Checked before anything is copied: the character that reaches the limit is left out whole
    // and the pen does not move.
    if (FWork >= FMaxWork) {
      FOutOfWork = true;
      Note(FOut.Faults, "Text is too long to draw");
      return;
    }
    for (const TGlyphStroke& Stroke : Drawing.Strokes) {
      // First is rebased from the shape's own points to the text's: with 12 points already out, a
      // stroke of 4 from 3 on becomes 4 from 12 on. It must be taken before the points are added.
      FOut.Strokes.push_back({FOut.Points.size(), Stroke.Count});
      for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index) {
        const TGlyphPoint Point = Transform({FPen.X + Drawing.Points[Index].X, FPen.Y + Drawing.Points[Index].Y});
        FOut.Points.push_back(Point);
        FOut.Include(Point);
      }
    }
    FPen = {FPen.X + Drawing.EndPoint.X, FPen.Y + Drawing.EndPoint.Y};
  }

  const TGlyphDrawer& FDrawer;
  // Declared before FScale, whose initializer reads it; members are initialized in order of
  // declaration.
  const TShxFont& FFont;
  double FScale;
  std::size_t FMaxWork;
  double FScaleX = 1;
  double FSlant = 0;
  TGlyphPoint FPen;  // in font units
  unsigned FLine = 0;
  std::size_t FWork = 0;
  bool FOutOfWork = false;
  std::unordered_map<const TShxShape*, TGlyphDrawing> FDrawings;
  TTextDrawing FOut;
};

}  // namespace

// APos must be less than the text's size, as the first byte is read unchecked.
TTextItem NextTextItem(std::string_view AText, std::size_t& APos) {
  // Most characters are plain ASCII and start no code.
  if (const auto Lead = static_cast<unsigned char>(AText[APos]); Lead != '%') {
    if (Lead >= 0x80) return Plain(Platform::NextCodePoint(AText, APos));
    ++APos;
    return Plain(Lead);
  }
  // A code needs a third byte, so "%%" at the end of the text is two plain percent signs.
  if (AText.substr(APos, 2) == "%%" && APos + 2 < AText.size()) {
    const char Code = AText[APos + 2];
    const auto IsDigit = [](char ACh) { return ACh >= '0' && ACh <= '9'; };
    // Setting this bit folds upper case to lower, so %%D reads as %%d.
    switch (Code | 0x20) {
      case 'd': APos += 3; return Sign(DegreeSign);
      case 'p': APos += 3; return Sign(PlusMinusSign);
      case 'c': APos += 3; return Sign(DiameterSign);
      case 'u': APos += 3; return Toggle(TTextItem::TKind::Underline);
      case 'o': APos += 3; return Toggle(TTextItem::TKind::Overline);
      default: break;
    }
    if (Code == '%') {
      APos += 3;
      return Plain(U'%');
    }
    // Exactly three digits are taken: %%1234 is character 123 followed by a plain 4. The largest,
    // 999, fits the 16 bits.
    if (APos + 5 <= AText.size() && IsDigit(AText[APos + 2]) && IsDigit(AText[APos + 3]) && IsDigit(AText[APos + 4])) {
      const auto Number = static_cast<std::uint16_t>((AText[APos + 2] - '0') * 100 + (AText[APos + 3] - '0') * 10 +
                                                     (AText[APos + 4] - '0'));
      APos += 5;
      return Numbered(Number);
    }
  }
  // An unknown code gives up only its first percent sign here; the rest is read by the next calls,
  // so "%%x" comes out as it is written.
  return Plain(Platform::NextCodePoint(AText, APos));
}

const TShxShape* ShapeOfCharacter(const TShapeLookup& ALookup, const TTextCharacter& ACharacter) {
  if (ACharacter.ShapeNumber) return ShapeOf(ALookup, *ACharacter.ShapeNumber);
  const TShxFont& Font = ALookup.Font();
  if (ACharacter.Sign) {
    for (const TSymbol& Symbol : Signs) {
      if (Symbol.UniFont != ACharacter.CodePoint) continue;
      // The custom number is used directly, without a detour through the code page.
      if (!Font.IsUniFont()) return ShapeOf(ALookup, Symbol.ShapeFont);
      const TShxShape* Shape = ShapeOf(ALookup, Symbol.UniFont);
      if (Shape == nullptr && Symbol.UniFont == DiameterSign.UniFont) Shape = ShapeOf(ALookup, DiameterFallback);
      return Shape;
    }
  }
  const auto Number = CharacterShapeNumber(Font, ACharacter.CodePoint);
  return Number ? ShapeOf(ALookup, *Number) : nullptr;
}

std::optional<std::uint16_t> CharacterShapeNumber(const TShxFont& AFont, char32_t ACodePoint) {
  if (ACodePoint == Platform::ReplacementCharacter) return std::nullopt;
  if (AFont.IsUniFont() || ACodePoint < 0x80) {
    if (ACodePoint > UINT16_MAX) return std::nullopt;
    return static_cast<std::uint16_t>(ACodePoint);
  }
  std::string Utf8;
  Platform::AppendUtf8(Utf8, ACodePoint);
  // A real question mark is below 0x80 and has returned above, so "?" here can only mean a failed
  // conversion.
  const std::string Ansi = Platform::Utf8ToAnsi(Utf8);
  // A character the code page lacks comes back as "?"; a double-byte one has no shape of its own.
  if (Ansi.size() != 1 || Ansi[0] == '?') return std::nullopt;
  // Through unsigned char, byte 0xE9 gives 233; a signed char would be extended to 65513.
  return static_cast<unsigned char>(Ansi[0]);
}

double TextScale(const TShxFont& AFont, const TTextLayoutOptions& AOptions) {
  const double Height = AOptions.Height.value_or(0);
  return std::isfinite(Height) && Height > 0 && AFont.Above() > 0 ? Height / AFont.Above() : 1;
}

TTextDrawing LayOutText(const TGlyphDrawer& ADrawer, std::string_view AText, const TTextLayoutOptions& AOptions) {
  try {
    // The setter is built inside the try as well; if it throws, the partial drawing is lost and
    // the caller gets only the fault.
    return TTextSetter(ADrawer, AOptions).Set(AText);
  } catch (const std::exception&) {
    // Only running out of memory can get here.
    TTextDrawing Drawing;
    Drawing.Faults.push_back("Not enough memory to draw the text");
    return Drawing;
  }
}

}  // namespace ShxFont
