#include "shape_font/shp/ShapeRecord.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/runtime/Utf8Text.h"

#include "shape_font/model/ShapeLookup.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shp/ShpReader.h"

namespace ShxFont {

namespace {

// The information record that makes the reader read a record as one of a
// font of that kind; its values do not matter. Two lines, whose count the
// places of the diagnostics are moved back by.
constexpr std::string_view UniFontPrefix = "*UNIFONT,6,\n0,0,0,0,0,0\n";
constexpr std::string_view ShapeFontPrefix = "*0,4,\n0,0,0,0\n";
constexpr int PrefixLines = 2;
constexpr const char* NoRecordMessage = "the text holds no shape record";

// The name of the record's header line as typed: every byte after its
// second comma. The reader takes names in the ANSI code page; text typed
// into an editor is UTF-8, which is kept as it is where it is that.
std::optional<std::string> TypedName(std::string_view AText) {
  std::size_t Start = 0;
  while (Start < AText.size()) {
    const std::size_t End = std::min(AText.find('\n', Start), AText.size());
    std::string_view Line = AText.substr(Start, End - Start);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    const std::size_t First = Line.find_first_not_of(" \t");
    if (First != std::string_view::npos && Line[First] == '*') {
      const std::size_t Comma = Line.find(',');
      const std::size_t Second = Comma == std::string_view::npos ? Comma : Line.find(',', Comma + 1);
      if (Second == std::string_view::npos) return std::string();
      return std::string(Line.substr(Second + 1));
    }
    Start = End + 1;
  }
  return std::nullopt;
}

// The tokens of the record's own lines, counted in them.
void MoveBack(const TShpTokens& AFrom, TShpTokens& ATo) {
  for (TShpToken Token : AFrom) {
    if (Token.Line <= PrefixLines) continue;
    Token.Line -= PrefixLines;
    ATo.push_back(Token);
  }
}

void MoveBack(const TDiagnostics& AFrom, TDiagnostics& ATo) {
  for (const TDiagnostic& Diagnostic : AFrom.Messages()) {
    const int Line = std::max(1, Diagnostic.Line - PrefixLines);
    if (Diagnostic.Severity == TSeverity::Error)
      ATo.Error(Line, Diagnostic.Column, Diagnostic.Message);
    else
      ATo.Warning(Line, Diagnostic.Column, Diagnostic.Message);
  }
}

}  // namespace

TShapeRecordRead ReadShapeRecord(const TShapeLookup& AFont, std::string_view ARecordText) {
  const TShxFont& Font = AFont.Font();
  std::string Text(Font.IsUniFont() ? UniFontPrefix : ShapeFontPrefix);
  Text += ARecordText;

  TShapeRecordRead Result;
  std::optional<std::string> Name = TypedName(ARecordText);
  TShxFont Read;
  if (!Name) {
    // Without a header the values would read as the information record's:
    // the text is read on its own, for its comments.
    (void)ReadShpText(Read, ARecordText, std::string(), &AFont, &Result.Tokens);
    Result.Diagnostics.Error(1, 1, NoRecordMessage);
    return Result;
  }
  TShpTokens Tokens;
  const TDiagnostics Diagnostics = ReadShpText(Read, Text, std::string(), &AFont, &Tokens);
  MoveBack(Tokens, Result.Tokens);
  MoveBack(Diagnostics, Result.Diagnostics);
  if (!Result.Diagnostics.Ok()) return Result;
  if (Read.Count() != 1) {
    Result.Diagnostics.Error(1, 1, Read.Count() == 0 ? NoRecordMessage : "the text holds more than one shape record");
    return Result;
  }
  const TShxShape& Shape = Read[0];
  const auto Bytes = Shape.Glyph();
  if (!Platform::IsValidUtf8(*Name)) Name = Shape.Name();
  Result.Record = TShapeRecord{Shape.Number(), std::move(*Name), {Bytes.begin(), Bytes.end()}};
  return Result;
}

}  // namespace ShxFont
