// quillmark-shx decompile FONT.shx... [-o OUT.shp] [--max-len N] [--force]: each font
// as SHP source text, the same bytes as "Export Shp" at that limit.

#include "cli/Batch.h"
#include "cli/Command.h"
#include "platform/runtime/Exception.h"

namespace QuillmarkShx {

namespace {

constexpr std::string_view MaxLenOption = "max-len";

constexpr TOptionSpec DecompileOptions[] = {
    {OutputOption, 'o', "OUT.shp", "the file to write, replaced if it exists, or\n"
                                   "\"-\" for standard output (one input only);\n"
                                   "by default the font's path with \".shp\"\n"
                                   "(standard output for the input \"-\")"},
    {MaxLenOption, 0, "N", "the line-length limit, 8 to 128 (default 10)"},
    ForceSpec,
};

std::uint8_t MaxLen(const TArguments& AArguments) {
  return static_cast<std::uint8_t>(IntegerValue(AArguments, MaxLenOption, ShxFont::MinMaxStrLen, ShxFont::MaxMaxStrLen,
                                                ShxFont::DefaultMaxStrLen));
}

int RunDecompile(const TArguments& AArguments) {
  const std::uint8_t Limit = MaxLen(AArguments);
  return ForEachInput(AArguments, TInputKind::ShapeFont, [&](const TInputFile& AInput) {
    ShxFont::TShxFont Font;
    LoadShxFont(Font, AInput);
    if (Font.Count() == 0)
      throw Platform::Exception(AInput.Name() + ": the font has no shapes; nothing is written");
    Font.SetMaxStrLen(Limit);
    WriteOutput(OutputFor(AArguments, AInput, ".shp"), ShxFont::ShpText(Font), AInput);
    return true;
  });
}

}  // namespace

const TCommand DecompileCommand = {
    "decompile",
    "write SHX fonts as SHP source text",
    "FONT.shx... [-o OUT.shp] [--max-len N] [--force]",
    "Writes each font as SHP source text, byte for byte what the viewer's\n"
    "\"Export Shp\" writes at that line-length limit. A file already at the\n"
    "default output (a source written by hand, say) is not replaced without\n"
    "--force: the font is reported and the others go on. FONT \"-\" reads the\n"
    "font from standard input.\n",
    DecompileOptions,
    RunDecompile,
};

}  // namespace QuillmarkShx
