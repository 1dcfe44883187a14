// quillmark-shx fonts DRAWING.dxf... [--fonts-dir DIR]... [--json]: which
// fonts each drawing's text styles need, where each was found or that it is
// missing, what stands in for it, how many texts use it and which of their
// characters the font drawn lacks; then the shape files its SHAPE entities
// need. A report: missing fonts are no failure, a drawing that does not
// read is.

#include <cstdio>
#include <string>

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/Files.h"
#include "cli/JsonText.h"
#include "drawing/DrawingFonts.h"
#include "drawing/DxfReader.h"
#include "platform/runtime/Utf8Text.h"

namespace QuillmarkShx {

namespace {

// Reports on one drawing at a time: RunFonts reads it, has a TFontFinder of its own look up its
// fonts, and hands the resulting TDrawingFonts to ReportText or AppendReportJson. Text is written
// as soon as its drawing is done, while JSON gathers in one buffer that goes out after the last
// input. Diagnostics and the finder's messages go to standard error, apart from either form. Both
// renderers walk the same report, so a field added to it must be added to each of them.
constexpr std::string_view FontsDirOption = "fonts-dir";

// The trailing true goes with the option that may be repeated; RunFonts reads it with Values,
// which gives all the directories.
constexpr TOptionSpec FontsOptions[] = {
    {FontsDirOption, 0, "DIR", "look for fonts in DIR first (more than one:\nin the order given)", true},
    {JsonOption, 0, "", "one JSON object for each drawing (an array for\nseveral)"},
};

// What is said beside a stand-in: it is drawn, but not as the font named.
constexpr std::string_view WidthsNote = "widths may differ";

// "U+00B0", as the JSON lists a character and the text names it.
std::string CharacterName(char32_t ACharacter) {
  // The longest result is "U+", eight hex digits and the closing null, 11 bytes, so 16 hold any
  // value. The digits are padded to four but not cut: 0xB0 gives "U+00B0" and 0x1F600 gives
  // "U+1F600".
  char Text[16];
  std::snprintf(Text, sizeof Text, "U+%04X", static_cast<unsigned>(ACharacter));
  return Text;
}

// Names from the drawing and paths pass through here on their way into the text report. The JSON
// hands them unaltered to AppendJsonString instead.
std::string Printable(std::string_view AText) { return Platform::PrintableText(AText); }

std::string StyleText(const Drawing::TStyleFonts& AStyle) {
  const Drawing::TFontLookup& Lookup = AStyle.Lookup;
  std::string Text = "style " + Printable(AStyle.Name) + (AStyle.Defined ? "" : " (not in the drawing's styles)") + "\n";
  // A style may name no font and still have a lookup result, so the two halves of the line are
  // chosen independently: "(none): missing" is possible.
  Text += "  font: " + (AStyle.Font.empty() ? std::string("(none)") : Printable(AStyle.Font)) + ": " +
          (Lookup.Found.empty() ? std::string("missing") : "found " + Printable(Lookup.Found)) + "\n";
  // BigFontFound is an optional, unlike the plain Found string, so it must be tested before it is
  // dereferenced.
  if (!AStyle.BigFont.empty())
    Text += "  big font: " + Printable(AStyle.BigFont) + ": " +
            (AStyle.BigFontFound ? "found " + Printable(*AStyle.BigFontFound) : std::string("missing")) + "\n";
  if (Lookup.IsStandIn())
    Text += "  stand-in: " + Printable(Lookup.StandIn) + ": " +
            (Lookup.StandInFound.empty() ? std::string("missing")
                                         : "found " + Printable(Lookup.StandInFound) + " (" + std::string(WidthsNote) + ")") +
            "\n";
  Text += "  texts: " + std::to_string(AStyle.Texts) + "\n";
  Text += "  missing characters:";
  if (AStyle.MissingCharacters.empty()) Text += " none";
  for (const char32_t Character : AStyle.MissingCharacters) Text += " " + CharacterName(Character);
  return Text + "\n";
}

// Empty when the drawing has neither styles nor shape files. The count of shapes stands in the
// shape files' heading, so it is shown only when there are such files.
std::string ReportText(const Drawing::TDrawingFonts& AReport) {
  std::string Text;
  for (const Drawing::TStyleFonts& Style : AReport.Styles) Text += StyleText(Style);
  if (!AReport.ShapeFiles.empty()) {
    Text += "shape files (" + std::to_string(AReport.Shapes) + " shapes):\n";
    for (const Drawing::TShapeFileFonts& File : AReport.ShapeFiles)
      Text += "  " + Printable(File.Name) + ": " + (File.Found ? "found " + Printable(*File.Found) : std::string("missing")) +
              "\n";
  }
  return Text;
}

// Starts with a comma, so it cannot write an object's first member; the callers open each object
// with its first key as literal text.
void AppendKey(ShxFont::TTextBuffer& AOut, std::string_view AKey) {
  AOut.Append(", ");
  AppendJsonString(AOut, AKey);
  AOut.Append(": ");
}

// A string, or null for none.
void AppendJsonPath(ShxFont::TTextBuffer& AOut, std::string_view APath) {
  // Callers turn an empty optional into "" with value_or, so that too ends up as null here.
  if (APath.empty())
    AOut.Append("null");
  else
    AppendJsonString(AOut, APath);
}

// Commas and brackets are placed by hand, so the order of the calls is the document's structure. A
// drawing a.dxf with no styles and no shape files gives {"file": "a.dxf", "styles": [],
// "shape_files": []}.
void AppendReportJson(ShxFont::TTextBuffer& AOut, const std::string& AFileName, const Drawing::TDrawingFonts& AReport) {
  AOut.Append("{\"file\": ");
  AppendJsonString(AOut, AFileName);
  AppendKey(AOut, "styles");
  AOut.Append("[");
  bool First = true;
  for (const Drawing::TStyleFonts& Style : AReport.Styles) {
    const Drawing::TFontLookup& Lookup = Style.Lookup;
    AOut.Append(First ? "\n    {\"name\": " : ",\n    {\"name\": ");
    First = false;
    AppendJsonString(AOut, Style.Name);
    AppendKey(AOut, "font");
    // Written as a string even when empty, whereas an empty big font becomes null.
    AppendJsonString(AOut, Style.Font);
    AppendKey(AOut, "bigfont");
    AppendJsonPath(AOut, Style.BigFont);
    AppendKey(AOut, "found");
    AppendJsonPath(AOut, Lookup.Found);
    AppendKey(AOut, "stand_in");
    AppendJsonPath(AOut, Lookup.StandIn);
    AppendKey(AOut, "texts");
    AppendJsonNumber(AOut, static_cast<double>(Style.Texts));
    AppendKey(AOut, "missing_chars");
    AOut.Append("[");
    for (std::size_t Each = 0; Each < Style.MissingCharacters.size(); ++Each) {
      if (Each > 0) AOut.Append(", ");
      AppendJsonString(AOut, CharacterName(Style.MissingCharacters[Each]));
    }
    AOut.Append("]");
    AppendKey(AOut, "bigfont_found");
    // Null both for a style without a big font and for a big font that was not found; the
    // "bigfont" member tells the two apart.
    AppendJsonPath(AOut, Style.BigFontFound.value_or(""));
    AppendKey(AOut, "stand_in_found");
    AppendJsonPath(AOut, Lookup.StandInFound);
    AOut.Append("}");
  }
  // First is still true when there were no styles, and the bracket then closes on the same line as
  // "[]".
  AOut.Append(First ? "]" : "\n  ]");
  AppendKey(AOut, "shape_files");
  AOut.Append("[");
  for (std::size_t Each = 0; Each < AReport.ShapeFiles.size(); ++Each) {
    AOut.Append(Each > 0 ? ", {\"name\": " : "{\"name\": ");
    AppendJsonString(AOut, AReport.ShapeFiles[Each].Name);
    AppendKey(AOut, "found");
    AppendJsonPath(AOut, AReport.ShapeFiles[Each].Found.value_or(""));
    AOut.Append("}");
  }
  AOut.Append("]}");
}

int RunFonts(const TArguments& AArguments) {
  if (AArguments.Inputs().empty()) throw TUsageError("no drawing given");
  const bool Json = WantsJson(AArguments);
  const bool Several = AArguments.Inputs().size() > 1;
  ShxFont::TTextBuffer JsonOut;
  bool First = true;
  // Each drawing read as the other commands read their inputs: a file, or
  // standard input ("-").
  const int Status = ForEachInput(AArguments, TInputKind::Drawing, [&](const TInputFile& AInput) {
    const std::string& Input = AInput.Name();
    ShxFont::TDiagnostics Diagnostics(Input);
    // Only the entities the report looks at are kept: a large drawing's
    // geometry is read and checked, not held.
    const std::optional<Drawing::TDrawing> Read = Drawing::ReadDxf(AInput.Bytes(), Diagnostics, Drawing::NeededForFonts);
    // Written before the result is tested, so that a drawing that fails to read still has its
    // diagnostics shown.
    WriteStandardError(Diagnostics.Text());
    // Leaves before First is cleared: if a.dxf fails and b.dxf follows, b.dxf is still written as
    // the first report, with no separator or blank line before it.
    if (!Read) return false;
    Drawing::TFontSearchOptions Options;
    Options.FontsDirs = AArguments.Values(FontsDirOption);
    // Standard input has no folder of its own to search.
    if (!AInput.IsStandardInput()) Options.DrawingFile = Input;
    // Made anew for each drawing because the options carry that drawing's own path; the messages
    // written below are therefore this drawing's alone.
    Drawing::TFontFinder Finder(Options);
    const Drawing::TDrawingFonts Report = Drawing::DrawingFonts(*Read, Finder);
    for (const std::string& Message : Finder.Messages()) WriteStandardError(Message + "\n");
    if (Json) {
      JsonOut.Append(First ? "" : ",\n  ");
      AppendReportJson(JsonOut, Input, Report);
    } else {
      std::string Text;
      // The heading appears only with several inputs, and a blank line sets off each report after
      // the first.
      if (Several) Text += std::string(First ? "" : "\n") + "file: " + Printable(Input) + "\n";
      WriteStandardOutput(Text + ReportText(Report));
    }
    First = false;
    return true;
  });
  // Runs even when no drawing could be read; First is then still true, which tells
  // WriteJsonReports that the buffer is empty.
  if (Json) WriteJsonReports(JsonOut.View(), Several, First);
  return Status;
}

}  // namespace

// The help text lists the JSON members in the order AppendReportJson writes them, so a change to
// one belongs in the other as well.
const TCommand FontsCommand = {
    "fonts",
    "list the fonts a DXF drawing needs, found, missing or stood in for",
    "DRAWING.dxf... [--fonts-dir DIR]... [--json]",
    "For each text style of each drawing: its name, the font file and big font\n"
    "file the drawing names, where each was found or \"missing\", the stand-in\n"
    "drawn instead of a missing font (its widths may differ), the number of\n"
    "texts that use the style and the characters they use that the font drawn\n"
    "lacks (big fonts are not read: what only they draw is missing); then the\n"
    "shape files SHAPE entities need. Fonts are looked for in each --fonts-dir,\n"
    "the folders of $QUILLMARK_FONTS (colon-separated), the drawing's folder,\n"
    "~/.local/share/quillmark/fonts and /usr/share/quillmark/fonts, by name\n"
    "without letter case, with or without \".shx\"; TrueType fonts through\n"
    "fontconfig. Stand-ins come from /usr/share/quillmark/stand-ins.conf and\n"
    "~/.config/quillmark/stand-ins.conf (\"name = stand-in\" lines, \"* = NAME\"\n"
    "for any other). With --json, one object for each drawing (an array for\n"
    "several):\n"
    "  {\"file\", \"styles\": [{\"name\", \"font\", \"bigfont\", \"found\", \"stand_in\",\n"
    "   \"texts\", \"missing_chars\": [\"U+00B0\", ...], \"bigfont_found\",\n"
    "   \"stand_in_found\"}], \"shape_files\": [{\"name\", \"found\"}]}\n"
    "with null for what is missing or none. Missing fonts are reported, not a\n"
    "failure: the exit status is 1 only for a drawing that is no readable DXF.\n",
    FontsOptions,
    RunFonts,
};

}  // namespace QuillmarkShx
