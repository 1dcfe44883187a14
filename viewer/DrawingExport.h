#pragma once

// Exports of the glyph table: a drawing (a shape's, or a laid-out text's,
// in the font's units, y up) written as an SVG document, as the library
// writes it (ShxFont::DrawingSvg), or as a PNG picture, black strokes on white.

#include <QImage>

#include <string>
#include <string_view>

#include "shape_font/draw/FontBand.h"
#include "shape_font/draw/GlyphDrawing.h"

namespace UfrmMain {

enum class TExportFormat { Svg, Png };

// PNG for a name ending in ".png" (in any letter case), SVG otherwise.
TExportFormat ExportFormatOf(std::string_view AFileName);

// The picture of the drawing's frame (see ShxFont::FrameOf) with the font's
// height at APixelsPerFontHeight pixels (less where the picture would be
// larger than MaxExportSide a side).
QImage DrawingImage(const ShxFont::TStrokeDrawing& ADrawing, const ShxFont::TFontBand& ABand, double APixelsPerFontHeight);

inline constexpr int MaxExportSide = 8192;

// Writes the drawing to AFileName in the format its extension names. The
// file is written as every export is: the old one is replaced only once the
// new one is complete, and a failure raises the platform's error.
void ExportDrawing(const ShxFont::TStrokeDrawing& ADrawing, const ShxFont::TFontBand& ABand, const std::string& ATitle,
                   double APixelsPerFontHeight, const std::string& AFileName);

}  // namespace UfrmMain
