// quillmark-shx info FONT.shx...: the lines of the information box and the
// number of shapes, for each font; a file name line before each when there
// are several.

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/model/FontInfoText.h"

namespace QuillmarkShx {

namespace {

int RunInfo(const TArguments& AArguments) {
  const bool Several = AArguments.Inputs().size() > 1;
  bool First = true;
  return ForEachInput(AArguments, TInputKind::ShapeFont, [&](const TInputFile& AInput) {
    ShxFont::TShxFont Font;
    LoadShxFont(Font, AInput);
    std::string Text;
    if (Several) Text += (First ? "" : "\n") + Platform::PrintableText(AInput.Name()) + ":\n";
    First = false;
    for (const std::string& Line : ShxFont::FontInfoLines(Font)) Text += Line + "\n";
    Text += "Shapes: " + std::to_string(Font.Count()) + "\n";
    WriteStandardOutput(Text);
    return true;
  });
}

}  // namespace

const TCommand InfoCommand = {
    "info",
    "show a font's kind, name, header values and number of shapes",
    "FONT.shx...",
    "Shows the lines of the viewer's information box for each font (its name,\n"
    "kind and header values) and the number of its shapes. FONT \"-\" reads the\n"
    "font from standard input.\n",
    {},
    RunInfo,
};

}  // namespace QuillmarkShx
