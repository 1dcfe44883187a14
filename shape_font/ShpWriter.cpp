// Writing a font as an SHP source text file: two header lines, the text of
// every shape, then an empty line, each followed by CR LF, in the ANSI code
// page. Everything but the names is ASCII, so only names are converted.

#include <charconv>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/TextFileWriter.h"
#include "shape_font/ShpLayout.h"
#include "shape_font/ShxFont.h"
#include "shape_font/TextBuffer.h"

namespace ShxFont {

namespace {

using namespace ShpLayout;

// A name in the file's code page; ASCII names are used as they are.
std::string_view AnsiName(const std::string& AName, std::string& AStorage) {
  if (Platform::IsAscii(AName)) return AName;
  AStorage = Platform::Utf8ToAnsi(AName);
  return AStorage;
}

void AppendNumber(TTextBuffer& AOut, unsigned AValue) {
  char Digits[8];
  AOut.Append({Digits, static_cast<std::size_t>(std::to_chars(Digits, Digits + sizeof Digits, AValue).ptr - Digits)});
}

// "*0,4,name" and "above,below,modes,0" for a shape font; any other kind is
// written with the unifont's "*UNIFONT,6,name" and its five values.
void AppendFontHeader(TTextBuffer& AOut, const TShxFontInfo& AInfo, std::string_view AFontName) {
  const bool AsUniFont = AInfo.FontKind != fkShpFont;
  const auto Fields = FontInfoFields(AsUniFont);
  AOut.Append(std::string_view(&HeaderMark, 1));
  AOut.Append(AsUniFont ? UniFontNumber : ShapeFontNumber);
  AOut.Append(std::string_view(&Separator, 1));
  AppendNumber(AOut, static_cast<unsigned>(Fields.size() + 1));  // the values and the final 0
  AOut.Append(std::string_view(&Separator, 1));
  AOut.Append(AFontName);
  AOut.Append(LineBreak);
  for (const TFontInfoField& Field : Fields) {
    AppendNumber(AOut, AInfo.*Field.Value);
    AOut.Append(std::string_view(&Separator, 1));
  }
  AOut.Append("0");
  AOut.Append(LineBreak);
}

}  // namespace

void TShxFont::AppendShpText(TTextBuffer& AOut) const {
  if (Count() == 0) return;

  std::string NameStorage;
  // Room for typical text (about three characters a definition byte) at once;
  // each shape still reserves its own worst case.
  std::size_t Expected = 64 + FInfo.FontName.size();
  for (int Index = 0; Index < Count(); ++Index) Expected += 24 + 4 * static_cast<std::size_t>(GetShape(Index).GetGlyphLength());
  AOut.Reserve(Expected);
  AppendFontHeader(AOut, FInfo, AnsiName(FInfo.FontName, NameStorage));
  for (int Index = 0; Index < Count(); ++Index) {
    const TShxShape& Shape = GetShape(Index);
    Shape.AppendGlyphDefinition(AOut, FMaxStrLen, AnsiName(Shape.Name(), NameStorage));
    AOut.Append(LineBreak);
  }
  AOut.Append(LineBreak);
}

std::string TShxFont::ExportToShpText() const {
  TTextBuffer Text;
  AppendShpText(Text);
  return std::string(Text.View());
}

void TShxFont::ExportToShpFile(const std::string& AFileName) const {
  if (Count() == 0) return;
  TTextBuffer Text;
  AppendShpText(Text);
  Platform::SaveBytesToFile(AFileName, Text.View());
}

}  // namespace ShxFont
