/*
 * Reads a DXF drawing and flattens what is known of its fonts and lines into plain structs that
 * need no Qt. ReportDrawingFonts drives it: one font finder serves both the table of styles and
 * the rendering, RowOf and LinesOf copy the results out, and failures end up as message text
 * instead of leaving as exceptions.
 */
#include "viewer/DrawingFontsReport.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "drawing/DrawingFonts.h"
#include "drawing/DrawingRender.h"
#include "drawing/DxfReader.h"
#include "drawing/FontFinder.h"
#include "shape_font/format/Diagnostics.h"

namespace UfrmMain {

namespace {

// Pads to at least four hex digits: 0x41 gives U+0041, 0x1F600 gives U+1F600. Eight digits, the
// prefix and the terminator take 11 of the 16 bytes.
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
  // The state stays empty for a style that names no big font, which keeps that case apart from
  // "missing".
  if (!AStyle.BigFont.empty()) Row.BigFontState = AStyle.BigFontFound ? *AStyle.BigFontFound : "missing";
  Row.Texts = AStyle.Texts;
  for (const char32_t CodePoint : AStyle.MissingCharacters) {
    if (!Row.MissingCharacters.empty()) Row.MissingCharacters += ' ';
    Row.MissingCharacters += CodePointText(CodePoint);
  }
  return Row;
}

// The lines of the drawing as render draws them, each entity in its colour.
TDrawingLines LinesOf(const Drawing::TRenderedDrawing& ARendered) {
  TDrawingLines Lines;
  Lines.Entities.reserve(ARendered.Entities.size());
  for (const Drawing::TRenderedEntity& Entity : ARendered.Entities) {
    TDrawingLines::TEntity& Out = Lines.Entities.emplace_back();
    // "#rrggbb".
    Out.Colour = static_cast<std::uint32_t>(std::stoul(Drawing::ColourText(Entity.Colour).substr(1), nullptr, 16));
    const ShxFont::TStrokeDrawing& Drawing = Entity.Drawing;
    Out.Lines.reserve(Drawing.Strokes.size());
    for (const ShxFont::TGlyphStroke& Stroke : Drawing.Strokes) {
      auto& Line = Out.Lines.emplace_back();
      Line.reserve(Stroke.Count);
      // A stroke is a range of the drawing's shared point list. The second test ends a range that
      // runs past the list: First 8 and Count 4 with 10 points gives points 8 and 9.
      for (std::size_t I = Stroke.First; I < Stroke.First + Stroke.Count && I < Drawing.Points.size(); ++I)
        Line.push_back({Drawing.Points[I].X, Drawing.Points[I].Y});
    }
  }
  Lines.HasBounds = ARendered.HasBounds;
  Lines.Min = {ARendered.Min.X, ARendered.Min.Y};
  Lines.Max = {ARendered.Max.X, ARendered.Max.Y};
  return Lines;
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
      // Without a rendering the lines stay empty, but the rows are kept and the drawing still
      // counts as read.
      if (const auto Rendered = Drawing::RenderDrawing(*Read, Finder, {}, Diagnostics)) Report.Lines = LinesOf(*Rendered);
      for (const std::string& Message : Finder.Messages()) Report.Messages += Message + '\n';
      // Set last, so an exception in any step above leaves it false.
      Report.Read = true;
    }
  } catch (const std::bad_alloc&) {
    Diagnostics.Error(0, 0, "not enough memory to read the drawing");
  } catch (const std::exception& Error) {
    Diagnostics.Error(0, 0, Error.what());
  }
  // Taken after the try block, so that errors added by the handlers are included; they come before
  // the finder's messages.
  Report.Messages = Diagnostics.Text() + Report.Messages;
  return Report;
}

}  // namespace UfrmMain
