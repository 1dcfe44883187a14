// Writing a font as an SHP source text file: two header lines, the text of
// every shape, then an empty line, each followed by CR LF, in the ANSI code
// page. Everything but the names is ASCII, so only names are converted.

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TextFileWriter.h"
#include "shape_font/ShxFont.h"
#include "shape_font/TextBuffer.h"

namespace ShxFont {

namespace {

constexpr std::string_view LineBreak = "\r\n";

// A name in the file's code page; ASCII names are used as they are.
std::string_view AnsiName(const std::string& AName, std::string& AStorage) {
  if (Platform::IsAscii(AName)) return AName;
  AStorage = Platform::Utf8ToAnsi(AName);
  return AStorage;
}

}  // namespace

void TShxFont::ExportToShpFile(const std::string& AFileName) const {
  if (Count() == 0) return;

  std::string NameStorage;
  const std::string_view FontNameText = AnsiName(FFontName, NameStorage);
  const std::string Header =
      FFontKind == fkShpFont
          ? Platform::Format("*0,4,%s\r\n%d,%d,%d,0\r\n", {FontNameText, FAbove, FBelow, FModes})
          : Platform::Format("*UNIFONT,6,%s\r\n%d,%d,%d,%d,%d,0\r\n",
                             {FontNameText, FAbove, FBelow, FModes, FUniEncoding, FUniType});
  // Room for typical text (about three characters a definition byte) at once;
  // each shape still reserves its own worst case.
  std::size_t Expected = Header.size() + 4;
  for (int Index = 0; Index < Count(); ++Index) Expected += 24 + 4 * static_cast<std::size_t>(GetShape(Index).GetGlyphLength());
  TTextBuffer Text;
  Text.Reserve(Expected);
  Text.Append(Header);
  for (int Index = 0; Index < Count(); ++Index) {
    const TShxShape& Shape = GetShape(Index);
    Shape.AppendGlyphDefinition(Text, FMaxStrLen, AnsiName(Shape.Name(), NameStorage));
    Text.Append(LineBreak);
  }
  Text.Append(LineBreak);

  Platform::SaveBytesToFile(AFileName, Text.View());
}

}  // namespace ShxFont
