// quillmark-shx decompile FONT.shx... [-o OUT.shp] [--max-len N]: each font
// as SHP source text, the same bytes as "Export Shp" at that limit.

#include <charconv>

#include "cli/Batch.h"
#include "cli/Command.h"
#include "platform/runtime/Exception.h"

namespace QuillmarkShx {

namespace {

constexpr std::string_view MaxLenOption = "max-len";

constexpr TOptionSpec DecompileOptions[] = {
    {OutputOption, 'o', "OUT.shp", "the file to write, \"-\" for standard output (one input only);\n"
                                   "by default the font's path with \".shp\""},
    {MaxLenOption, 0, "N", "the line-length limit, 8 to 128 (default 10)"},
};

std::uint8_t MaxLen(const TArguments& AArguments) {
  const std::string* Given = AArguments.Value(MaxLenOption);
  if (Given == nullptr) return ShxFont::DefaultMaxStrLen;
  int Value = 0;
  const auto [End, Error] = std::from_chars(Given->data(), Given->data() + Given->size(), Value);
  if (Error != std::errc() || End != Given->data() + Given->size() || Value < ShxFont::MinMaxStrLen ||
      Value > ShxFont::MaxMaxStrLen)
    throw TUsageError("--max-len takes a number from 8 to 128, not '" + *Given + "'");
  return static_cast<std::uint8_t>(Value);
}

int RunDecompile(const TArguments& AArguments) {
  const std::uint8_t Limit = MaxLen(AArguments);
  return ForEachInput(AArguments, [&](const TInputFile& AInput) {
    ShxFont::TShxFont Font;
    LoadShxFont(Font, AInput);
    if (Font.Count() == 0) throw Platform::Exception(AInput.Name() + ": the font has no shapes; nothing is written");
    Font.SetMaxStrLen(Limit);
    WriteOutput(OutputName(AArguments, AInput, ".shp"), Font.ExportToShpText(), AInput);
    return true;
  });
}

}  // namespace

const TCommand DecompileCommand = {
    "decompile",
    "write SHX fonts as SHP source text",
    "FONT.shx... [-o OUT.shp] [--max-len N]",
    "Writes each font as SHP source text, byte for byte what the viewer's\n"
    "\"Export Shp\" writes at that line-length limit.\n",
    DecompileOptions,
    RunDecompile,
};

}  // namespace QuillmarkShx
