// quillmark-shx formats [--json]: the list of font formats, one line each,
// as pandoc and ImageMagick list theirs: the name --to takes, the
// extensions, whether it is read and written, and what it is.

#include <algorithm>

#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/JsonText.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/shp/TextBuffer.h"

namespace QuillmarkShx {

namespace {

// Prints the table that ShxFont::FontFormats() gives, in its order, so a format added there
// appears here without a change. RunFormats accepts no inputs, builds the whole list as one string
// with PlainList or JsonList and writes it once.
constexpr TOptionSpec FormatsOptions[] = {
    {JsonOption, 0, "", "the list as a JSON array, for scripts"},
};

std::string ExtensionsText(const ShxFont::TFontFormat& AFormat) {
  std::string Text;
  for (const std::string_view Extension : AFormat.Extensions) {
    if (!Text.empty()) Text += ' ';
    Text += '.';
    Text += Extension;
  }
  return Text;
}

// The width is in bytes; a text already that long is returned whole, not cut.
std::string Padded(std::string AText, std::size_t AWidth) {
  if (AText.size() < AWidth) AText.append(AWidth - AText.size(), ' ');
  return AText;
}

// Goes through the formats twice, since the column widths must be known before the first line is
// padded. Two spaces are added to the widest entry: if the longest name has 7 characters, the
// column is 9 wide and a 3-character name gets 6 spaces.
std::string PlainList() {
  std::size_t NameWidth = 0;
  std::size_t ExtensionsWidth = 0;
  for (const ShxFont::TFontFormat* Format : ShxFont::FontFormats()) {
    NameWidth = std::max(NameWidth, Format->Name.size());
    ExtensionsWidth = std::max(ExtensionsWidth, ExtensionsText(*Format).size());
  }
  std::string Text;
  for (const ShxFont::TFontFormat* Format : ShxFont::FontFormats()) {
    Text += Padded(std::string(Format->Name), NameWidth + 2);
    Text += Padded(ExtensionsText(*Format), ExtensionsWidth + 2);
    // A dash keeps the place of a missing ability, so a format that is only read shows "r-" and
    // the descriptions stay aligned.
    Text += Format->CanRead() ? 'r' : '-';
    Text += Format->CanWrite() ? 'w' : '-';
    Text += "  ";
    Text += Format->Description;
    Text += '\n';
  }
  return Text;
}

std::string JsonList() {
  ShxFont::TTextBuffer Out;
  Out.Append("[");
  bool First = true;
  for (const ShxFont::TFontFormat* Format : ShxFont::FontFormats()) {
    // The separator is written before each entry but the first, so no comma trails the last one.
    Out.Append(First ? "\n  {\"name\": " : ",\n  {\"name\": ");
    First = false;
    AppendJsonString(Out, Format->Name);
    Out.Append(", \"extensions\": [");
    for (std::size_t Each = 0; Each < Format->Extensions.size(); ++Each) {
      if (Each > 0) Out.Append(", ");
      AppendJsonString(Out, Format->Extensions[Each]);
    }
    Out.Append("], \"read\": ");
    Out.Append(Format->CanRead() ? "true" : "false");
    Out.Append(", \"write\": ");
    Out.Append(Format->CanWrite() ? "true" : "false");
    Out.Append(", \"description\": ");
    AppendJsonString(Out, Format->Description);
    Out.Append("}");
  }
  Out.Append("\n]\n");
  return std::string(Out.View());
}

int RunFormats(const TArguments& AArguments) {
  (void)ExactInputs(AArguments, {});
  WriteStandardOutput(WantsJson(AArguments) ? JsonList() : PlainList());
  return ExitSuccess;
}

}  // namespace

const TCommand FormatsCommand = {
    "formats",
    "list the font formats read and written",
    "[--json]",
    "Lists the font formats, one line each: the name --to takes, the\n"
    "extensions, r when it is read and w when it is written, and what it is.\n",
    FormatsOptions,
    RunFormats,
};

}  // namespace QuillmarkShx
