// SHX fonts exported as TrueType, OpenType (CFF) and WOFF2. The whole
// process of quillmark-shx convert of kst32b (6,718 shapes) to TrueType,
// with the file's size against the SHX file's; and, measured once, how
// well every font of ../shared/fonts and of the free font set (the
// Hershey fonts built into build/fonts) comes out: each form through the
// sanitizer browsers use (ots-sanitize), the advances against the shapes'
// end points, the intersection over union of each stroked glyph rendered
// by FreeType against the SHX strokes drawn with the pen's width, and how
// far the single-line contours stray from the strokes. Fonts or programs
// the machine lacks are skipped.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/format/FontConversion.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/opentype/OpenTypeFont.h"
#include "shape_font/render/CoverageImage.h"
#include "shape_font/shx/ShxReader.h"
#include "shape_font/truetype/TrueTypeFormat.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* Sanitizer = "/usr/bin/ots-sanitize";
// The capitals' height in pixels the glyphs are compared at.
constexpr double CapitalPixels = 100;
constexpr double GoodIou = 0.9;

std::vector<std::filesystem::path> ExportedFonts() {
  std::vector<std::filesystem::path> Fonts;
  for (const std::filesystem::path& Folder : {TestSupport::SharedFontsDir(), std::filesystem::path(QUILLMARK_FREE_FONTS_DIR)}) {
    if (!std::filesystem::is_directory(Folder)) continue;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
      if (Entry.path().extension() == ".shx") Fonts.push_back(Entry.path());
  }
  std::sort(Fonts.begin(), Fonts.end());
  return Fonts;
}

void BM_ExportKst32bProcess(benchmark::State& AState) {
  const std::filesystem::path Font = TestSupport::SharedFontsDir() / "kst32b.shx";
  if (!std::filesystem::exists(Font)) return AState.SkipWithError("kst32b.shx is not in ../shared/fonts");
  const TestSupport::TTempDir Dir;
  const std::string Out = Dir.File("kst32b.ttf");
  const std::vector<std::string> Arguments = {"convert", Font.string(), "-o", Out, "--force"};
  for (auto _ : AState) {
    if (TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments, "", false).ExitStatus != 0)
      return AState.SkipWithError("quillmark-shx convert failed");
  }
  const auto Shx = static_cast<double>(std::filesystem::file_size(Font));
  const auto TrueType = static_cast<double>(std::filesystem::file_size(Out));
  AState.counters["shx_bytes"] = Shx;
  AState.counters["ttf_bytes"] = TrueType;
  AState.counters["ttf_per_shx"] = TrueType / Shx;
}
BENCHMARK(BM_ExportKst32bProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// FreeType over one font's bytes.
class TFreeTypeFace {
public:
  explicit TFreeTypeFace(const std::string& ABytes) : FBytes(ABytes) {
    FT_Init_FreeType(&FLibrary);
    FT_New_Memory_Face(FLibrary, reinterpret_cast<const FT_Byte*>(FBytes.data()), static_cast<FT_Long>(FBytes.size()),
                       0, &FFace);
  }
  ~TFreeTypeFace() {
    if (FFace != nullptr) FT_Done_Face(FFace);
    FT_Done_FreeType(FLibrary);
  }
  TFreeTypeFace(const TFreeTypeFace&) = delete;
  TFreeTypeFace& operator=(const TFreeTypeFace&) = delete;
  FT_Face Face() const { return FFace; }

private:
  std::string FBytes;
  FT_Library FLibrary = nullptr;
  FT_Face FFace = nullptr;
};

struct TMeasures {
  int Fonts = 0;
  int Forms = 0;
  int Sanitized = 0;
  long Glyphs = 0;
  long GoodGlyphs = 0;
  double WorstIou = 1;
  double WorstAdvance = 0;      // font units
  double WorstSingleLine = 0;   // shape units
  double Bytes[3] = {0, 0, 0};  // ttf, otf, woff2
  double ShxBytes = 0;
};

// The least distance from (X, Y) to the drawing's strokes.
double DistanceToStrokes(double AX, double AY, const ShxFont::TStrokeDrawing& ADrawing) {
  double Least = INFINITY;
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    for (std::size_t I = 0; I < Stroke.Count; ++I) {
      const ShxFont::TGlyphPoint& A = ADrawing.Points[Stroke.First + I];
      const ShxFont::TGlyphPoint& B = ADrawing.Points[Stroke.First + (I + 1 < Stroke.Count ? I + 1 : I)];
      const double Dx = B.X - A.X, Dy = B.Y - A.Y, Squared = Dx * Dx + Dy * Dy;
      const double T = Squared > 0 ? std::clamp(((AX - A.X) * Dx + (AY - A.Y) * Dy) / Squared, 0.0, 1.0) : 0;
      Least = std::min(Least, std::hypot(AX - (A.X + T * Dx), AY - (A.Y + T * Dy)));
    }
  }
  return Least;
}

