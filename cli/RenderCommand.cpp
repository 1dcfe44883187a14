// quillmark-shx render DRAWING.dxf -o OUT.svg|OUT.png [--fonts-dir DIR]...
// [--layout NAME] [--size PX] [--json]: the drawing drawn, its text in its
// fonts (found or stood in for), as SVG, as a PNG picture or as JSON.

#include <algorithm>
#include <cmath>
#include <string>

#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/DrawingJson.h"
#include "cli/DrawingOutput.h"
#include "cli/JsonText.h"
#include "cli/PngImage.h"
#include "drawing/DrawingRender.h"
#include "drawing/DxfReader.h"
#include "drawing/FontFinder.h"
#include "platform/runtime/AsciiText.h"
#include "platform/runtime/Exception.h"
#include "shape_font/render/CoverageImage.h"
#include "shape_font/render/SvgWriter.h"

namespace QuillmarkShx {

namespace {

constexpr std::string_view FontsDirOption = "fonts-dir";
constexpr std::string_view LayoutOption = "layout";
constexpr std::string_view SizeOption = "size";
constexpr int DefaultSize = 1024;
// PngOf takes a margin of 4 pixels off both ends, so the smallest picture still has 8 pixels for
// the drawing. A bound of 8 or less would let the scale become zero or negative.
constexpr int MinSize = 16;
constexpr int MaxSize = 16384;

// The help for --size repeats MinSize, MaxSize and DefaultSize as plain digits, so a change to
// those constants has to be made in the text too.
constexpr TOptionSpec RenderOptions[] = {
    {OutputOption, 'o', "OUT", "the SVG file, or with \".png\" the PNG picture,\n"
                               "to write, replaced if it exists (default: SVG\n"
                               "on standard output)"},
    {FontsDirOption, 0, "DIR", "look for fonts in DIR first (more than one:\nin the order given)", true},
    {LayoutOption, 0, "NAME", "draw the paper space of layout NAME (default:\nthe model space)"},
    {SizeOption, 0, "PX", "the PNG picture's longer side in pixels, 16 to\n16384 (default 1024)"},
    {JsonOption, 0, "", "the drawing's texts, bounds and counts as JSON\ninstead of a picture"},
};

// Strokes are drawn this share of the drawing's longer side wide in SVG,
// with a margin of this share around it.
constexpr double SvgStrokeShare = 1.0 / 1000;
constexpr double MarginShare = 1.0 / 50;
// The PNG's pen, in pixels, and its margin.
constexpr double PngPenWidth = 1.2;
constexpr int PngMargin = 4;

// The length is tested first because size() - 4 would wrap round for a shorter name, and substr
// would then throw.
bool EndsWithPng(const std::string& AName) {
  return AName.size() >= 4 && Platform::SameTextAscii(std::string_view(AName).substr(AName.size() - 4), ".png");
}

// The box shown: the strokes' bounds, or a unit box about the origin where
// nothing is drawn.
struct TBox {
  ShxFont::TGlyphPoint Min{0, 0};
  ShxFont::TGlyphPoint Max{1, 1};
  // The floor of 1e-9 matters when all strokes lie on one point: both sides are then 0, and PngOf
  // divides by this value.
  double Longer() const { return std::max({Max.X - Min.X, Max.Y - Min.Y, 1e-9}); }
};

// Min and Max of the drawing are read only when HasBounds is set; otherwise the unit box stays, so
// an empty drawing still gives a picture of a sensible size.
TBox BoxOf(const Drawing::TRenderedDrawing& ADrawing) {
  TBox Box;
  if (ADrawing.HasBounds) {
    Box.Min = ADrawing.Min;
    Box.Max = ADrawing.Max;
  }
  return Box;
}

std::string SvgOf(const Drawing::TRenderedDrawing& ADrawing) {
  const TBox Box = BoxOf(ADrawing);
  // Margin and pen follow the drawing's size, as SVG output has no pixel size here: a drawing 200
  // units by 100 gets a margin of 4 units and strokes 0.2 wide.
  std::string Out = ShxFont::SvgStart(Box.Min, Box.Max, Box.Longer() * MarginShare, Box.Longer() * SvgStrokeShare);
  for (const Drawing::TRenderedEntity& Entity : ADrawing.Entities) {
    if (Entity.Drawing.Strokes.empty()) continue;
    ShxFont::TSvgGroup Group{Entity.Handle, Entity.Drawing.Points, Entity.Drawing.Strokes, {0, 0}};
    if (Entity.Colour != Drawing::DefaultColour) Group.Stroke = Drawing::ColourText(Entity.Colour);
    Out += ShxFont::SvgGroup(Group);
  }
  return Out + ShxFont::SvgEnd();
}

// The longer side fills ASize less the two margins, and the other side follows at the same scale.
// A box of 254 by 127 units at 1024 pixels gives a scale of 1016 / 254 = 4, a width of 1016 + 8 =
// 1024 and a height of 508 + 8 = 516.
std::string PngOf(const Drawing::TRenderedDrawing& ADrawing, int ASize) {
  const TBox Box = BoxOf(ADrawing);
  const double Scale = (ASize - 2 * PngMargin) / Box.Longer();
  // Rounding in the product can push ceil one pixel too far on the longer side; the clamp holds it
  // to ASize.
  const int Width = std::clamp(static_cast<int>(std::ceil((Box.Max.X - Box.Min.X) * Scale)) + 2 * PngMargin, 1, ASize);
  const int Height = std::clamp(static_cast<int>(std::ceil((Box.Max.Y - Box.Min.Y) * Scale)) + 2 * PngMargin, 1, ASize);
  ShxFont::TCoverageImage Image(Width, Height);
  // y up in the drawing, down in the picture: the box's top left is the
  // margin's corner.
  const ShxFont::TGlyphPoint Origin{PngMargin - Box.Min.X * Scale, PngMargin + Box.Max.Y * Scale};
  // With a scale of 4 and a box from (10, 20) to (264, 147), Origin is (-36, 592), so the top left
  // point (10, 147) lands on pixel (4, 4). Entity colours are not used: the image holds only how
  // far each pixel is covered.
  for (const Drawing::TRenderedEntity& Entity : ADrawing.Entities)
    Image.DrawStrokes(Entity.Drawing, Scale, Origin, PngPenWidth);
  return InkPng(Image);
}

// The map is ordered by name, so the same drawing gives its members in the same order each time.
// An empty map gives "{}".
void AppendCounts(ShxFont::TTextBuffer& AOut, const std::map<std::string, std::size_t, std::less<>>& ACounts) {
  AOut.Append("{");
  bool First = true;
  for (const auto& [Name, Count] : ACounts) {
    AOut.Append(First ? "" : ", ");
    First = false;
    AppendJsonString(AOut, Name);
    AOut.Append(": ");
    AppendJsonNumber(AOut, static_cast<double>(Count));
  }
  AOut.Append("}");
}

std::string JsonOf(const Drawing::TRenderedDrawing& ADrawing) {
  ShxFont::TTextBuffer Out;
  Out.Append("{\"bounds\": ");
  AppendBounds(Out, ADrawing.HasBounds, ADrawing.Min, ADrawing.Max);
  Out.Append(", \"texts\": [");
  // First does two jobs: it picks the separator before an object, and after the loop it tells
  // whether there was any text, so that an empty list closes as "[]" on one line.
  bool First = true;
  for (const Drawing::TRenderedEntity& Entity : ADrawing.Entities) {
    // Entities that are not text have no object of their own here; the JSON accounts for entities
    // by number in the two maps of counts below.
    if (!Entity.IsText) continue;
    Out.Append(First ? "\n  {\"handle\": " : ",\n  {\"handle\": ");
    First = false;
    AppendJsonString(Out, Entity.Handle);
    Out.Append(", \"style\": ");
    AppendJsonString(Out, Entity.Style);
    Out.Append(", \"font\": ");
    if (Entity.Font.empty()) Out.Append("null");
    else AppendJsonString(Out, Entity.Font);
    // The text ends in a comma and a space because AppendStrokesAndBounds goes on with further
    // members of the same object.
    Out.Append(Entity.StandIn ? ", \"stand_in\": true, " : ", \"stand_in\": false, ");
    AppendStrokesAndBounds(Out, Entity.Drawing);
    Out.Append("}");
  }
  Out.Append(First ? "], \"entities\": " : "\n], \"entities\": ");
  AppendCounts(Out, ADrawing.Counts);
  Out.Append(", \"passed_over\": ");
  AppendCounts(Out, ADrawing.PassedOver);
  Out.Append("}\n");
  return std::string(Out.View());
}

int RunRender(const TArguments& AArguments) {
  // The size is checked before the drawing is opened and whatever the output is, so a wrong --size
  // is a usage error even with SVG or JSON.
  const int Size = IntegerValue(AArguments, SizeOption, MinSize, MaxSize, DefaultSize);
  const auto Inputs = ExactInputs(AArguments, {"drawing"});
  const TInputFile Input(Inputs[0], TInputKind::Drawing);
  ShxFont::TDiagnostics Diagnostics(Input.Name());
  const std::optional<Drawing::TDrawing> Read = Drawing::ReadDxf(Input.Bytes(), Diagnostics);
  if (!Read) {
    WriteStandardError(Diagnostics.Text());
    return ExitFailure;
  }
  Drawing::TFontSearchOptions Search;
  Search.FontsDirs = AArguments.Values(FontsDirOption);
  // Standard input has no file name to search from, so DrawingFile is then left as it was.
  if (!Input.IsStandardInput()) Search.DrawingFile = Input.Name();
  Drawing::TFontFinder Finder(Search);
  Drawing::TRenderOptions Options;
  if (const std::string* Layout = AArguments.Value(LayoutOption)) Options.Layout = *Layout;
  const std::optional<Drawing::TRenderedDrawing> Rendered = Drawing::RenderDrawing(*Read, Finder, Options, Diagnostics);
  // The finder is used by RenderDrawing, so its messages are collected only afterwards. They and
  // the diagnostics are written before the result is tested, so a failed rendering still says why.
  for (const std::string& Message : Finder.Messages()) WriteStandardError(Message + "\n");
  WriteStandardError(Diagnostics.Text());
  if (!Rendered) return ExitFailure;

  const std::string* Output = AArguments.Value(OutputOption);
  // --json is tested first and wins over an output name ending in ".png". Without -o there is no
  // name to go by, and the output is SVG.
  if (WantsJson(AArguments)) WriteDrawingOutput(AArguments, JsonOf(*Rendered), Input);
  else if (Output != nullptr && EndsWithPng(*Output)) WriteDrawingOutput(AArguments, PngOf(*Rendered, Size), Input);
  else WriteDrawingOutput(AArguments, SvgOf(*Rendered), Input);
  return ExitSuccess;
}

}  // namespace

// Run in Main.cpp finds the command by the first field, parses the arguments against RenderOptions
// and then calls RunRender, the last field.
const TCommand RenderCommand = {
    "render",
    "draw a DXF drawing, its text in its fonts, as SVG, PNG or JSON",
    "DRAWING.dxf [-o OUT.svg|OUT.png] [--fonts-dir DIR]... [--layout NAME] [--size PX] [--json]",
    "Draws the drawing's model space (or the paper space of --layout NAME), all\n"
    "at one scale, y up as in the drawing: lines, circles, arcs, polylines with\n"
    "their bulges (widths as centre lines), block references and dimensions\n"
    "through their blocks, shapes through their shape files, and every text in\n"
    "its style's font, found or stood in for as \"fonts\" reports it (a text\n"
    "with neither is drawn as its box, with a warning). Colours are the\n"
    "entity's colour number, else its layer's; layers that are off or frozen\n"
    "are not drawn. SVG as \"draw\" writes it: polylines with round caps, one\n"
    "group for each entity titled with its handle. A name ending in \".png\"\n"
    "gives a PNG picture of black ink on a transparent ground, --size pixels\n"
    "on its longer side. With --json, in drawing units:\n"
    "  {\"bounds\": [x0, y0, x1, y1], \"texts\": [{\"handle\", \"style\", \"font\",\n"
    "   \"stand_in\": true|false, \"strokes\", \"bounds\"}], \"entities\": {\"LINE\": N,\n"
    "   ...}, \"passed_over\": {\"HATCH\": N, ...}}\n"
    "A drawing that does not read, a block that inserts itself and a layout the\n"
    "drawing lacks give exit 1.\n",
    RenderOptions,
    RunRender,
};

}  // namespace QuillmarkShx
