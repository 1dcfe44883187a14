// quillmark-shx draw FONT.shx [NUMBER...] [--json] [-o OUT]: the drawings of
// the shapes given by number (all of them when none is given), as one SVG
// picture with the shapes in a grid at one scale, or as JSON.

#include <algorithm>
#include <limits>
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

// A faulted shape is written as its fault with what it drew up to this
// many points, and the faulted shapes of one picture with this many in all:
// a font built to explode draws to the work cap in every one of its
// thousands of shapes, which written whole would take gigabytes. What a
// real fault stopped early is far shorter.
constexpr std::size_t MaxFaultedPoints = 1000;
constexpr std::size_t MaxFaultedPointsInAll = 100'000;

// All of a drawing's points.
constexpr std::size_t AllPoints = std::numeric_limits<std::size_t>::max();

// The drawing of the shape at AIndex as it is written: whole, or faulted
// and cut after its first points, as many as the faulted shapes' points
// ALeft allow (taken from them). The points past those are not kept while
// it is drawn, so a shape drawn to the cap costs no memory; one that has no
// fault after all and had more is drawn again whole. AWritten is set to
// the points kept, AllPoints for a whole drawing.
ShxFont::TGlyphDrawing DrawingToWrite(const ShxFont::TGlyphDrawer& ADrawer, int AIndex, std::size_t& ALeft,
                                      std::size_t& AWritten) {
  const ShxFont::TShxShape& Shape = ADrawer.Lookup().Font()[AIndex];
  const std::size_t Keep = std::min(MaxFaultedPoints, ALeft);
  ShxFont::TGlyphDrawing Drawing = ADrawer.DrawFirstPoints(Shape, Keep);
  if (Drawing.Fault.empty()) {
    if (Drawing.Points.size() >= Keep) Drawing = ADrawer.Draw(Shape);
    AWritten = AllPoints;
  } else {
    ALeft -= Drawing.Points.size();
    AWritten = Drawing.Points.size();
  }
  return Drawing;
}

// The drawing of the shape at AIndex again, as DrawingToWrite gave it with AWritten.
ShxFont::TGlyphDrawing DrawingAgain(const ShxFont::TGlyphDrawer& ADrawer, int AIndex, std::size_t AWritten) {
  return AWritten == AllPoints ? ADrawer.Draw(AIndex) : ADrawer.DrawFirstPoints(ADrawer.Lookup().Font()[AIndex], AWritten);
}

// Drawings kept from the first pass over the shapes for the second, up to
// this many bytes of points and strokes all together; the others are drawn
// again as they are written. So the memory the command takes is bounded
// whatever the font, and a real font is drawn only once.
constexpr std::size_t KeptDrawingBytes = std::size_t{8} << 20;

std::size_t BytesOf(const ShxFont::TGlyphDrawing& ADrawing) {
  return ADrawing.Points.size() * sizeof(ShxFont::TGlyphPoint) + ADrawing.Strokes.size() * sizeof(ShxFont::TGlyphStroke);
}

// The shapes as JSON, each written as soon as it is drawn.
void WriteShapesJson(const TArguments& AArguments, const ShxFont::TGlyphDrawer& ADrawer, const std::vector<int>& AIndices,
                     const TInputFile& AInput) {
  const ShxFont::TShxFont& Font = ADrawer.Lookup().Font();
  WriteDrawingOutput(
      AArguments,
      [&](const Platform::TByteSink& ASink) {
        ASink(ShapesJsonStart());
        std::size_t FaultedLeft = MaxFaultedPointsInAll;
        for (std::size_t Index = 0; Index < AIndices.size(); ++Index) {
          std::size_t Written = 0;
          ASink(ShapeJson({Font[AIndices[Index]].Number(), DrawingToWrite(ADrawer, AIndices[Index], FaultedLeft, Written)},
                          Index == 0));
        }
        ASink(ShapesJsonEnd(AIndices.empty()));
      },
      AInput);
}

// The shapes as one SVG grid. The grid's box comes before the shapes, so a
// first pass finds each drawing's box (and notes its faults); the second
// writes each shape as it comes, drawing again the ones not kept.
void WriteShapesSvg(const TArguments& AArguments, const ShxFont::TGlyphDrawer& ADrawer, const std::vector<int>& AIndices,
                    const TInputFile& AInput) {
  const ShxFont::TShxFont& Font = ADrawer.Lookup().Font();
  const double FontHeight = ShxFont::FontBandOf(ADrawer).Height();
  std::vector<ShxFont::TGlyphExtent> Boxes;
  Boxes.reserve(AIndices.size());
  std::vector<ShxFont::TGlyphDrawing> Kept;
  std::size_t KeptBytes = 0;
  // The points of each drawing written, for those drawn again.
  std::vector<std::size_t> Written;
  Written.reserve(AIndices.size());
  std::size_t FaultedLeft = MaxFaultedPointsInAll;
  for (const int Index : AIndices) {
    ShxFont::TGlyphDrawing Drawing = DrawingToWrite(ADrawer, Index, FaultedLeft, Written.emplace_back());
    if (!Drawing.Fault.empty()) PrintNote(AInput, Drawing.Fault);
    Boxes.push_back(GridBox(Drawing, FontHeight));
    KeptBytes += BytesOf(Drawing);
    if (KeptBytes <= KeptDrawingBytes && Kept.size() + 1 == Boxes.size()) Kept.push_back(std::move(Drawing));
  }
  const TShapeGrid Grid = LayOutGrid(Boxes, FontHeight, GridColumns);
  WriteDrawingOutput(
      AArguments,
      [&](const Platform::TByteSink& ASink) {
        ASink(ShxFont::SvgStart(Grid.Frame.Min, Grid.Frame.Max, Grid.Frame.Margin, Grid.Frame.StrokeWidth));
        for (std::size_t Index = 0; Index < AIndices.size(); ++Index) {
          ShxFont::TGlyphDrawing Drawn;
          if (Index >= Kept.size()) Drawn = DrawingAgain(ADrawer, AIndices[Index], Written[Index]);
          const ShxFont::TGlyphDrawing& Drawing = Index < Kept.size() ? Kept[Index] : Drawn;
          ASink(ShxFont::SvgGroup({ShxFont::ShapeTitle(Font[AIndices[Index]]), Drawing.Points, Drawing.Strokes,
                                   Grid.Offsets[Index], Drawing.Fault}));
        }
        ASink(ShxFont::SvgEnd());
      },
      AInput);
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
  if (WantsJson(AArguments))
    WriteShapesJson(AArguments, Drawer, Indices, Input);
  else
    WriteShapesSvg(AArguments, Drawer, Indices, Input);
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
    "the data are noted on standard error, and in the SVG as the shape's\n"
    "description; a faulted shape is written with its first 1,000 points at\n"
    "most, and faulted shapes with 100,000 in all. FONT \"-\" reads the font\n"
    "from standard input.\n",
    DrawOptions,
    RunDraw,
};

}  // namespace QuillmarkShx
