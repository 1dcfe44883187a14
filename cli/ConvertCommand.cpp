// quillmark-shx convert INPUT... [-o OUTPUT] [--to FORMAT] ...: fonts from
// any format the list of formats reads into any it writes. An input's
// format is told by its content, else by its name's extension; the
// output's by --to, else by the extension of -o, else SHX. A font of
// single-line glyphs goes to another single-line format as it is, and
// through an SHX font only into SHX or SHP.

#include <optional>

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/PathUtils.h"
#include "shape_font/format/FontConversion.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/outline/TextScanner.h"
#include "shape_font/shx/ShxFormat.h"
#include "shape_font/truetype/TrueTypeFormat.h"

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
constexpr std::string_view CenterlineOption = "centerline";
constexpr std::string_view WerrorOption = "werror";
constexpr std::string_view PenOption = "pen";
constexpr std::string_view SingleLineOption = "single-line";
// How far, in shape units, the curves of a TrueType or OpenType font may
// stray from the pen's outline.
constexpr double OutlineTolerance = 0.1;

constexpr TOptionSpec ConvertOptions[] = {
    {OutputOption, 'o', "OUTPUT", "the file to write, \"-\" for standard output\n"
                                  "(one input only); by default the input's path\n"
                                  "with the new extension"},
    {ToOption, 0, "FORMAT", "a format that is written (see the formats\n"
                            "command; default: from -o's extension, else shx)"},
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
                             "unifont; from a shape font into ttf, otf,\n"
                             "woff2: its numbers' code page (default 1252)"},
    {NameOption, 0, "NAME", "the font's name (default: the source's)"},
    {ToleranceOption, 0, "T", "how far, in shape units, strokes fitted to\n"
                              "curves (TrueType outlines, SVG font curves) may\n"
                              "stray from them (default 0.5, at least 0.01)"},
    {CharsOption, 0, "RANGES", "from a TrueType font: the characters to take,\n"
                               "as U+0020-007E,U+0400-04FF (default: all)"},
    {FaceOption, 0, "I", "from a font collection: the face, from 0"},
    {CenterlineOption, 0, "", "from a TrueType font: each glyph's centerline,\n"
                              "open strokes along the middle of its strokes,\n"
                              "instead of its outline"},
    {WerrorOption, 0, "", "make warnings errors: an input with any writes\n"
                          "nothing"},
    {PenOption, 0, "W", "into ttf, otf, woff2: the pen's width in shape\n"
                        "units (default an eighth of Above)"},
    {SingleLineOption, 0, "", "into ttf, otf, woff2: each stroke one contour\n"
                              "along it and back (for plotters), not filled"},
    ForceSpec,
};

struct TConvertOptions {
  const ShxFont::TFontFormat* To = nullptr;  // null: SHX
  ShxFont::TFontReadOptions Read;
  ShxFont::TConversionOptions Conversion;
  // Into TrueType, OpenType or WOFF2: the pen in shape units, and whether
  // the strokes stay single-line.
  std::optional<double> Pen;
  bool SingleLine = false;
  bool WarningsAreErrors = false;
};

