// Arbitrary bytes as a DXF drawing read for the report of its fonts: any
// input reads or gives diagnostics, and what reads gives its report (every
// text's codes read, its characters asked of the fonts) with no font found,
// all folders searched being absent.

#include <cstddef>
#include <cstdint>
#include <span>

#include "drawing/DrawingFonts.h"
#include "drawing/DxfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  ShxFont::TDiagnostics Diagnostics("fuzz.dxf");
  const std::optional<Drawing::TDrawing> Drawing =
      Drawing::ReadDxf(std::span(AData, ASize), Diagnostics, Drawing::NeededForFonts);
  (void)Diagnostics.Text();
  if (!Drawing) return 0;
  Drawing::TFontEnvironment Environment;
  Environment.Home = "/nonexistent/quillmark-fuzz";
  Environment.PackageDataDir = "/nonexistent/quillmark-fuzz";
  Drawing::TFontSearchOptions Options;
  Options.Environment = Environment;
  Drawing::TFontFinder Finder(Options);
  const Drawing::TDrawingFonts Report = Drawing::DrawingFonts(*Drawing, Finder);
  volatile std::size_t Sink = Report.Styles.size() + Report.ShapeFiles.size();
  (void)Sink;
  return 0;
}
