/*
 * Connects the LFF reader and writer to the format list through one table of functions and
 * properties. Reading and writing both go through a TFontSource holding an outline and a line
 * spacing factor.
 */
#include "shape_font/lff/LffFormat.h"

#include <string_view>

#include "shape_font/lff/LffReader.h"
#include "shape_font/lff/LffWriter.h"

namespace ShxFont {

namespace {

constexpr std::string_view Extensions[] = {"lff"};
// LibreCAD's capitals are about this high.
constexpr double LffCapitalHeight = 9;

bool Detect(std::span<const std::uint8_t> ABytes) {
  return LooksLikeLff(TextOfBytes(ABytes));
}

TFontSource Read(const TFontInput& AInput, const TFontReadOptions&, TDiagnostics& ADiagnostics) {
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  // The header's letter and word spacing are not passed on by themselves; the reader has already
  // worked them into the glyphs' advances.
  TLffFont Font = ReadLffText(AInput.Text(), ADiagnostics);
  Source.Outline = std::move(Font.Font);
  Source.LineSpacingFactor = Font.Header.LineSpacingFactor;
  return Source;
}

std::string Write(const TFontSource& ASource, const TFontWriteOptions&, TDiagnostics&) {
  return LffText(ASource.Outline, ASource.LineSpacingFactor);
}

}  // namespace

// A namespace-scope const is local to its source file unless declared extern first, as the
// included header does.
const TFontFormat LffFormat = {
    .Name = "lff",
    .Extensions = Extensions,
    .Title = "LibreCAD LFF font",
    .Description = "LibreCAD font of single-line glyphs",
    .Detect = Detect,
    .Read = Read,
    .Writes = TFontModel::Outline,
    .Write = Write,
    .CapitalHeight = LffCapitalHeight,
};

}  // namespace ShxFont
