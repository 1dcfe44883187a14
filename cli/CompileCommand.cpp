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
    {OutputOption, 'o', "OUT.shx", "the file to write, \"-\" for standard output (one input only);\n"
                                   "by default the source's path with \".shx\""},
    {ShapesVersionOption, 0, "1.0|1.1", "the signature of a shape file or shape font (default 1.1)"},
    {WerrorOption, 0, "", "make warnings errors: a source with any writes nothing"},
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
  return ForEachInput(AArguments, [&](const TInputFile& AInput) {
    ShxFont::TShxFont Font;
    ShxFont::TShpDiagnostics Diagnostics = ShxFont::ReadShpText(Font, AInput.Text(), AInput.Name());
    if (WarningsAreErrors) Diagnostics.MakeWarningsErrors();
    if (!Diagnostics.Diagnostics().empty()) WriteStandardError(Diagnostics.Text());
    if (!Diagnostics.Ok()) return false;
    const std::vector<std::uint8_t> Bytes = ShxFont::ShxBytes(Font, Version);
    WriteOutput(OutputName(AArguments, AInput, ".shx"), {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()},
                AInput);
    return true;
  });
}

}  // namespace

const TCommand CompileCommand = {
    "compile",
    "compile SHP source text into SHX fonts",
    "SOURCE.shp... [-o OUT.shx] [--shapes-version 1.0|1.1] [--werror]",
    "Compiles each SHP source into an SHX file: a font decompiled at any limit\n"
    "compiles back to the very same bytes. A source with errors gives them all,\n"
    "each as FILE:LINE:COLUMN: error: MESSAGE, and nothing is written for it.\n"
    "Warnings (a subshape the font lacks, shapes that call themselves through\n"
    "subshapes, code 3 with 0, a signed value written as a raw byte 128..255)\n"
    "come as FILE:LINE:COLUMN: warning: MESSAGE and the font is written; with\n"
    "--werror they are errors and nothing is written.\n",
    CompileOptions,
    RunCompile,
};

}  // namespace QuillmarkShx
