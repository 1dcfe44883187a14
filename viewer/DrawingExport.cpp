/*
 * Writes a stroke drawing to disk as SVG or PNG, chosen by the file name. The SVG text comes ready
 * from the library, while a PNG is painted by DrawingImage and encoded in memory. Either way
 * SaveBytesToFile gets the complete contents in one call.
 */
#include "viewer/DrawingExport.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/TextFileWriter.h"
#include "shape_font/render/DrawingFrame.h"
#include "shape_font/render/SvgWriter.h"
#include "viewer/StrokePainting.h"
#include "viewer/GlyphScale.h"

namespace UfrmMain {

TExportFormat ExportFormatOf(std::string_view AFileName) {
  constexpr std::string_view PngExtension = ".png";
  // The length is tested first: for a name shorter than four characters the subtraction would wrap
  // round and substr would throw.
  return AFileName.size() >= PngExtension.size() &&
                 Platform::SameTextAscii(AFileName.substr(AFileName.size() - PngExtension.size()), PngExtension)
             ? TExportFormat::Png
             : TExportFormat::Svg;
}

QImage DrawingImage(const ShxFont::TStrokeDrawing& ADrawing, const TFontBand& ABand, double APixelsPerFontHeight) {
  const ShxFont::TDrawingFrame Frame = ShxFont::FrameOf(ADrawing, ABand.Height());
  const double Width = Frame.Max.X - Frame.Min.X + 2 * Frame.Margin;
  const double Height = Frame.Max.Y - Frame.Min.Y + 2 * Frame.Margin;
  // The smallest scale wins. With 1000 pixels for a band height of 10 the scale is 100, but a
  // frame 400 units wide would need 40000 pixels, so 8192 / 400 = 20.48 is used.
  const double Scale = std::min({APixelsPerFontHeight / ABand.Height(), MaxExportSide / Width, MaxExportSide / Height});
  QImage Image(std::clamp(static_cast<int>(std::ceil(Width * Scale)), 1, MaxExportSide),
               std::clamp(static_cast<int>(std::ceil(Height * Scale)), 1, MaxExportSide), QImage::Format_RGB32);
  Image.fill(PaperColour);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing);
  // Font units have y up and the image y down, so y is negated: Max.Y lands Margin * Scale below
  // the top edge.
  Painter.setTransform(QTransform(Scale, 0, 0, -Scale, (Frame.Margin - Frame.Min.X) * Scale, (Frame.Max.Y + Frame.Margin) * Scale));
  Painter.setPen(StrokePen(Frame.StrokeWidth, false, Qt::black));
  Painter.drawPath(StrokePath(ADrawing));
  return Image;
}

void ExportDrawing(const ShxFont::TStrokeDrawing& ADrawing, const TFontBand& ABand, const std::string& ATitle,
                   double APixelsPerFontHeight, const std::string& AFileName) {
  if (ExportFormatOf(AFileName) == TExportFormat::Svg) {
    Platform::SaveBytesToFile(AFileName, ShxFont::DrawingSvg(ADrawing, ABand.Height(), ATitle));
    return;
  }
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  // Encoding into memory first means a failure here throws before the file is touched.
  if (!DrawingImage(ADrawing, ABand, APixelsPerFontHeight).save(&Buffer, "PNG"))
    throw Platform::Exception("Cannot write the picture of " + ATitle);
  Platform::SaveBytesToFile(AFileName, std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
}

}  // namespace UfrmMain
