// quillmark-shx compile SOURCE.shp... [-o OUT.shx] [--shapes-version 1.0|1.1] [--werror]:
// each SHP source compiled to an SHX file; a source with errors gives them
// all, as FILE:LINE:COLUMN: error: MESSAGE, and writes nothing. Warnings
// (FILE:LINE:COLUMN: warning: MESSAGE) are written out and the font is
// written too, unless --werror makes them errors.

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/Console.h"

namespace QuillmarkShx {

namespace {

constexpr std::string_view ShapesVersionOption = "shapes-version";
constexpr std::string_view WerrorOption = "werror";

constexpr TOptionSpec CompileOptions[] = {
    {OutputOption, 'o', "OUT.shx", "the file to write, or \"-\" for standard output\n"
                                   "(one input only); by default the source's\n"
                                   "path with \".shx\" (standard output for the\n"
                                   "input \"-\"); either is replaced if it exists"},
    {ShapesVersionOption, 0, "1.0|1.1", "the signature of a shape file or shape font\n"
                                         "(default 1.1)"},
    {WerrorOption, 0, "", "make warnings errors: a source with any writes\nnothing"},
};

ShxFont::TShapesVersion ShapesVersion(const TArguments& AArguments) {
  const std::string* Given = AArguments.Value(ShapesVersionOption);
  if (Given == nullptr || *Given == "1.1") return ShxFont::sv11;
  if (*Given == "1.0") return ShxFont::sv10;
  throw TUsageError("--shapes-version takes 1.0 or 1.1, not '" + *Given + "'");
}

int RunCompile(const TArguments& AArguments) {
  const ShxFont::TShapesVersion Version = ShapesVersion(AArguments);
  const bool WarningsAreErrors = AArguments.Value(WerrorOption) != nullptr;
  return ForEachInput(AArguments, TInputKind::ShapeSource, [&](const TInputFile& AInput) {
    ShxFont::TShxFont Font;
    if (!CompileShpInput(Font, AInput, WarningsAreErrors)) return false;
    const std::vector<std::uint8_t> Bytes = ShxFont::ShxBytes(Font, Version);
    // The .shx beside a source is what compiling it makes, so it is replaced.
    WriteOutput(OutputFor(AArguments, AInput, ".shx", TDefaultOutput::IsProduct),
                {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()}, AInput);
    return true;
  });
}

}  // namespace

const TCommand CompileCommand = {
    "compile",
    "compile SHP source text into SHX fonts",
    "SOURCE.shp... [-o OUT.shx] [--shapes-version V] [--werror]",
    "Compiles each SHP source into an SHX file: a font that decompile writes\n"
    "without a warning compiles back, at any limit, to the very same bytes. A\n"
    "source with errors gives them all, each as FILE:LINE:COLUMN: error:\n"
    "MESSAGE, and nothing is written for it. Warnings (a subshape the font\n"
    "lacks, shapes that call themselves through subshapes, code 3 with 0, a\n"
    "signed value written as a raw byte 128..255) come as FILE:LINE:COLUMN:\n"
    "warning: MESSAGE and the font is written; with --werror they are errors\n"
    "and nothing is written. The .shx of a source is its product and is\n"
    "replaced, as a compiler's object file is. SOURCE \"-\" reads the source\n"
    "from standard input.\n",
    CompileOptions,
    RunCompile,
};

}  // namespace QuillmarkShx
