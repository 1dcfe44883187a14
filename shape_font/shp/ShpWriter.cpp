// Writing a font as an SHP source text file: two header lines, the text of
// every shape, then an empty line, each followed by CR LF, in the ANSI code
// page. Everything but the names is ASCII, so only names are converted.

#include "shape_font/shp/ShpWriter.h"

#include <charconv>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/TextFileWriter.h"
#include "shape_font/shp/ShpLayout.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shp/ShapeText.h"
#include "shape_font/shp/TextBuffer.h"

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

// Writes the whole text into ASink in pieces of about PieceSize bytes: a
// buffer that size stays in the cache and is written out as it fills,
// instead of one buffer as large as the file.
void WriteShpText(const TShxFont& AFont, const Platform::TByteSink& ASink) {
  constexpr std::size_t PieceSize = 256 * 1024;
  std::string NameStorage;
  TTextBuffer Text;
  Text.Reserve(PieceSize);
  AppendFontHeader(Text, AFont.Info(), AnsiName(AFont.FontName(), NameStorage));
  for (int Index = 0; Index < AFont.Count(); ++Index) {
    const TShxShape& Shape = AFont.GetShape(Index);
    AppendShapeText(Text, Shape, AFont.MaxStrLen(), AnsiName(Shape.Name(), NameStorage));
    Text.Append(LineBreak);
    if (Text.View().size() >= PieceSize) {
      ASink(Text.View());
      Text.Clear();
    }
  }
  Text.Append(LineBreak);
  ASink(Text.View());
}

}  // namespace

void AppendShpText(const TShxFont& AFont, TTextBuffer& AOut) {
  if (AFont.Count() == 0) return;
  WriteShpText(AFont, [&AOut](std::string_view APiece) { AOut.Append(APiece); });
}

std::string ShpText(const TShxFont& AFont) {
  TTextBuffer Text;
  AppendShpText(AFont, Text);
  return std::string(Text.View());
}

void WriteShpFile(const TShxFont& AFont, const std::string& AFileName) {
  if (AFont.Count() == 0) return;
  Platform::SaveToFile(AFileName, [&AFont](const Platform::TByteSink& ASink) { WriteShpText(AFont, ASink); });
}

}  // namespace ShxFont
