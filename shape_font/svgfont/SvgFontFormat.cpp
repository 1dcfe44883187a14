/*
 * Joins the SVG font reader and writer into one format entry: content decides detection, reading
 * fills an outline, and writing first settles the height and depth to state.
 */
#include "shape_font/svgfont/SvgFontFormat.h"

#include <string_view>

#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/svgfont/SvgFontReader.h"
#include "shape_font/svgfont/SvgFontWriter.h"

namespace ShxFont {

namespace {

constexpr std::string_view Extensions[] = {"svg"};

bool Detect(std::span<const std::uint8_t> ABytes) {
  return LooksLikeSvgFont(TextOfBytes(ABytes));
}

TFontSource Read(const TFontInput& AInput, const TFontReadOptions&, TDiagnostics& ADiagnostics) {
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  Source.Outline = ReadSvgFontText(AInput.Text(), ADiagnostics);
  return Source;
}

std::string Write(const TFontSource& ASource, const TFontWriteOptions&, TDiagnostics&) {
  // Model is not checked here; the entry's Writes field declares that an outline is expected.
  const TOutlineFont& Font = ASource.Outline;
  // Depth below the baseline as a positive number: a lowest vertex at Y -3 gives 3, glyphs wholly
  // above leave 0.
  double Lowest = 0;
  for (const TOutlineGlyph& Glyph : Font.Glyphs) {
    double Low = 0;
    if (MaxOverVertices(Glyph, [](const TOutlineVertex& AVertex) { return -AVertex.Y; }, Low))
      Lowest = std::max(Lowest, Low);
  }
  // The source's values win, then the font's stated ones, then measured ones; StatedDescent is
  // positive downwards, like Lowest.
  const double Above = ASource.OutlineAbove.value_or(Font.StatedCapitalHeight.value_or(CapitalHeight(Font)));
  const double Below = ASource.OutlineBelow.value_or(Font.StatedDescent.value_or(Lowest));
  return SvgFontText(Font, {Above, Below});
}

}  // namespace

const TFontFormat SvgFontFormat = {
    .Name = "svg",
    .Extensions = Extensions,
    .Title = "SVG font",
    .Description = "SVG font of single-line glyphs, as plotter software reads them",
    .Detect = Detect,
    .Read = Read,
    .Writes = TFontModel::Outline,
    .Write = Write,
};

}  // namespace ShxFont
