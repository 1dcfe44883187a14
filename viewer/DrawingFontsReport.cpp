#include "viewer/DrawingFontsReport.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "drawing/DrawingFonts.h"
#include "drawing/DxfReader.h"
#include "drawing/FontFinder.h"
#include "shape_font/format/Diagnostics.h"

namespace UfrmMain {

namespace {

std::string CodePointText(char32_t ACodePoint) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "U+%04X", static_cast<unsigned>(ACodePoint));
  return Text;
}

TDrawingFontsRow RowOf(const Drawing::TStyleFonts& AStyle) {
  TDrawingFontsRow Row;
  Row.Style = AStyle.Name;
  Row.Font = AStyle.Font;
  Row.BigFont = AStyle.BigFont;
  const Drawing::TFontLookup& Lookup = AStyle.Lookup;
  if (!Lookup.Found.empty())
    Row.Status = TDrawingFontsRow::TStatus::Found;
  else if (Lookup.IsStandIn() && Lookup.Font)
    Row.Status = TDrawingFontsRow::TStatus::StandIn;
  else
    Row.Status = TDrawingFontsRow::TStatus::Missing;
  if (Lookup.Font) Row.Drawn = Lookup.Drawn();
  Row.StandIn = Lookup.StandIn;
  if (!AStyle.BigFont.empty()) Row.BigFontState = AStyle.BigFontFound ? *AStyle.BigFontFound : "missing";
  Row.Texts = AStyle.Texts;
  for (const char32_t CodePoint : AStyle.MissingCharacters) {
    if (!Row.MissingCharacters.empty()) Row.MissingCharacters += ' ';
    Row.MissingCharacters += CodePointText(CodePoint);
  }
  return Row;
}

}  // namespace

const char* StatusText(TDrawingFontsRow::TStatus AStatus) {
  switch (AStatus) {
    case TDrawingFontsRow::TStatus::Found: return "found";
    case TDrawingFontsRow::TStatus::StandIn: return "stand-in";
    case TDrawingFontsRow::TStatus::Missing: break;
  }
  return "missing";
}

TDrawingFontsReport ReportDrawingFonts(const std::string& AFileName) {
  TDrawingFontsReport Report;
  ShxFont::TDiagnostics Diagnostics(AFileName);
  try {
    const std::optional<Drawing::TDrawing> Read = Drawing::ReadDxfFile(AFileName, Diagnostics);
    if (Read) {
      Drawing::TFontFinder Finder({{}, AFileName, std::nullopt});
      const Drawing::TDrawingFonts Fonts = Drawing::DrawingFonts(*Read, Finder);
      for (const Drawing::TStyleFonts& Style : Fonts.Styles) Report.Rows.push_back(RowOf(Style));
      for (const std::string& Message : Finder.Messages()) Report.Messages += Message + '\n';
      Report.Read = true;
    }
  } catch (const std::bad_alloc&) {
    Diagnostics.Error(0, 0, "not enough memory to read the drawing");
  } catch (const std::exception& Error) {
    Diagnostics.Error(0, 0, Error.what());
  }
  Report.Messages = Diagnostics.Text() + Report.Messages;
  return Report;
}

}  // namespace UfrmMain
