#include "shape_font/SvgWriter.h"

#include <charconv>
#include <cmath>

#include "shape_font/TextBuffer.h"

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

// Text for an element's content, with XML's special characters escaped.
void AppendEscaped(TTextBuffer& AOut, std::string_view AText) {
  for (const char Ch : AText) {
    switch (Ch) {
      case '&': AOut.Append("&amp;"); break;
      case '<': AOut.Append("&lt;"); break;
      case '>': AOut.Append("&gt;"); break;
      case '"': AOut.Append("&quot;"); break;
      default:
        // Control characters other than tab and line ends are not allowed in XML.
        if (static_cast<unsigned char>(Ch) < 0x20 && Ch != '\t' && Ch != '\n' && Ch != '\r')
          AOut.Append("?");
        else
          AOut.Append(std::string_view(&Ch, 1));
    }
  }
}

}  // namespace

std::string WriteSvg(std::span<const TSvgGroup> AGroups, TGlyphPoint AMin, TGlyphPoint AMax, double AMargin,
                     double AStrokeWidth) {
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
  for (const TSvgGroup& Group : AGroups) {
    Out.Append("<g>");
    if (!Group.Title.empty()) {
      Out.Append("<title>");
      AppendEscaped(Out, Group.Title);
      Out.Append("</title>");
    }
    Out.Append("\n");
    for (const TGlyphStroke& Stroke : Group.Strokes) {
      Out.Append("<polyline points=\"");
      for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index) {
        if (Index != Stroke.First) Out.Append(" ");
        AppendNumber(Out, Group.Points[Index].X + Group.Offset.X);
        Out.Append(",");
        AppendNumber(Out, Group.Points[Index].Y + Group.Offset.Y);
      }
      Out.Append("\"/>\n");
    }
    Out.Append("</g>\n");
  }
  Out.Append("</g>\n</svg>\n");
  return std::string(Out.View());
}

}  // namespace ShxFont
