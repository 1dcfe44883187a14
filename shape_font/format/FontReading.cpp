#include "shape_font/format/FontReading.h"

#include <memory>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileBytes.h"
#include "shape_font/format/FontConversion.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/shp/ShpLayout.h"
#include "shape_font/shx/ShxFormat.h"
#include "shape_font/shx/ShxReadError.h"
#include "shape_font/shx/ShxReader.h"

namespace ShxFont {

const TFontFormat& ReadFontFile(TShxFont& AFont, const std::string& AFileName, TDiagnostics& ADiagnostics) {
  // The largest of the formats' files is a source text's.
  std::string Failure;
  auto Bytes =
      std::make_shared<const Platform::TFileBytes>(Platform::ReadFileBytes(AFileName, ShpLayout::MaxFileSize, Failure));
  if (!Failure.empty()) throw TShxReadError::CannotOpen(Failure);
  const TFontFormat& Format = DetectFontFormat(Bytes->Bytes(), AFileName);
  // SHP text is a source, not a font to show; a file no format knows is
  // refused by the SHX reader with its own words.
  if (&Format == &ShxFormat || Format.IsFallback) {
    ReadShxBytes(AFont, Bytes, AFileName);
    return ShxFormat;
  }
  TDiagnostics Diagnostics(AFileName);
  TFontSource Source = Format.Read({AFileName, Bytes->Bytes(), Bytes}, {}, Diagnostics);
  if (Source.Model == TFontModel::Outline && Source.Outline.Name.empty())
    Source.Outline.Name = FontNameOfFile(AFileName);
  if (Diagnostics.Ok()) ConvertForWriting(Source, Format, ShxFormat, {}, Diagnostics);
  if (!Diagnostics.Ok()) {
    const std::vector<TDiagnostic> Errors = Diagnostics.Errors();
    throw Platform::Exception(Errors.empty() ? std::string("the font cannot be read") : Errors.front().Message,
                              Diagnostics.Text());
  }
  for (const TDiagnostic& Message : Diagnostics.Messages()) ADiagnostics.Add(Message);
  Source.Shx->SetFontFileName(AFileName);
  AFont.TakeOver(*Source.Shx);
  return Format;
}

}  // namespace ShxFont
