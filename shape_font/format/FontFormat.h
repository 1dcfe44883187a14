#pragma once

// A font format as the converter, the tool's list of formats and the
// window's dialogs know it: its name, its extensions, a check of its
// content, and its reader and writer, each with one signature. A reader
// gives a font on its way between formats (TFontSource): an SHX font, or a
// font of single-line glyphs; a writer takes the kind its format holds and
// gives the file's bytes. Each format's folder keeps its descriptor beside
// its reader and writer, and the list of formats (FontFormats.h) names it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shape_font/format/Diagnostics.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/outline/OutlineFont.h"

namespace Platform {
class TFileBytes;
}

namespace ShxFont {

// A range of code points, both ends included.
struct TCodePointRange {
  char32_t First = 0;
  char32_t Last = 0;
};

// The kind of font a reader gives and a writer takes.
enum class TFontModel : std::uint8_t {
  Shx,      // an SHX font: shapes as definition bytes (SHX, SHP)
  Outline,  // single-line glyphs of lines and bulge arcs (LFF, JHF, SVG fonts, TrueType traced)
};

// A font on its way from a reader to a writer.
struct TFontSource {
  TFontModel Model = TFontModel::Shx;
  // The font, for the model Shx.
  std::unique_ptr<TShxFont> Shx;
  // The glyphs, for the model Outline, in the source's units.
  TOutlineFont Outline;
  // A source already in shape units (a traced TrueType font) builds at this
  // scale, with this Above and Below unless others are asked for.
  std::optional<double> FixedScale;
  std::optional<int> Above;
  std::optional<int> Below;
  // For the model Outline: the heights above and below the baseline, in the
  // outline's units, where the source knows them (an SHX font's Above and
  // Below at the scale it was drawn at); a writer that needs them works
  // them out of the glyphs otherwise.
  std::optional<double> OutlineAbove;
  std::optional<double> OutlineBelow;
  // The distance of lines of text as a factor of the usual one, where the
  // source gives it (LFF's LineSpacingFactor), for a writer that keeps it.
  double LineSpacingFactor = 1;

  // Whether the font has nothing to write: no shape, or no glyph.
  bool IsEmpty() const { return Model == TFontModel::Shx ? !Shx || Shx->Count() == 0 : Outline.Glyphs.empty(); }
};

// Bytes seen as the text they hold, for the readers of text formats.
inline std::string_view TextOfBytes(std::span<const std::uint8_t> ABytes) {
  return {reinterpret_cast<const char*>(ABytes.data()), ABytes.size()};
}

// The bytes of one input, and the name it is known by.
struct TFontInput {
  std::string Name;
  std::span<const std::uint8_t> Bytes;
  // What holds Bytes, for a reader whose font may keep them (an SHX font's
  // shapes share a mapped file's pages); may be null.
  std::shared_ptr<const Platform::TFileBytes> Store;

  std::string_view Text() const { return TextOfBytes(Bytes); }
};

struct TFontReadOptions {
  // The Above a source traced into shape units is made for (a TrueType
  // font's capital height); none for the format's default.
  std::optional<int> Above;
  // The face of a font collection.
  int Face = 0;
  // The characters to take; empty for all.
  std::vector<TCodePointRange> Chars;
  // From an outline font (TrueType, OpenType): each glyph's centerline,
  // open strokes along the middle of its strokes, instead of its outline.
  bool Centerline = false;
  // How far, in shape units, the centerline's strokes may stray from the
  // axis they follow; none for the build's default.
  std::optional<double> Tolerance;
};

struct TFontWriteOptions {
  // The SHX signature's version, for a shape file or shape font.
  TShapesVersion ShapesVersion = sv11;
  // Into a font of filled outlines (TrueType, OpenType, WOFF2), in the
  // units of the glyphs it is given: the pen's width (none: an eighth of
  // the capital height) and how far the curves fitted to the pen's outline
  // may stray from it (none: a 320th of the capital height, a tenth of a
  // shape unit at Above 32).
  std::optional<double> PenWidth;
  std::optional<double> CurveTolerance;
  // Each stroke as one contour along it and back on itself, for plotters
  // and engravers, instead of the area the pen covers.
  bool SingleLine = false;
  // The file the font was made of, which the font's names tell.
  std::string SourceFile;
};

struct TFontFormat {
  std::string_view Name{};  // as --to names it: "shx"
  // Without the dot, lower case; the first is the one an output gets.
  std::span<const std::string_view> Extensions{};
  // What file dialogs call its files: "SHX font".
  std::string_view Title{};
  std::string_view Description{};
  // Whether ABytes hold a font of this format, told by their content;
  // null for a format told by its name alone.
  bool (*Detect)(std::span<const std::uint8_t> ABytes) = nullptr;
  // Reads AInput; errors and warnings go to ADiagnostics (with errors the
  // source is not to be used). A file the reader refuses whole may raise
  // Platform::Exception instead. Null for a format that is only written.
  TFontSource (*Read)(const TFontInput& AInput, const TFontReadOptions& AOptions, TDiagnostics& ADiagnostics) = nullptr;
  // The model the writer takes.
  TFontModel Writes = TFontModel::Shx;
  // The bytes of ASource (of the model Writes); null for a format that is
  // only read.
  std::string (*Write)(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics& ADiagnostics) = nullptr;
  // The height of the capitals, in the format's units, that a font made of
  // an SHX font or another format's glyphs is drawn at (LibreCAD's fonts
  // have capitals 9 units high); none to keep the source's units.
  std::optional<double> CapitalHeight{};
  // Read when no other format knows the content (SHP text, the one format
  // without a signature).
  bool IsFallback = false;

  bool CanRead() const { return Read != nullptr; }
  bool CanWrite() const { return Write != nullptr; }
  std::string_view Extension() const { return Extensions.empty() ? std::string_view() : Extensions.front(); }
};

}  // namespace ShxFont