// The format --to names, or -o's extension; a name no format has, or a
// format that is only read, is a usage error that lists those written.
const ShxFont::TFontFormat* OutputFormat(const TArguments& AArguments) {
  const std::string Written = ShxFont::FontFormatNames(true);
  if (const std::string* To = AArguments.Value(ToOption)) {
    const ShxFont::TFontFormat* Format = ShxFont::FontFormatNamed(*To);
    if (Format == nullptr || !Format->CanWrite()) throw TUsageError("--to takes " + Written + ", not '" + *To + "'");
    return Format;
  }
  const std::string* Output = AArguments.Value(OutputOption);
  if (Output == nullptr || *Output == "-") return nullptr;
  const ShxFont::TFontFormat* Format = ShxFont::FontFormatOfExtension(ShxFont::ExtensionOfFileName(*Output));
  if (Format == nullptr) throw TUsageError("the format of '" + *Output + "' is told by no extension; give --to");
  if (!Format->CanWrite())
    throw TUsageError("'" + *Output + "' names " + std::string(Format->Name) + ", a format that is read, not written; " +
                      "--to takes " + Written);
  return Format;
}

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
  Options.To = OutputFormat(AArguments);
  Options.WarningsAreErrors = AArguments.Value(WerrorOption) != nullptr;
  ShxFont::TShxBuildOptions& Build = Options.Conversion.Build;
  Build.Scale = RealValue(AArguments, ScaleOption, {0, 1e6, false});
  if (AArguments.Value(AboveOption) != nullptr) Build.Above = IntegerValue(AArguments, AboveOption, 1, 255, static_cast<int>(ShxFont::DefaultAbove));
  if (AArguments.Value(BelowOption) != nullptr) Build.Below = IntegerValue(AArguments, BelowOption, 0, 255, 0);
  Build.CodePage = IntegerValue(AArguments, CodePageOption, 0, 65535, 0);
  if (Build.CodePage != 0 && !IsKnownCodePage(Build.CodePage))
    throw TUsageError("--code-page takes 874, 932, 936, 949, 950 or 1250 to 1258, not '" +
                      *AArguments.Value(CodePageOption) + "'");
  if (const std::string* Name = AArguments.Value(NameOption)) {
    // A line break would end the SHP header line and is no name any format holds.
    if (Name->find_first_of("\r\n") != std::string::npos)
      throw TUsageError("--name takes a name on one line, not one holding a line break");
    Build.Name = *Name;
  }
  Options.Read.Above = Build.Above;
  Build.Tolerance = RealValue(AArguments, ToleranceOption, {0, 1e6, false}).value_or(ShxFont::DefaultTolerance);
  Options.Read.Face = IntegerValue(AArguments, FaceOption, 0, 65535, 0);
  if (const std::string* Chars = AArguments.Value(CharsOption)) Options.Read.Chars = CharRanges(*Chars);
  Options.Read.Centerline = AArguments.Value(CenterlineOption) != nullptr;
  Options.Read.Tolerance = Build.Tolerance;
  Options.Pen = RealValue(AArguments, PenOption, {0, 1e6, false});
  Options.SingleLine = AArguments.Value(SingleLineOption) != nullptr;
  const bool Filled = Options.To != nullptr && ShxFont::WritesFilledOutlines(*Options.To);
  if ((Options.Pen || Options.SingleLine) && !Filled)
    throw TUsageError(std::string(Options.Pen ? "--pen" : "--single-line") + " applies to ttf, otf and woff2 only");
  if (Options.Pen && Options.SingleLine) throw TUsageError("--pen and --single-line exclude each other");
  return Options;
}

// The first option given that only a font of single-line glyphs built into
// SHX follows, or null.
const char* BuildOptionGiven(const ShxFont::TShxBuildOptions& ABuild) {
  if (ABuild.Scale) return "--scale";
  if (ABuild.Above) return "--above";
  if (ABuild.Below) return "--below";
  if (ABuild.CodePage != 0) return "--code-page";
  return nullptr;
}

// The Above of the SHX font that ASource is or would make (what the shape
// units of --pen are), before it is converted.
double ShapeAbove(const ShxFont::TFontSource& ASource, const ShxFont::TShxBuildOptions& ABuild) {
  if (ASource.Model == ShxFont::TFontModel::Shx) return ASource.Shx->Above();
  if (ASource.FixedScale && ASource.Above) return *ASource.Above;
  return ABuild.Above.value_or(ShxFont::DefaultAbove);
}

// What a writer of filled outlines takes of the options, in the units of
// the converted glyphs: AShapeAbove shape units are their capitals.
ShxFont::TFontWriteOptions OutlineWriteOptions(const TConvertOptions& AOptions, const ShxFont::TFontFormat& ATo,
                                               const ShxFont::TFontSource& AConverted, double AShapeAbove,
                                               const std::string& AInput) {
  ShxFont::TFontWriteOptions Write;
  Write.SingleLine = AOptions.SingleLine;
  if (AInput != "-") Write.SourceFile = Platform::ExtractFileName(AInput);
  const double Capitals = AConverted.OutlineAbove && *AConverted.OutlineAbove > 0
                              ? *AConverted.OutlineAbove
                              : ShxFont::CapitalHeight(AConverted.Outline);
  // A font whose Above is 0 is drawn at the capital height a shape unit
  // (or at --scale), as if its Above were 1.
  const double UnitsPerShapeUnit = AShapeAbove > 0 ? Capitals / AShapeAbove
                                                   : AOptions.Conversion.Build.Scale.value_or(ATo.CapitalHeight.value_or(1));
  if (AOptions.Pen) Write.PenWidth = *AOptions.Pen * UnitsPerShapeUnit;
  Write.CurveTolerance = OutlineTolerance * UnitsPerShapeUnit;
  return Write;
}

