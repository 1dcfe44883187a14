// quillmark-shx draw FONT.shx [NUMBER...] [--json] [-o OUT]: the drawings of
// the shapes given by number (all of them when none is given), as one SVG
// picture with the shapes in a grid at one scale, or as JSON.

#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/DrawingJson.h"
#include "cli/DrawingOutput.h"
#include "cli/ShapeGrid.h"
#include "platform/runtime/Exception.h"
#include "shape_font/draw/FontBand.h"
#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/render/SvgWriter.h"

namespace QuillmarkShx {

namespace {

// A grid of many shapes is this many shapes wide, as a code chart is.
constexpr std::size_t GridColumns = 16;

constexpr TOptionSpec DrawOptions[] = {JsonSpec, DrawingOutputSpec};

// The shape numbers after the font's name; one that is no number is a usage error.
std::vector<std::uint16_t> GivenNumbers(const std::vector<std::string>& AInputs) {
  std::vector<std::uint16_t> Numbers;
  for (std::size_t Index = 1; Index < AInputs.size(); ++Index) {
    const std::optional<std::uint16_t> Number = ShxFont::ShapeNumberFromText(AInputs[Index]);
    if (!Number)
      throw TUsageError("'" + AInputs[Index] + "' is not a shape number (0 to 65535, decimal or hex after 0x)");
    Numbers.push_back(*Number);
  }
  return Numbers;
}

// The font's indices of the shapes numbered ANumbers, or of all its shapes
// when none is given; a number the font lacks raises Platform::Exception.
std::vector<int> ShapeIndices(const ShxFont::TGlyphDrawer& ADrawer, const std::vector<std::uint16_t>& ANumbers,
                              const TInputFile& AInput) {
  std::vector<int> Indices;
  if (ANumbers.empty()) {
    for (int Index = 0; Index < ADrawer.Lookup().Font().Count(); ++Index) Indices.push_back(Index);
    return Indices;
  }
  std::string Missing;
  std::size_t MissingCount = 0;
  for (const std::uint16_t Number : ANumbers) {
    const int Index = ADrawer.Lookup().FirstIndexOf(Number);
    if (Index >= 0) {
      Indices.push_back(Index);
    } else {
      Missing += (MissingCount++ == 0 ? "" : ", ") + ShxFont::ShapeNumberInMessage(Number);
    }
  }
  if (MissingCount != 0)
    throw Platform::Exception(AInput.Name() + ": the font has no shape" + (MissingCount > 1 ? "s " : " ") + Missing);
  return Indices;
}

std::string GridSvg(const ShxFont::TShxFont& AFont, const std::vector<int>& AIndices,
                    const std::vector<TNumberedDrawing>& AShapes, double AFontHeight) {
  std::vector<const ShxFont::TStrokeDrawing*> Drawings;
  Drawings.reserve(AShapes.size());
  for (const TNumberedDrawing& Shape : AShapes) Drawings.push_back(&Shape.Drawing);
  const TShapeGrid Grid = LayOutGrid(Drawings, AFontHeight, GridColumns);
  std::vector<ShxFont::TSvgGroup> Groups;
  Groups.reserve(AShapes.size());
  for (std::size_t Index = 0; Index < AShapes.size(); ++Index)
    Groups.push_back({ShxFont::ShapeTitle(AFont[AIndices[Index]]), AShapes[Index].Drawing.Points,
                      AShapes[Index].Drawing.Strokes, Grid.Offsets[Index]});
  return ShxFont::WriteSvg(Groups, Grid.Frame.Min, Grid.Frame.Max, Grid.Frame.Margin, Grid.Frame.StrokeWidth);
}

int RunDraw(const TArguments& AArguments) {
  const std::vector<std::string>& Inputs = AArguments.Inputs();
  if (Inputs.empty()) throw TUsageError("no input file");
  const std::vector<std::uint16_t> Numbers = GivenNumbers(Inputs);
  const TInputFile Input(Inputs[0], TInputKind::ShapeFont);
  ShxFont::TShxFont Font;
  LoadShxFont(Font, Input);
  const ShxFont::TGlyphDrawer Drawer(Font);
  const std::vector<int> Indices = ShapeIndices(Drawer, Numbers, Input);
  std::vector<TNumberedDrawing> Shapes;
  Shapes.reserve(Indices.size());
  for (const int Index : Indices) Shapes.push_back({Font[Index].Number(), Drawer.Draw(Index)});

  if (WantsJson(AArguments)) {
    WriteDrawingOutput(AArguments, ShapesJson(Shapes), Input);
    return ExitSuccess;
  }
  for (const TNumberedDrawing& Shape : Shapes)
    if (!Shape.Drawing.Fault.empty()) PrintNote(Input, Shape.Drawing.Fault);
  WriteDrawingOutput(AArguments, GridSvg(Font, Indices, Shapes, ShxFont::FontBandOf(Drawer).Height()), Input);
  return ExitSuccess;
}

}  // namespace

const TCommand DrawCommand = {
    "draw",
    "draw a font's shapes as SVG or JSON",
    "FONT.shx [NUMBER...] [--json] [-o OUT]",
    "Draws the shapes of the given numbers (decimal, or hex after 0x), or every\n"
    "shape of the font when none is given, as one SVG picture: the shapes in a\n"
    "grid at one scale, each a group titled with its number, each stroke one\n"
    "polyline. With --json, the drawings for scripts:\n"
    "  {\"shapes\": [{\"number\": 65, \"strokes\": [[[x, y], ...], ...],\n"
    "    \"bounds\": [x0, y0, x1, y1] or null, \"end\": [x, y],\n"
    "    \"fault\": null or \"text\"}]}\n"
    "in shape units, y up. A number the font lacks is an error. The faults of\n"
    "the data, which SVG cannot hold, are noted on standard error. FONT \"-\"\n"
    "reads the font from standard input.\n",
    DrawOptions,
    RunDraw,
};

}  // namespace QuillmarkShx
