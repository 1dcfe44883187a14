#include "shape_font/render/SvgWriter.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/render/DrawingFrame.h"
#include "shape_font/shp/TextBuffer.h"

namespace ShxFont {

namespace {

// Coordinates are written to four decimals, which no drawing of a font needs more of.
constexpr double Resolution = 1e4;

void AppendNumber(TTextBuffer& AOut, double AValue) {
  double Rounded = std::round(AValue * Resolution) / Resolution;
  if (Rounded == 0 || !std::isfinite(Rounded)) Rounded = 0;  // no "-0", and nothing that is not a number
  char* P = AOut.Reserve(32);
  AOut.SetEnd(std::to_chars(P, P + 32, Rounded).ptr);
}

// Whether XML allows the character in a document: not the control
// characters other than tab and line ends, nor U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t ACodePoint) {
  if (ACodePoint < 0x20) return ACodePoint == U'\t' || ACodePoint == U'\n' || ACodePoint == U'\r';
  return ACodePoint != 0xFFFE && ACodePoint != 0xFFFF;
}

// Text for an element's content, with XML's special characters escaped, a
// character XML does not allow written as "?" and a byte that is not part of
// a UTF-8 character as U+FFFD.
void AppendEscaped(TTextBuffer& AOut, std::string_view AText) {
  std::string Character;
  for (std::size_t Pos = 0; Pos < AText.size();) {
    const char32_t CodePoint = Platform::NextCodePoint(AText, Pos);
    switch (CodePoint) {
      case U'&': AOut.Append("&amp;"); break;
      case U'<': AOut.Append("&lt;"); break;
      case U'>': AOut.Append("&gt;"); break;
      case U'"': AOut.Append("&quot;"); break;
      default:
        if (!IsXmlCharacter(CodePoint)) {
          AOut.Append("?");
          break;
        }
        Character.clear();
        Platform::AppendUtf8(Character, CodePoint);
        AOut.Append(Character);
    }
  }
}

}  // namespace

std::string SvgStart(TGlyphPoint AMin, TGlyphPoint AMax, double AMargin, double AStrokeWidth) {
  const double Left = AMin.X - AMargin;
  const double Top = -(AMax.Y + AMargin);  // in the flipped coordinates
  const double Width = std::max(AMax.X - AMin.X + 2 * AMargin, 1e-3);
  const double Height = std::max(AMax.Y - AMin.Y + 2 * AMargin, 1e-3);
  TTextBuffer Out;
  Out.Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"");
  AppendNumber(Out, Left);
  Out.Append(" ");
  AppendNumber(Out, Top);
  Out.Append(" ");
  AppendNumber(Out, Width);
  Out.Append(" ");
  AppendNumber(Out, Height);
  Out.Append("\">\n<g transform=\"scale(1,-1)\" fill=\"none\" stroke=\"black\" stroke-width=\"");
  AppendNumber(Out, AStrokeWidth);
  Out.Append("\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n");
  return std::string(Out.View());
}

std::string SvgGroup(const TSvgGroup& AGroup) {
  TTextBuffer Out;
  if (AGroup.Stroke.empty()) {
    Out.Append("<g>");
  } else {
    Out.Append("<g stroke=\"");
    AppendEscaped(Out, AGroup.Stroke);
    Out.Append("\">");
  }
  if (!AGroup.Title.empty()) {
    Out.Append("<title>");
    AppendEscaped(Out, AGroup.Title);
    Out.Append("</title>");
  }
  if (!AGroup.Note.empty()) {
    Out.Append("<desc>");
    AppendEscaped(Out, AGroup.Note);
    Out.Append("</desc>");
  }
  Out.Append("\n");
  const auto AppendPoint = [&](TGlyphPoint APoint) {
    AppendNumber(Out, APoint.X + AGroup.Offset.X);
    Out.Append(",");
    AppendNumber(Out, APoint.Y + AGroup.Offset.Y);
  };
  for (const TGlyphStroke& Stroke : AGroup.Strokes) {
    if (Stroke.Count == 0) continue;
    Out.Append("<polyline points=\"");
    for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index) {
      if (Index != Stroke.First) Out.Append(" ");
      AppendPoint(AGroup.Points[Index]);
    }
    // A dot is a line of no length, which the round caps draw as a disc of the pen.
    if (Stroke.Count == 1) {
      Out.Append(" ");
      AppendPoint(AGroup.Points[Stroke.First]);
    }
    Out.Append("\"/>\n");
  }
  Out.Append("</g>\n");
  return std::string(Out.View());
}

std::string SvgEnd() { return "</g>\n</svg>\n"; }

std::string WriteSvg(std::span<const TSvgGroup> AGroups, TGlyphPoint AMin, TGlyphPoint AMax, double AMargin,
                     double AStrokeWidth) {
  std::string Out = SvgStart(AMin, AMax, AMargin, AStrokeWidth);
  for (const TSvgGroup& Group : AGroups) Out += SvgGroup(Group);
  Out += SvgEnd();
  return Out;
}

std::string DrawingSvg(const TStrokeDrawing& ADrawing, double AFontHeight, std::string_view ATitle) {
  const TDrawingFrame Frame = FrameOf(ADrawing, AFontHeight);
  const TSvgGroup Group{std::string(ATitle), ADrawing.Points, ADrawing.Strokes, {0, 0}};
  return WriteSvg({&Group, 1}, Frame.Min, Frame.Max, Frame.Margin, Frame.StrokeWidth);
}

}  // namespace ShxFont