// Every on-curve and off-curve point of the glyph's outline is a point of
// the contour where it is a line's; for curves their points are sampled.
void SingleLineDistance(const FT_Outline& AOutline, double AUnitsPerShapeUnit, const ShxFont::TStrokeDrawing& ADrawing,
                        double& AWorst) {
  struct TState {
    const ShxFont::TStrokeDrawing* Drawing;
    double Scale;
    double* Worst;
    FT_Vector At;
  } State{&ADrawing, AUnitsPerShapeUnit, &AWorst, {}};
  const auto Take = [](TState& AS, double AX, double AY) {
    *AS.Worst = std::max(*AS.Worst, DistanceToStrokes(AX / AS.Scale, AY / AS.Scale, *AS.Drawing));
  };
  static TState* Current = nullptr;
  static decltype(Take)* TakeOf = nullptr;
  Current = &State;
  TakeOf = &Take;
  FT_Outline_Funcs Funcs{};
  Funcs.move_to = [](const FT_Vector* To, void*) {
    Current->At = *To;
    (*TakeOf)(*Current, double(To->x), double(To->y));
    return 0;
  };
  Funcs.line_to = [](const FT_Vector* To, void*) {
    Current->At = *To;
    (*TakeOf)(*Current, double(To->x), double(To->y));
    return 0;
  };
  Funcs.conic_to = [](const FT_Vector* C, const FT_Vector* To, void*) {
    for (int K = 1; K <= 8; ++K) {
      const double T = K / 8.0, U = 1 - T;
      (*TakeOf)(*Current, U * U * Current->At.x + 2 * U * T * C->x + T * T * To->x,
                U * U * Current->At.y + 2 * U * T * C->y + T * T * To->y);
    }
    Current->At = *To;
    return 0;
  };
  Funcs.cubic_to = [](const FT_Vector* C1, const FT_Vector* C2, const FT_Vector* To, void*) {
    for (int K = 1; K <= 8; ++K) {
      const double T = K / 8.0, U = 1 - T;
      (*TakeOf)(*Current, U * U * U * Current->At.x + 3 * U * U * T * C1->x + 3 * U * T * T * C2->x + T * T * T * To->x,
                U * U * U * Current->At.y + 3 * U * U * T * C1->y + 3 * U * T * T * C2->y + T * T * T * To->y);
    }
    Current->At = *To;
    return 0;
  };
  FT_Outline_Decompose(const_cast<FT_Outline*>(&AOutline), &Funcs, nullptr);
}