// Reads AInput in its format, makes it what the output's format holds and
// writes it; false when it had errors (written as FILE:LINE:COLUMN lines).
bool ConvertOne(const TArguments& AArguments, const TConvertOptions& AOptions, const TInputFile& AInput) {
  const ShxFont::TFontFormat& From = ShxFont::DetectFontFormat(AInput.Bytes(), AInput.Name());
  const ShxFont::TFontFormat& To = AOptions.To != nullptr ? *AOptions.To : ShxFont::ShxFormat;
  ShxFont::TDiagnostics Diagnostics(AInput.Name());
  ShxFont::TFontSource Source = From.Read({AInput.Name(), AInput.Bytes(), AInput.Store()}, AOptions.Read, Diagnostics);
  // Only an outline font has a centerline to trace.
  if (Diagnostics.Ok() && AOptions.Read.Centerline && !Source.FixedScale)
    throw Platform::Exception(AInput.Name() + ": --centerline traces the outlines of a TrueType or OpenType font; " +
                              "this is " + std::string(From.Title));
  if (Diagnostics.Ok() && Source.FixedScale && AOptions.Conversion.Build.Scale)
    throw Platform::Exception(AInput.Name() + ": --scale does not apply to a TrueType font, whose capital height is "
                                              "made Above; give --above");
  // An SHX font goes into SHX or SHP with its shapes as they are: an option
  // that builds shapes would be passed over, and the font written as if it
  // had been followed.
  if (Diagnostics.Ok() && Source.Model == ShxFont::TFontModel::Shx && To.Writes == ShxFont::TFontModel::Shx) {
    if (const char* Option = BuildOptionGiven(AOptions.Conversion.Build))
      throw Platform::Exception(AInput.Name() + ": " + Option +
                                " builds shapes of single-line glyphs; the shapes of an SHX font or SHP source go "
                                "into SHX or SHP as they are");
  }
  // Glyphs of a font that names none (a JHF file's, a shape file's without
  // an information record) take the file's name, before they are built and
  // after an SHX font is drawn as them.
  const auto NameIfNameless = [&] {
    if (Source.Model == ShxFont::TFontModel::Outline && Source.Outline.Name.empty())
      Source.Outline.Name = ShxFont::FontNameOfFile(AInput.Name());
  };
  NameIfNameless();
  const double Above = Diagnostics.Ok() ? ShapeAbove(Source, AOptions.Conversion.Build) : 0;
  if (Diagnostics.Ok()) ShxFont::ConvertForWriting(Source, From, To, AOptions.Conversion, Diagnostics);
  NameIfNameless();
  std::string Bytes;
  if (Diagnostics.Ok()) {
    if (Source.IsEmpty()) {
      WriteStandardError(Diagnostics.Text());
      throw Platform::Exception(AInput.Name() + ": the font has no shapes; nothing is written");
    }
    const ShxFont::TFontWriteOptions Write =
        ShxFont::WritesFilledOutlines(To) ? OutlineWriteOptions(AOptions, To, Source, Above, AInput.Name())
                                          : ShxFont::TFontWriteOptions();
    Bytes = To.Write(Source, Write, Diagnostics);
  }
  if (AOptions.WarningsAreErrors) Diagnostics.MakeWarningsErrors();
  WriteStandardError(Diagnostics.Text());
  if (!Diagnostics.Ok()) return false;
  WriteOutput(OutputFor(AArguments, AInput, "." + std::string(To.Extension())), Bytes, AInput);
  return true;
}

int RunConvert(const TArguments& AArguments) {
  const TConvertOptions Options = ReadOptions(AArguments);
  // The text formats are read as sources, whose bound is the larger one.
  return ForEachInput(AArguments, TInputKind::ShapeSource,
                      [&](const TInputFile& AInput) { return ConvertOne(AArguments, Options, AInput); });
}

}  // namespace

const TCommand ConvertCommand = {
    "convert",
    "convert fonts: SHX, SHP, LFF, JHF, SVG, TrueType, OpenType",
    "INPUT... [-o OUTPUT] [--to FORMAT] [--scale S] [--above N] [--below N] [--code-page N] [--name NAME] "
    "[--tolerance T] [--chars RANGES] [--face I] [--centerline] [--pen W] [--single-line] [--werror] [--force]",
    "Converts each font: SHX, SHP source, LibreCAD LFF, Hershey JHF, an SVG\n"
    "font or a TrueType or OpenType font (.ttf, .otf, .ttc), told apart by their\n"
    "contents, into SHX (a unifont, or a shape font in an ANSI code page), SHP,\n"
    "LFF, an SVG font, TrueType, OpenType (CFF) or WOFF2 (the formats command\n"
    "lists them). Into SHX every point is rounded once on the font's grid;\n"
    "arcs stay arcs. Between single-line formats the glyphs keep their\n"
    "points. Curves are fitted with arcs and lines within --tolerance; a\n"
    "TrueType font's contours become closed strokes (with --centerline, each\n"
    "glyph's centerline: a single-line font) and its capital height becomes\n"
    "Above. Into TrueType, OpenType or WOFF2 the strokes are filled at the\n"
    "pen's width (--pen) or kept as contours along them and back\n"
    "(--single-line), Above becoming the capital height. Errors and warnings\n"
    "are given as FILE:LINE:COLUMN: error|warning: MESSAGE; a file with\n"
    "errors writes nothing.\n",
    ConvertOptions,
    RunConvert,
};

}  // namespace QuillmarkShx
