/*
 * Plugs SHP text into the list of formats: reading parses it into a new font and passes the
 * parser's messages on, writing hands the font to ShpText.
 */
#include "shape_font/shp/ShpFormat.h"

#include <string_view>

#include "shape_font/shp/ShpReader.h"
#include "shape_font/shp/ShpWriter.h"

namespace ShxFont {

namespace {

constexpr std::string_view Extensions[] = {"shp"};

TFontSource Read(const TFontInput& AInput, const TFontReadOptions&, TDiagnostics& ADiagnostics) {
  TFontSource Source;
  Source.Shx = std::make_unique<TShxFont>();
  const TDiagnostics Read = ReadShpText(*Source.Shx, AInput.Text(), AInput.Name);
  for (const TDiagnostic& Each : Read.Messages())
    ADiagnostics.Add({Each.Severity == TSeverity::Error ? TSeverity::Error : TSeverity::Warning, Each.Line,
                      Each.Column, Each.Message});
  // After an error the font is still as constructed, since ReadShpText fills it only when there is
  // none; the messages alone tell of the failure.
  return Source;
}

std::string Write(const TFontSource& ASource, const TFontWriteOptions&, TDiagnostics&) {
  // Needs a source whose Shx is set.
  return ShpText(*ASource.Shx);
}

}  // namespace

const TFontFormat ShpFormat = {
    .Name = "shp",
    .Extensions = Extensions,
    .Title = "SHP source",
    .Description = "shape source text, as compiled into SHX",
    .Detect = nullptr,
    .Read = Read,
    .Writes = TFontModel::Shx,
    .Write = Write,
    .IsFallback = true,
};

}  // namespace ShxFont
