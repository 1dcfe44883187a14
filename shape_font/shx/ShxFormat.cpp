/*
 * Plugs SHX reading and writing into the list of formats through a table of functions. Detection
 * looks at the leading bytes alone, reading fills a new font from the input, and writing turns the
 * font's bytes into a string.
 */
#include "shape_font/shx/ShxFormat.h"

#include <string_view>

#include "platform/runtime/Exception.h"
#include "shape_font/shx/ShxReader.h"
#include "shape_font/shx/ShxSignature.h"
#include "shape_font/shx/ShxWriter.h"

namespace ShxFont {

namespace {

constexpr std::string_view Extensions[] = {"shx"};

// An SHX file starts with its signature (a text that merely names one is text).
bool Detect(std::span<const std::uint8_t> ABytes) {
  const std::string_view Head(reinterpret_cast<const char*>(ABytes.data()), std::min<std::size_t>(ABytes.size(), 64));
  // A big font passes here too, so that Read refuses it with its own reason.
  return Head.starts_with("AutoCAD-86") && DetectFontKind(Head) != fkUnknown;
}

TFontSource Read(const TFontInput& AInput, const TFontReadOptions&, TDiagnostics&) {
  TFontSource Source;
  Source.Shx = std::make_unique<TShxFont>();
  try {
    // Shapes share a Store and keep it alive; plain Bytes are copied first.
    if (AInput.Store) ReadShxBytes(*Source.Shx, AInput.Store, AInput.Name);
    else ReadShxBytes(*Source.Shx, AInput.Bytes, AInput.Name);
  } catch (const Platform::Exception& Error) {
    // Rethrown as the base type, so callers get the text but no longer the fault kind.
    throw Platform::Exception(AInput.Name + ": " + Error.what());
  }
  return Source;
}

std::string Write(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics&) {
  // A font without shapes gives no bytes, and a unifont ignores ShapesVersion.
  const std::vector<std::uint8_t> Bytes = ShxBytes(*ASource.Shx, AOptions.ShapesVersion);
  return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()};
}

}  // namespace

const TFontFormat ShxFormat = {
    .Name = "shx",
    .Extensions = Extensions,
    .Title = "SHX font",
    .Description = "AutoCAD compiled shape font: shape file, shape font or unifont",
    .Detect = Detect,
    .Read = Read,
    .Writes = TFontModel::Shx,
    .Write = Write,
};

}  // namespace ShxFont
