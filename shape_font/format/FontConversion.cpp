/*
 * Changes a font source in place into the model a target's writer takes. Glyphs bound for SHX are
 * built into a new font, SHX shapes are drawn as glyphs, and glyphs bound for another glyph format
 * are fitted first and scaled after. A new name is put on the source before that, so the result
 * carries it.
 */
#include "shape_font/format/FontConversion.h"

#include "platform/runtime/PathUtils.h"
#include "shape_font/outline/OutlineCurves.h"
#include "shape_font/outline/OutlineFromShx.h"

namespace ShxFont {

namespace {

void ScaleOutline(TOutlineFont& AFont, double AScale) {
  if (AScale == 1) return;
  if (AFont.StatedCapitalHeight) *AFont.StatedCapitalHeight *= AScale;
  if (AFont.StatedDescent) *AFont.StatedDescent *= AScale;
  for (TOutlineGlyph& Glyph : AFont.Glyphs) {
    Glyph.Advance *= AScale;
    for (TOutlineStroke& Stroke : Glyph.Strokes)
      for (TOutlineVertex& Vertex : Stroke.Vertices) {
        // Bulges stay as they are: scaling both axes alike keeps the angles of an arc.
        Vertex.X *= AScale;
        Vertex.Y *= AScale;
      }
  }
}

bool IntoShx(TFontSource& ASource, const TConversionOptions& AOptions, TDiagnostics& ADiagnostics) {
  TShxBuildOptions Build = AOptions.Build;
  if (ASource.FixedScale) {
    Build.Scale = ASource.FixedScale;
    if (!Build.Above) Build.Above = ASource.Above;
    if (!Build.Below) Build.Below = ASource.Below;
  }
  // Built apart from ASource, so that a failed build leaves its model and glyphs as they were.
  auto Font = std::make_unique<TShxFont>();
  if (!BuildShxFont(ASource.Outline, Build, ADiagnostics, *Font)) return false;
  ASource.Model = TFontModel::Shx;
  ASource.Shx = std::move(Font);
  ASource.Outline = TOutlineFont();
  return true;
}

void OutlineIntoOutline(TFontSource& ASource, const TFontFormat& ASourceFormat, const TFontFormat& ATarget,
                        const TConversionOptions& AOptions) {
  TOutlineFont& Font = ASource.Outline;
  double Scale = 1;
  // A scale asked for wins; else capitals of 18 units going to a format with capitals of 9 give 9
  // / 18 = 0.5.
  if (AOptions.Build.Scale) Scale = *AOptions.Build.Scale;
  else if (&ASourceFormat != &ATarget && ATarget.CapitalHeight) Scale = *ATarget.CapitalHeight / CapitalHeight(Font);
  // A font going to its own format as it is keeps its curves for the writer
  // (an SVG font's); any other is fitted, within the tolerance at the scale
  // the font would take into SHX.
  if (&ASourceFormat != &ATarget || Scale != 1) {
    const double ShxScale = ASource.FixedScale.value_or(BuildScale(Font, AOptions.Build));
    // The tolerance is in shape units but the glyphs are still in source units, so 0.5 at a scale
    // of 2 allows 0.25 here; this has to come before ScaleOutline.
    FitOutlineCurves(Font, AOptions.Build.Tolerance / ShxScale);
    // ScaleOutline leaves Path alone, so one kept here would stay at the old size.
    for (TOutlineGlyph& Glyph : Font.Glyphs) Glyph.Path.reset();
  }
  ScaleOutline(Font, Scale);
  if (ASource.FixedScale) {
    if (ASource.Above) ASource.OutlineAbove = *ASource.Above * Scale;
    if (ASource.Below) ASource.OutlineBelow = *ASource.Below * Scale;
  }
}

}  // namespace

bool ConvertForWriting(TFontSource& ASource, const TFontFormat& ASourceFormat, const TFontFormat& ATarget,
                       const TConversionOptions& AOptions, TDiagnostics& ADiagnostics) {
  if (ASource.Model == TFontModel::Outline && AOptions.Build.Name) ASource.Outline.Name = *AOptions.Build.Name;
  // An SHX font's name is its information record's, which a new name gives
  // one even where the source's had none.
  if (ASource.Model == TFontModel::Shx && AOptions.Build.Name) {
    TShxFontInfo Info = ASource.Shx->Info();
    Info.FontName = *AOptions.Build.Name;
    Info.InfoRecordUnnamed = false;
    ASource.Shx->SetInfo(Info);
  }
  if (ATarget.Writes == TFontModel::Shx) {
    if (ASource.Model == TFontModel::Outline) return IntoShx(ASource, AOptions, ADiagnostics);
    return true;
  }
  // The SHX font's glyphs take its name, the one given too.
  if (ASource.Model == TFontModel::Shx) {
    // The new source is complete before the assignment replaces the old one, so the SHX font being
    // read lives through the call.
    ASource = OutlineSourceOfShx(*ASource.Shx, ATarget, AOptions, ADiagnostics);
  } else {
    OutlineIntoOutline(ASource, ASourceFormat, ATarget, AOptions);
  }
  return ADiagnostics.Ok();
}

TFontSource OutlineSourceOfShx(const TShxFont& AFont, const TFontFormat& ATarget, const TConversionOptions& AOptions,
                               TDiagnostics& ADiagnostics) {
  // An Above of 0 or less would spoil the division below; with Above 32 and capitals of 9 the
  // scale is 9 / 32 = 0.28125.
  const double Above = AFont.Above() > 0 ? AFont.Above() : 1;
  const double Scale = AOptions.Build.Scale.value_or(ATarget.CapitalHeight ? *ATarget.CapitalHeight / Above : 1);
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  Source.Outline = OutlineOfShx(AFont, Scale, AOptions.Build.CodePage, ADiagnostics);
  Source.OutlineAbove = AFont.Above() * Scale;
  Source.OutlineBelow = AFont.Below() * Scale;
  return Source;
}

std::string FontNameOfFile(const std::string& AFileName) {
  std::string File = Platform::ExtractFileName(AFileName);
  const std::size_t Dot = File.rfind('.');
  // Only the last extension goes: "b.c.shx" gives "b.c", while ".shx" stays whole.
  if (Dot != std::string::npos && Dot > 0) File.resize(Dot);
  return File;
}

}  // namespace ShxFont
