#include "viewer/DrawingExport.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/TextFileWriter.h"
#include "shape_font/SvgWriter.h"
#include "viewer/StrokePainting.h"
#include "viewer/GlyphScale.h"

namespace UfrmMain {

namespace {

struct TExportBox {
  ShxFont::TGlyphPoint Min;
  ShxFont::TGlyphPoint Max;
  double StrokeWidth;
  double Margin;
};

TExportBox BoxOf(const ShxFont::TStrokeDrawing& ADrawing, const TFontBand& ABand) {
  TExportBox Box{ADrawing.Min, ADrawing.Max, ABand.Height() * ShxFont::SvgStrokeShare, 0};
  if (!ADrawing.HasBounds) {
    const TGlyphExtent Extent = ExtentOf(ADrawing);
    Box.Min = Extent.Min;
    Box.Max = Extent.Max;
  }
  Box.Margin = ShxFont::SvgMarginStrokes * Box.StrokeWidth;
  return Box;
}

}  // namespace

TExportFormat ExportFormatOf(std::string_view AFileName) {
  constexpr std::string_view PngExtension = ".png";
  return AFileName.size() >= PngExtension.size() &&
                 Platform::SameTextAscii(AFileName.substr(AFileName.size() - PngExtension.size()), PngExtension)
             ? TExportFormat::Png
             : TExportFormat::Svg;
}

std::string DrawingSvg(const ShxFont::TStrokeDrawing& ADrawing, const TFontBand& ABand, const std::string& ATitle) {
  const TExportBox Box = BoxOf(ADrawing, ABand);
  const ShxFont::TSvgGroup Group{ATitle, ADrawing.Points, ADrawing.Strokes, {0, 0}};
  return ShxFont::WriteSvg({&Group, 1}, Box.Min, Box.Max, Box.Margin, Box.StrokeWidth);
}

QImage DrawingImage(const ShxFont::TStrokeDrawing& ADrawing, const TFontBand& ABand, double APixelsPerFontHeight) {
  const TExportBox Box = BoxOf(ADrawing, ABand);
  const double Width = Box.Max.X - Box.Min.X + 2 * Box.Margin;
  const double Height = Box.Max.Y - Box.Min.Y + 2 * Box.Margin;
  const double Scale = std::min({APixelsPerFontHeight / ABand.Height(), MaxExportSide / Width, MaxExportSide / Height});
  QImage Image(std::clamp(static_cast<int>(std::ceil(Width * Scale)), 1, MaxExportSide),
               std::clamp(static_cast<int>(std::ceil(Height * Scale)), 1, MaxExportSide), QImage::Format_RGB32);
  Image.fill(PaperColour);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setTransform(QTransform(Scale, 0, 0, -Scale, (Box.Margin - Box.Min.X) * Scale, (Box.Max.Y + Box.Margin) * Scale));
  Painter.setPen(StrokePen(Box.StrokeWidth, false, Qt::black));
  Painter.drawPath(StrokePath(ADrawing));
  return Image;
}

void ExportDrawing(const ShxFont::TStrokeDrawing& ADrawing, const TFontBand& ABand, const std::string& ATitle,
                   double APixelsPerFontHeight, const std::string& AFileName) {
  if (ExportFormatOf(AFileName) == TExportFormat::Svg) {
    Platform::SaveBytesToFile(AFileName, DrawingSvg(ADrawing, ABand, ATitle));
    return;
  }
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (!DrawingImage(ADrawing, ABand, APixelsPerFontHeight).save(&Buffer, "PNG"))
    throw Platform::Exception("Cannot write the picture of " + ATitle);
  Platform::SaveBytesToFile(AFileName, std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
}

}  // namespace UfrmMain
