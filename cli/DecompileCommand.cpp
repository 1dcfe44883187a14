// quillmark-shx decompile FONT.shx... [-o OUT.shp] [--max-len N] [--force]:
// each font as SHP source text, the same bytes as "Export Shp" at that
// limit, with a warning for each reason the text will not compile back to
// the font's bytes.

#include <algorithm>

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "platform/runtime/Exception.h"
#include "shape_font/model/ShapeNumberText.h"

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

// The reasons listed for one font; a font with more says how many more.
constexpr std::size_t MaxListedProblems = 50;

// Warns on standard error, naming the font, when its text will not compile
// back to its bytes, with each reason and its shape.
void WarnOfRoundTrip(const TInputFile& AInput, const ShxFont::TShxFont& AFont) {
  const std::vector<ShxFont::TRoundTripProblem> Problems = ShxFont::RoundTripProblems(AFont, AInput.Bytes());
  if (Problems.empty()) return;
  const std::string Prefix = "warning: " + AInput.Name() + ": ";
  PrintError(Prefix + "its SHP text will not compile back to the same bytes");
  const std::size_t Listed = std::min(Problems.size(), MaxListedProblems);
  for (std::size_t Index = 0; Index < Listed; ++Index) {
    const ShxFont::TRoundTripProblem& Problem = Problems[Index];
    const std::string Shape = Problem.Shape ? "shape " + ShxFont::ShapeNumberInMessage(*Problem.Shape) + ": " : "";
    PrintError(Prefix + Shape + Problem.Reason);
  }
  if (Problems.size() > Listed) PrintError(Prefix + std::to_string(Problems.size() - Listed) + " more not listed");
}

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
    WarnOfRoundTrip(AInput, Font);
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
    "font from standard input. Compiling the text gives back the font's very\n"
    "bytes unless decompile warns on standard error, naming each shape and\n"
    "reason: shapes out of order, a number used twice, a definition that does\n"
    "not end with 0, a name holding a line break, a 1.0 signature (compile\n"
    "--shapes-version 1.0 gives that back), and so on. The text is written\n"
    "all the same.\n",
    DecompileOptions,
    RunDecompile,
};

}  // namespace QuillmarkShx
