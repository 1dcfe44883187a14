// quillmark-shx info FONT.shx... [--json]: each font's kind, signature,
// name, header values and number of shapes, as lines of "key: value" or as
// JSON for scripts.

#include <string_view>

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/JsonText.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/shx/ShxLayout.h"

namespace QuillmarkShx {

namespace {

constexpr TOptionSpec InfoOptions[] = {
    {JsonOption, 0, "", "one JSON object for each font (an array for\nseveral)"},
};

// The kind as the text shows it and as JSON names it.
struct TKindNames {
  std::string_view Text;
  std::string_view Json;
};

TKindNames KindNames(const ShxFont::TShxFont& AFont) {
  if (AFont.IsUniFont()) return {"unifont", "unifont"};
  return AFont.IsFont() ? TKindNames{"shape font", "font"} : TKindNames{"shape file", "shapes"};
}

// The signature the font was read with.
std::string_view Signature(const ShxFont::TShxFont& AFont) {
  return ShxFont::ShxLayout::SignatureOf(AFont.FontKind(), AFont.ShapesVersion());
}

// What the text shows for the name and each header value of a file
// without an information record (a shape file): the model holds defaults
// there, which the file does not say.
constexpr std::string_view NoInfoRecordText = "none (no information record)";

std::string InfoText(const ShxFont::TShxFont& AFont) {
  const bool HasInfoRecord = AFont.IsFont();
  std::string Text = "kind: " + std::string(KindNames(AFont).Text) + "\n";
  Text += "signature: " + std::string(Signature(AFont)) + "\n";
  Text += "name: " + (HasInfoRecord ? Platform::PrintableText(AFont.FontName()) : std::string(NoInfoRecordText)) + "\n";
  for (const ShxFont::TFontInfoField& Field : ShxFont::FontInfoFields(AFont.IsUniFont()))
    Text += std::string(Field.Key) + ": " +
            (HasInfoRecord ? std::to_string(AFont.Info().*Field.Value) : std::string(NoInfoRecordText)) + "\n";
  Text += "shapes: " + std::to_string(AFont.Count()) + "\n";
  return Text;
}

void AppendKey(ShxFont::TTextBuffer& AOut, std::string_view AKey) {
  AOut.Append(", ");
  AppendJsonString(AOut, AKey);
  AOut.Append(": ");
}

void AppendInfoJson(ShxFont::TTextBuffer& AOut, const std::string& AFileName, const ShxFont::TShxFont& AFont) {
  AOut.Append("{\"file\": ");
  AppendJsonString(AOut, AFileName);
  AppendKey(AOut, "kind");
  AppendJsonString(AOut, KindNames(AFont).Json);
  AppendKey(AOut, "signature");
  AppendJsonString(AOut, Signature(AFont));
  // Without an information record the name and the header values are null.
  const bool HasInfoRecord = AFont.IsFont();
  AppendKey(AOut, "name");
  if (HasInfoRecord)
    AppendJsonString(AOut, AFont.FontName());
  else
    AOut.Append("null");
  for (const ShxFont::TFontInfoField& Field : ShxFont::FontInfoFields(AFont.IsUniFont())) {
    AppendKey(AOut, Field.Key);
    if (HasInfoRecord)
      AppendJsonNumber(AOut, AFont.Info().*Field.Value);
    else
      AOut.Append("null");
  }
  AppendKey(AOut, "shapes");
  AppendJsonNumber(AOut, AFont.Count());
  AOut.Append("}");
}

int RunInfo(const TArguments& AArguments) {
  const bool Json = WantsJson(AArguments);
  const bool Several = AArguments.Inputs().size() > 1;
  ShxFont::TTextBuffer JsonOut;
  bool First = true;
  const int Status = ForEachInput(AArguments, TInputKind::ShapeFont, [&](const TInputFile& AInput) {
    ShxFont::TShxFont Font;
    LoadShxFont(Font, AInput);
    if (Json) {
      JsonOut.Append(First ? "" : ",\n  ");
      AppendInfoJson(JsonOut, AInput.Name(), Font);
    } else {
      std::string Text;
      if (Several) Text += std::string(First ? "" : "\n") + "file: " + Platform::PrintableText(AInput.Name()) + "\n";
      WriteStandardOutput(Text + InfoText(Font));
    }
    First = false;
    return true;
  });
  if (Json) WriteJsonReports(JsonOut.View(), Several, First);
  return Status;
}

}  // namespace

const TCommand InfoCommand = {
    "info",
    "show a font's kind, name, header values and number of shapes",
    "FONT.shx... [--json]",
    "Shows each font's kind (shape file, shape font or unifont), its signature,\n"
    "its name, its header values and the number of its shapes, one \"key:\n"
    "value\" line each. With --json, one object for each font (an array for\n"
    "several):\n"
    "  {\"file\", \"kind\": \"shapes\"|\"font\"|\"unifont\", \"signature\", \"name\",\n"
    "   \"above\", \"below\", \"modes\", \"encoding\", \"type\", \"shapes\"}\n"
    "with \"encoding\" and \"type\" for unifonts only. A shape file has no\n"
    "information record: its name and header values are shown as \"none (no\n"
    "information record)\", and are null in JSON. FONT \"-\" reads the font\n"
    "from standard input.\n",
    InfoOptions,
    RunInfo,
};

}  // namespace QuillmarkShx