// The intersection over union of the glyph FreeType renders and the SHX
// strokes drawn with the pen, at CapitalPixels for the capitals; none for
// a glyph that draws nothing.
std::optional<double> GlyphIou(FT_Face AFace, FT_UInt AIndex, const ShxFont::TGlyphDrawing& ADrawing, double AAbove,
                               double APenShare) {
  if (!ADrawing.HasBounds) return std::nullopt;
  const double Scale = CapitalPixels / AAbove;  // pixels per shape unit
  const double Pen = CapitalPixels * APenShare;
  const double Margin = Pen + 4;
  const int Width = static_cast<int>(std::ceil((ADrawing.Max.X - ADrawing.Min.X) * Scale + 2 * Margin));
  const int Height = static_cast<int>(std::ceil((ADrawing.Max.Y - ADrawing.Min.Y) * Scale + 2 * Margin));
  if (Width > 4096 || Height > 4096) return std::nullopt;
  const double OriginX = -ADrawing.Min.X * Scale + Margin;
  const double OriginY = -ADrawing.Min.Y * Scale + Margin;  // from the bottom
  ShxFont::TCoverageImage Strokes(Width, Height);
  Strokes.DrawStrokes(ADrawing, Scale, {OriginX, Height - OriginY}, Pen);

  if (FT_Load_Glyph(AFace, AIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return 0.0;
  FT_Outline& Outline = AFace->glyph->outline;
  FT_Outline_Translate(&Outline, std::lround(OriginX * 64), std::lround(OriginY * 64));
  std::vector<unsigned char> Pixels(static_cast<std::size_t>(Width) * Height, 0);
  FT_Bitmap Bitmap{};
  Bitmap.rows = static_cast<unsigned>(Height);
  Bitmap.width = static_cast<unsigned>(Width);
  Bitmap.pitch = Width;
  Bitmap.buffer = Pixels.data();
  Bitmap.num_grays = 256;
  Bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Outline_Get_Bitmap(AFace->glyph->library, &Outline, &Bitmap);
  long Both = 0, Either = 0;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      const bool A = Strokes.At(X, Y) >= 128;
      const bool B = Pixels[static_cast<std::size_t>(Y) * Width + X] >= 128;
      Both += A && B;
      Either += A || B;
    }
  if (Either == 0) return std::nullopt;
  return static_cast<double>(Both) / static_cast<double>(Either);
}

void MeasureFont(const std::filesystem::path& AFile, const TestSupport::TTempDir& ADir, TMeasures& AOut) {
  ShxFont::TShxFont Shx;
  ShxFont::ReadShxFile(Shx, AFile.string());
  ++AOut.Fonts;
  AOut.ShxBytes += static_cast<double>(std::filesystem::file_size(AFile));
  const ShxFont::TFontFormat* Forms[] = {&ShxFont::TrueTypeFormat, &ShxFont::OpenTypeCffFormat, &ShxFont::Woff2Format};
  const double Above = Shx.Above() > 0 ? Shx.Above() : 1;
  std::string TrueType, SingleLine;
  for (int Form = 0; Form < 3; ++Form) {
    for (const bool Single : {false, true}) {
      ShxFont::TDiagnostics Diagnostics(AFile.string());
      const ShxFont::TFontSource Source = ShxFont::OutlineSourceOfShx(Shx, *Forms[Form], {}, Diagnostics);
      ShxFont::TFontWriteOptions Options;
      Options.SingleLine = Single;
      // A tenth of a shape unit, as the tool fits.
      Options.CurveTolerance = 0.1 * *Forms[Form]->CapitalHeight / Above;
      const std::string Bytes = Forms[Form]->Write(Source, Options, Diagnostics);
      if (!Single) AOut.Bytes[Form] += static_cast<double>(Bytes.size());
      if (Form == 0) (Single ? SingleLine : TrueType) = Bytes;
      ++AOut.Forms;
      const std::string File = ADir.Write("font." + std::string(Forms[Form]->Extension()), Bytes);
      if (std::filesystem::exists(Sanitizer) &&
          TestSupport::RunProcess(Sanitizer, {File, ADir.File("sanitized")}, "", false).ExitStatus == 0)
        ++AOut.Sanitized;
    }
  }
  const TFreeTypeFace Filled(TrueType), Lines(SingleLine);
  if (Filled.Face() == nullptr || Lines.Face() == nullptr) return;
  const double UnitsPerShapeUnit = ShxFont::TrueTypeCapitalHeight / Above;
  FT_Set_Char_Size(Filled.Face(), 0, std::lround(CapitalPixels * ShxFont::TrueTypeUnitsPerEm / ShxFont::TrueTypeCapitalHeight * 64), 72, 72);
  const ShxFont::TGlyphDrawer Drawer(Shx);
  for (int Index = 0; Index < Shx.Count(); ++Index) {
    const ShxFont::TShxShape& Shape = Shx[Index];
    if (Shape.Number() == 0) continue;
    // The glyph of the shape: by its character, as the writer maps it.
    ShxFont::TDiagnostics Quiet("measure");
    const ShxFont::TGlyphDrawing Drawing = Drawer.Draw(Shape);
    if (!Drawing.Fault.empty()) continue;
    // Unifonts and shape files map numbers as they are; a shape font's
    // bytes are characters of 1252, which Latin-1 bytes are too.
    const char32_t Code = Shape.Number();
    if (Shx.IsFont() && !Shx.IsUniFont() && Code >= 0x80) continue;
    const FT_UInt Glyph = FT_Get_Char_Index(Filled.Face(), Code);
    if (Glyph == 0) continue;
    if (FT_Load_Glyph(Filled.Face(), Glyph, FT_LOAD_NO_SCALE) == 0)
      AOut.WorstAdvance = std::max(AOut.WorstAdvance, std::fabs(Filled.Face()->glyph->advance.x -
                                                                Drawing.EndPoint.X * UnitsPerShapeUnit));
    if (const std::optional<double> Iou = GlyphIou(Filled.Face(), Glyph, Drawing, Above, 1.0 / 8)) {
      ++AOut.Glyphs;
      AOut.GoodGlyphs += *Iou >= GoodIou;
      AOut.WorstIou = std::min(AOut.WorstIou, *Iou);
    }
    const FT_UInt LineGlyph = FT_Get_Char_Index(Lines.Face(), Code);
    if (LineGlyph != 0 && FT_Load_Glyph(Lines.Face(), LineGlyph, FT_LOAD_NO_SCALE) == 0)
      SingleLineDistance(Lines.Face()->glyph->outline, UnitsPerShapeUnit, Drawing, AOut.WorstSingleLine);
  }
}

void BM_ExportQuality(benchmark::State& AState) {
  const std::vector<std::filesystem::path> Fonts = ExportedFonts();
  if (Fonts.empty()) return AState.SkipWithError("no SHX fonts in ../shared/fonts or the free font set");
  TMeasures Measures;
  for (auto _ : AState) {
    Measures = {};
    const TestSupport::TTempDir Dir;
    for (const std::filesystem::path& Font : Fonts) MeasureFont(Font, Dir, Measures);
  }
  AState.counters["fonts"] = Measures.Fonts;
  AState.counters["forms"] = Measures.Forms;
  AState.counters["sanitized"] = Measures.Sanitized;
  AState.counters["glyphs"] = static_cast<double>(Measures.Glyphs);
  AState.counters["iou_good_share"] =
      Measures.Glyphs > 0 ? static_cast<double>(Measures.GoodGlyphs) / static_cast<double>(Measures.Glyphs) : 0;
  AState.counters["iou_worst"] = Measures.WorstIou;
  AState.counters["advance_worst_units"] = Measures.WorstAdvance;
  AState.counters["single_line_worst_shape_units"] = Measures.WorstSingleLine;
  AState.counters["ttf_per_shx"] = Measures.Bytes[0] / Measures.ShxBytes;
  AState.counters["otf_per_shx"] = Measures.Bytes[1] / Measures.ShxBytes;
  AState.counters["woff2_per_shx"] = Measures.Bytes[2] / Measures.ShxBytes;
}
BENCHMARK(BM_ExportQuality)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
