// quillmark-shx text FONT.shx TEXT [--height H] [--width-factor F]
// [--oblique DEG] [--json] [-o OUT]: the text set in the font, as SVG or JSON.

#include "cli/Command.h"
#include "cli/DrawingJson.h"
#include "cli/DrawingOutput.h"
#include "shape_font/draw/FontBand.h"
#include "shape_font/render/SvgWriter.h"
#include "shape_font/draw/TextLayout.h"

namespace QuillmarkShx {

namespace {

constexpr std::string_view HeightOption = "height";
constexpr std::string_view WidthFactorOption = "width-factor";
// The three names here are used twice, in TextOptions to declare an option and in LayoutOptions to
// read its value, so the two cannot drift apart.
constexpr std::string_view ObliqueOption = "oblique";

// Bounds that keep every drawn point a finite number far from the limits of
// a double: drawings reach at most 10^12 units, and these add at most 10^8.
constexpr TRealRange HeightRange = {0, 1e6, false};
constexpr TRealRange WidthFactorRange = {0, 100, false};
// The ends stay short of 90 degrees, where the tangent of the slant has no bound.
constexpr TRealRange ObliqueRange = {-ShxFont::MaxObliqueAngle, ShxFont::MaxObliqueAngle, true};

// The limits in the help are written as digits and have to follow the ranges above when those
// change.
constexpr TOptionSpec TextOptions[] = {
    {HeightOption, 0, "H", "the height of the font's Above in the output's\n"
                           "units, above 0 up to 1000000 (default: the\n"
                           "font's own units)"},
    {WidthFactorOption, 0, "F", "the horizontal stretch, above 0 up to 100\n"
                                "(default 1)"},
    {ObliqueOption, 0, "DEG", "the slant in degrees clockwise, -85 to 85\n"
                              "(default 0)"},
    JsonSpec,
    DrawingOutputSpec,
};

// Height is stored without a fallback, so a missing --height stays unset and the font's own units
// are kept; the other two get the value that changes nothing, a stretch of 1 and a slant of 0.
ShxFont::TTextLayoutOptions LayoutOptions(const TArguments& AArguments) {
  ShxFont::TTextLayoutOptions Options;
  Options.Height = RealValue(AArguments, HeightOption, HeightRange);
  Options.WidthFactor = RealValue(AArguments, WidthFactorOption, WidthFactorRange).value_or(1);
  Options.ObliqueAngle = RealValue(AArguments, ObliqueOption, ObliqueRange).value_or(0);
  return Options;
}

int RunText(const TArguments& AArguments) {
  // The options are read before the font is opened, so a wrong value is reported without touching
  // the file.
  const ShxFont::TTextLayoutOptions Options = LayoutOptions(AArguments);
  const auto Inputs = ExactInputs(AArguments, {"input file", "text"});
  // The second input is the text itself and not the name of a file.
  const std::string& Text = Inputs[1];
  const TInputFile Input(Inputs[0], TInputKind::ShapeFont);
  ShxFont::TShxFont Font;
  // Font has to be loaded before the drawer is built on it.
  LoadShxFont(Font, Input);
  const ShxFont::TGlyphDrawer Drawer(Font);
  const ShxFont::TTextDrawing Drawing = ShxFont::LayOutText(Drawer, Text, Options);
  for (const std::string& Fault : Drawing.Faults) PrintNote(Input, Fault);

  // This branch returns before the notes on missing characters, because the JSON lists them
  // itself. Faults are noted above for both kinds of output.
  if (WantsJson(AArguments)) {
    WriteDrawingOutput(AArguments, TextJson(Drawing), Input);
    return ExitSuccess;
  }
  for (const std::string& Character : Drawing.Missing) PrintNote(Input, "the font has no shape for \"" + Character + "\"");
  // The band is measured in the font's units, while the drawing is already in the output's; the
  // scale brings them together. A band 8 units high at a scale of 2.5 gives 20. Only the SVG needs
  // this height, so JSON output skips the measuring.
  const double FontHeight = ShxFont::FontBandOf(Drawer).Height() * ShxFont::TextScale(Font, Options);
  WriteDrawingOutput(AArguments, ShxFont::DrawingSvg(Drawing, FontHeight, Text), Input);
  return ExitSuccess;
}

}  // namespace

const TCommand TextCommand = {
    "text",
    "set a text in a font, as SVG or JSON",
    "FONT.shx TEXT [--height H] [--width-factor F] [--oblique DEG] [--json] [-o OUT]",
    "Sets TEXT (UTF-8) in the font: each character its shape, drawn where the one\n"
    "before it ended; a line feed starts a new line. The control codes %%d, %%p,\n"
    "%%c, %%% and %%nnn stand for the degree, plus-minus and diameter signs, the\n"
    "percent sign and the character of that number. A character the font lacks\n"
    "is drawn as its \"?\" and named in the JSON, or on standard error with SVG;\n"
    "faults of the data are noted there too. The output is one SVG picture\n"
    "titled with the text; with --json, for scripts:\n"
    "  {\"strokes\": [[[x, y], ...], ...], \"bounds\": [x0, y0, x1, y1] or null,\n"
    "   \"end\": [x, y], \"missing\": [\"...\"]}\n"
    "in the output's units after the options, y up. FONT \"-\" reads the font\n"
    "from standard input.\n",
    TextOptions,
    RunText,
};

}  // namespace QuillmarkShx
