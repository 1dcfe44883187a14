// quillmark-shx convert INPUT... [-o OUTPUT] [--to shx|shp|lff|svg] ...:
// fonts from and to the single-line formats, and TrueType and OpenType
// fonts into them. An input's format is told by its content (an SHX
// signature, a font file FreeType reads, an SVG <font>, LFF lines, JHF
// records, SHP text); a name ending in a font file's extension is read as
// a font file too, so that a damaged one is told as such. The output's
// format is told by --to, else by the extension of -o. Every source goes through an SHX font on its way, so that what is
// written is what an SHX font can hold.

#include <optional>

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "platform/runtime/AsciiText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/PathUtils.h"
#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/jhf/JhfReader.h"
#include "shape_font/lff/LffReader.h"
#include "shape_font/lff/LffWriter.h"
#include "shape_font/outline/TextScanner.h"
#include "shape_font/model/ShxFontKind.h"
#include "shape_font/outline/OutlineCurves.h"
#include "shape_font/outline/OutlineFromShx.h"
#include "shape_font/svgfont/SvgFontReader.h"
#include "shape_font/svgfont/SvgFontWriter.h"
#include "shape_font/truetype/ShxFromTrueType.h"
#include "shape_font/truetype/TrueTypeReader.h"

namespace QuillmarkShx {

namespace {

constexpr std::string_view ToOption = "to";
constexpr std::string_view ScaleOption = "scale";
constexpr std::string_view AboveOption = "above";
constexpr std::string_view BelowOption = "below";
constexpr std::string_view CodePageOption = "code-page";
constexpr std::string_view NameOption = "name";
constexpr std::string_view ToleranceOption = "tolerance";
constexpr std::string_view CharsOption = "chars";
constexpr std::string_view FaceOption = "face";

constexpr TOptionSpec ConvertOptions[] = {
    {OutputOption, 'o', "OUTPUT", "the file to write, \"-\" for standard output\n"
                                  "(one input only); by default the input's path\n"
                                  "with the new extension"},
    {ToOption, 0, "FORMAT", "shx, shp, lff or svg (default: from -o's\n"
                            "extension, else shx)"},
    {ScaleOption, 0, "S", "output units per input unit (default: into\n"
                          "SHX the capitals' height becomes Above; Above\n"
                          "becomes 9 units in LFF, the SVG cap height)"},
    {AboveOption, 0, "N", "into SHX: Above, 1 to 255 (default 32, 64 from\n"
                          "a TrueType font, or the capitals' height at the\n"
                          "scale given)"},
    {BelowOption, 0, "N", "into SHX: Below, 0 to 255 (default: the\n"
                          "lowest point)"},
    {CodePageOption, 0, "N", "into SHX: a shape font in that ANSI code page\n"
                             "(874, 932, 936, 949, 950, 1250-1258), not a\n"
                             "unifont"},
    {NameOption, 0, "NAME", "the font's name (default: the source's)"},
    {ToleranceOption, 0, "T", "from a TrueType font: how far, in shape units,\n"
                              "the strokes may stray from the outlines\n"
                              "(default 0.5, at least 0.01)"},
    {CharsOption, 0, "RANGES", "from a TrueType font: the characters to take,\n"
                               "as U+0020-007E,U+0400-04FF (default: all)"},
    {FaceOption, 0, "I", "from a font collection: the face, from 0"},
    ForceSpec,
};

enum class TFormat : std::uint8_t { Shx, Shp, Lff, Svg, Jhf, TrueType };

// The extensions of the font files FreeType reads.
constexpr std::string_view FontFileExtensions[] = {"ttf", "otf", "ttc", "otc", "pfb", "pfa", "t1"};

constexpr std::pair<std::string_view, TFormat> FormatNames[] = {
    {"shx", TFormat::Shx}, {"shp", TFormat::Shp}, {"lff", TFormat::Lff}, {"svg", TFormat::Svg}};

// LibreCAD's capitals are about this high.
constexpr double LffCapitalHeight = 9;
constexpr double SvgFirstTolerance = 0.01;
// Curves into SHX become lines within this many shape units.
constexpr double CurveTolerance = 0.25;

std::optional<TFormat> FormatNamed(std::string_view AName) {
  for (const auto& [Name, Format] : FormatNames)
    if (AName == Name) return Format;
  return std::nullopt;
}

std::string LowerExtension(const std::string& AName) {
  const std::string File = Platform::ExtractFileName(AName);
  const std::size_t Dot = File.rfind('.');
  if (Dot == std::string::npos) return {};
  std::string Extension = File.substr(Dot + 1);
  for (char& Char : Extension) Char = Platform::AsciiLower(Char);
  return Extension;
}

TFormat DetectFormat(const TInputFile& AInput) {
  const std::span<const std::uint8_t> Bytes = AInput.Bytes();
  const std::string_view Head(reinterpret_cast<const char*>(Bytes.data()), std::min<std::size_t>(Bytes.size(), 64));
  // An SHX file starts with its signature (a text that merely names one is text).
  if (Head.starts_with("AutoCAD-86") && ShxFont::DetectFontKind(Head) != ShxFont::fkUnknown) return TFormat::Shx;
  if (ShxFont::LooksLikeTrueType(Bytes)) return TFormat::TrueType;
  const std::string Extension = LowerExtension(AInput.Name());
  for (const std::string_view FontExtension : FontFileExtensions)
    if (Extension == FontExtension) return TFormat::TrueType;
  const std::string_view Text = AInput.Text();
  if (ShxFont::LooksLikeSvgFont(Text)) return TFormat::Svg;
  if (ShxFont::LooksLikeJhf(Text)) return TFormat::Jhf;
  if (ShxFont::LooksLikeLff(Text)) return TFormat::Lff;
  return TFormat::Shp;
}

struct TConvertOptions {
  std::optional<TFormat> To;
  ShxFont::TShxBuildOptions Build;
  ShxFont::TTrueTypeOptions TrueType;
};

// One code point of a --chars range: "U+0041", "0x41" or "41", in hex.
std::optional<char32_t> CodePointText(std::string_view AText) {
  if (AText.starts_with("U+") || AText.starts_with("u+") || AText.starts_with("0x") || AText.starts_with("0X"))
    AText.remove_prefix(2);
  const std::optional<char32_t> Value = ShxFont::ParseHexCodePoint(AText);
  if (!Value || *Value > 0x10FFFF) return std::nullopt;
  return Value;
}

// The ranges of --chars: "U+0020-007E,U+0400-04FF", each a code point or
// two joined by "-".
std::vector<ShxFont::TCodePointRange> CharRanges(const std::string& AText) {
  std::vector<ShxFont::TCodePointRange> Ranges;
  std::string_view Rest = AText;
  while (true) {
    const std::size_t Comma = Rest.find(',');
    const std::string_view Part = Rest.substr(0, Comma);
    const std::size_t Dash = Part.find('-');
    const auto First = CodePointText(Part.substr(0, Dash));
    const auto Last = Dash == std::string_view::npos ? First : CodePointText(Part.substr(Dash + 1));
    if (!First || !Last || *Last < *First)
      throw TUsageError("--chars takes ranges of code points as U+0020-007E,U+0400-04FF, not '" + AText + "'");
    Ranges.push_back({*First, *Last});
    if (Comma == std::string_view::npos) break;
    Rest.remove_prefix(Comma + 1);
  }
  return Ranges;
}

bool IsKnownCodePage(int ACodePage) {
  return ACodePage == 874 || ACodePage == 932 || ACodePage == 936 || ACodePage == 949 || ACodePage == 950 ||
         (ACodePage >= 1250 && ACodePage <= 1258);
}

TConvertOptions ReadOptions(const TArguments& AArguments) {
  TConvertOptions Options;
  if (const std::string* To = AArguments.Value(ToOption)) {
    Options.To = FormatNamed(*To);
    if (!Options.To) throw TUsageError("--to takes shx, shp, lff or svg, not '" + *To + "'");
  } else if (const std::string* Output = AArguments.Value(OutputOption); Output != nullptr && *Output != "-") {
    Options.To = FormatNamed(LowerExtension(*Output));
    if (!Options.To) throw TUsageError("the format of '" + *Output + "' is told by no extension; give --to");
  }
  Options.Build.Scale = RealValue(AArguments, ScaleOption, {0, 1e6, false});
  if (AArguments.Value(AboveOption) != nullptr) Options.Build.Above = IntegerValue(AArguments, AboveOption, 1, 255, 32);
  if (AArguments.Value(BelowOption) != nullptr) Options.Build.Below = IntegerValue(AArguments, BelowOption, 0, 255, 0);
  Options.Build.CodePage = IntegerValue(AArguments, CodePageOption, 0, 65535, 0);
  if (Options.Build.CodePage != 0 && !IsKnownCodePage(Options.Build.CodePage))
    throw TUsageError("--code-page takes 874, 932, 936, 949, 950 or 1250 to 1258, not '" +
                      *AArguments.Value(CodePageOption) + "'");
  if (const std::string* Name = AArguments.Value(NameOption)) {
    // A line break would end the SHP header line and is no name any format holds.
    if (Name->find_first_of("\r\n") != std::string::npos)
      throw TUsageError("--name takes a name on one line, not one holding a line break");
    Options.Build.Name = *Name;
  }
  Options.TrueType.Above = Options.Build.Above.value_or(ShxFont::DefaultTrueTypeAbove);
  Options.TrueType.Tolerance =
      RealValue(AArguments, ToleranceOption, {0, 1e6, false}).value_or(ShxFont::DefaultTrueTypeTolerance);
  Options.TrueType.Face = IntegerValue(AArguments, FaceOption, 0, 65535, 0);
  if (const std::string* Chars = AArguments.Value(CharsOption)) Options.TrueType.Chars = CharRanges(*Chars);
  return Options;
}

std::string StemOf(const std::string& AName) {
  std::string File = Platform::ExtractFileName(AName);
  const std::size_t Dot = File.rfind('.');
  if (Dot != std::string::npos && Dot > 0) File.resize(Dot);
  return File;
}

// Reads a source of a single-line format into AFont; false (with the
// diagnostics written) when it has errors.
bool BuildFromOutline(const TInputFile& AInput, TFormat AFormat, const TConvertOptions& AOptions,
                      ShxFont::TShxFont& AFont) {
  ShxFont::TFormatDiagnostics Diagnostics(AInput.Name());
  ShxFont::TOutlineFont Source;
  switch (AFormat) {
    case TFormat::Lff: Source = std::move(ShxFont::ReadLffText(AInput.Text(), Diagnostics).Font); break;
    case TFormat::Jhf: Source = ShxFont::ReadJhfText(AInput.Text(), StemOf(AInput.Name()), Diagnostics); break;
    default: {
      Source = ShxFont::ReadSvgFontText(AInput.Text(), Diagnostics);
      ShxFont::FitOutlineCurves(Source, SvgFirstTolerance);
      // Curves again, finer where the scale asks for it.
      const double Tolerance = CurveTolerance / ShxFont::BuildScale(Source, AOptions.Build);
      if (Diagnostics.Ok() && Tolerance < SvgFirstTolerance) ShxFont::FitOutlineCurves(Source, Tolerance);
      if (Source.Name.empty()) Source.Name = StemOf(AInput.Name());
    }
  }
  if (Diagnostics.Ok()) ShxFont::BuildShxFont(Source, AOptions.Build, Diagnostics, AFont);
  WriteStandardError(Diagnostics.Text());
  return Diagnostics.Ok();
}

// Traces the outlines of a TrueType or OpenType font into AFont; a file
// FreeType cannot read, or whose options cannot be met, raises
// Platform::Exception ("FILE: not a font FreeType can read: REASON").
bool BuildFromTrueType(const TInputFile& AInput, const TConvertOptions& AOptions, ShxFont::TShxFont& AFont) {
  if (AOptions.Build.Scale)
    throw Platform::Exception(AInput.Name() + ": --scale does not apply to a TrueType font, whose capital height is "
                                              "made Above; give --above");
  ShxFont::TFormatDiagnostics Diagnostics(AInput.Name());
  ShxFont::TTracedFont Traced = ShxFont::ReadTrueTypeFont(AInput.Bytes(), AOptions.TrueType, Diagnostics);
  for (const ShxFont::TFormatDiagnostic& Message : Diagnostics.Messages())
    if (Message.Severity == ShxFont::TSeverity::Error) throw Platform::Exception(AInput.Name() + ": " + Message.Message);
  if (Traced.Font.Name.empty()) Traced.Font.Name = StemOf(AInput.Name());
  ShxFont::BuildShxFont(Traced, AOptions.Build, Diagnostics, AFont);
  WriteStandardError(Diagnostics.Text());
  return Diagnostics.Ok();
}

std::string_view ExtensionOf(TFormat AFormat) {
  switch (AFormat) {
    case TFormat::Shx: return ".shx";
    case TFormat::Shp: return ".shp";
    case TFormat::Lff: return ".lff";
    default: return ".svg";
  }
}

// The text of AFont in a single-line format.
std::string OutlineText(const ShxFont::TShxFont& AFont, TFormat AFormat, const TConvertOptions& AOptions,
                        const std::string& AInputName) {
  const double Above = AFont.Above() > 0 ? AFont.Above() : 1;
  const double Scale = AOptions.Build.Scale.value_or(AFormat == TFormat::Lff ? LffCapitalHeight / Above : 1);
  ShxFont::TFormatDiagnostics Diagnostics(AInputName);
  ShxFont::TOutlineFont Outline = ShxFont::OutlineOfShx(AFont, Scale, AOptions.Build.CodePage, Diagnostics);
  if (AOptions.Build.Name) Outline.Name = *AOptions.Build.Name;
  if (Outline.Name.empty()) Outline.Name = StemOf(AInputName);
  WriteStandardError(Diagnostics.Text());
  if (AFormat == TFormat::Lff) return ShxFont::LffText(Outline);
  return ShxFont::SvgFontText(Outline, {AFont.Above() * Scale, AFont.Below() * Scale});
}

int RunConvert(const TArguments& AArguments) {
  const TConvertOptions Options = ReadOptions(AArguments);
  // The text formats are read as sources, whose bound is the larger one.
  return ForEachInput(AArguments, TInputKind::ShapeSource, [&](const TInputFile& AInput) {
    const TFormat From = DetectFormat(AInput);
    const TFormat To = Options.To.value_or(TFormat::Shx);
    ShxFont::TShxFont Font;
    if (From == TFormat::Shx) {
      LoadShxFont(Font, AInput);
    } else if (From == TFormat::Shp) {
      if (!CompileShpInput(Font, AInput, false)) return false;
    } else if (From == TFormat::TrueType) {
      if (!BuildFromTrueType(AInput, Options, Font)) return false;
    } else if (!BuildFromOutline(AInput, From, Options, Font)) {
      return false;
    }
    if (Font.Count() == 0) throw Platform::Exception(AInput.Name() + ": the font has no shapes; nothing is written");

    const TOutputFile Output = OutputFor(AArguments, AInput, ExtensionOf(To));
    switch (To) {
      case TFormat::Shx: {
        const std::vector<std::uint8_t> Bytes = ShxFont::ShxBytes(Font);
        WriteOutput(Output, {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()}, AInput);
        break;
      }
      case TFormat::Shp: WriteOutput(Output, ShxFont::ShpText(Font), AInput); break;
      default: WriteOutput(Output, OutlineText(Font, To, Options, AInput.Name()), AInput);
    }
    return true;
  });
}

}  // namespace

const TCommand ConvertCommand = {
    "convert",
    "convert fonts: SHX, SHP, LFF, JHF, SVG, TrueType, OpenType",
    "INPUT... [-o OUTPUT] [--to FORMAT] [--scale S] [--above N] [--below N] [--code-page N] [--name NAME] "
    "[--tolerance T] [--chars RANGES] [--face I] [--force]",
    "Converts each font: SHX, SHP source, LibreCAD LFF, Hershey JHF, an SVG\n"
    "font or a TrueType or OpenType font (.ttf, .otf, .ttc), told apart by their\n"
    "contents, into SHX (a unifont, or a shape font in an ANSI code page), SHP,\n"
    "LFF or an SVG font. Into SHX every point is rounded once on the font's grid;\n"
    "arcs stay arcs. A TrueType font's contours become closed strokes whose\n"
    "curves are fitted with arcs and lines within --tolerance; its capital\n"
    "height becomes Above. Errors and warnings are given as\n"
    "FILE:LINE:COLUMN: error|warning: MESSAGE; a file with errors writes nothing.\n",
    ConvertOptions,
    RunConvert,
};

}  // namespace QuillmarkShx
