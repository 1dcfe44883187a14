// Centerlines traced from outlines, measured. First the figures of
// quality, printed once before the timings:
// - Ground truth: the single-stroke Hershey fonts of Debian's
//   hershey-fonts-data, each glyph thickened with round caps and joins at
//   a pen width w into an outline and traced back. A glyph passes when
//   every point of the traced strokes lies within w/2 of the original ones
//   and every point of the original within w/2 of the traced ones; with the
//   ratio of strokes and of pen-down lengths, traced over original. Glyphs
//   whose thickening closes a counter or joins strokes that were apart
//   (fewer holes than at a hair's width or any thinner pen, fewer pieces
//   than at a hair's width, or an area well short of the pen's sweep along
//   the strokes) are set aside.
// - Real fonts (DejaVu Sans, Liberation Sans, Nimbus Roman): the
//   centerline thickened at the font's stem width (the area of its "l"
//   over its height) with round ends and with flat ones, and at the median
//   width of the traced strokes with flat ones,
//   against the glyph's own area, both rasterized at a tenth of a shape
//   unit: the share of the glyph it covers and the share of it inside the
//   glyph, medians and lows over the printable ASCII and Latin-1 letters;
//   with the most of such a band along the middle of the strokes that
//   their own widths let lie inside them.
// Then the timing: quillmark-shx convert --centerline on DejaVu Sans as a
// process. Fonts the machine lacks are skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shape_font/centerline/Centerline.h"
#include "shape_font/jhf/JhfReader.h"
#include "shape_font/stroke/StrokeOutline.h"
#include "shape_font/truetype/TrueTypeReader.h"
#include "tests/support/CenterlineMeasures.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

using ShxFont::TPathPoint;
using TestSupport::TPolyline;

constexpr const char* HersheyFonts[] = {"rowmans", "futural", "scripts", "greeks"};
constexpr const char* HersheyDir = "/usr/share/hershey-fonts/";
// The pen widths, in Hershey units (the capitals are about 21 high).
constexpr double HersheyWidths[] = {1.5, 3};
constexpr double HersheyTolerance = 0.1;
// A thickening whose area is less than this share of the pen's sweep has
// run parts of its strokes together.
constexpr double MinSweptShare = 0.8;
// A hair's width, and the shares of the pen at which counters are looked
// for between it and the pen.
constexpr double HairWidth = 0.05;
constexpr double CounterShares[] = {0.25, 0.5, 0.625, 0.75, 0.875};

struct TRealFont {
  const char* Label;
  const char* Path;
};
constexpr TRealFont RealFonts[] = {
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"Liberation Sans", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"},
    {"Nimbus Roman", "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf"},
};
constexpr double Pixel = 0.1;

std::string FileText(const std::string& APath) {
  std::ifstream File(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

ShxFont::TPathRecording OutlinePath(const std::vector<ShxFont::TPolylinePoints>& ARings) {
  ShxFont::TPathRecording Path;
  for (const ShxFont::TPolylinePoints& Ring : ARings) {
    Path.MoveTo(Ring.front());
    for (std::size_t Each = 1; Each < Ring.size(); ++Each) Path.LineTo(Ring[Each]);
    Path.End();
  }
  return Path;
}

void Pieces(const std::vector<ShxFont::TPolylinePoints>& ARings, int& AOuters, int& AHoles) {
  AOuters = AHoles = 0;
  for (const ShxFont::TPolylinePoints& Ring : ARings) (ShxFont::RingArea(Ring) > 0 ? AOuters : AHoles) += 1;
}

void HersheyFigures() {
  for (const double Width : HersheyWidths) {
    int Glyphs = 0, Passed = 0, SetAside = 0;
    double TracedStrokes = 0, Strokes = 0, TracedLength = 0, Length = 0;
    for (const char* Name : HersheyFonts) {
      const std::string Path = std::string(HersheyDir) + Name + ".jhf";
      if (!std::filesystem::exists(Path)) continue;
      ShxFont::TFormatDiagnostics Diagnostics(Path);
      const ShxFont::TOutlineFont Font = ShxFont::ReadJhfText(FileText(Path), Name, Diagnostics);
      for (const ShxFont::TOutlineGlyph& Glyph : Font.Glyphs) {
        std::vector<TPolyline> Original;
        for (const ShxFont::TOutlineStroke& Stroke : Glyph.Strokes) {
          TPolyline Line;
          for (const ShxFont::TOutlineVertex& Vertex : Stroke.Vertices) Line.push_back({Vertex.X, Vertex.Y});
          if (!Line.empty()) Original.push_back(std::move(Line));
        }
        if (Original.empty()) continue;
        const auto Rings = ShxFont::OutlineOfStrokes(Original, {Width, 0.01});
        int Outers = 0, Holes = 0, HairOuters = 0, HairHoles = 0;
        Pieces(Rings, Outers, Holes);
        Pieces(ShxFont::OutlineOfStrokes(Original, {HairWidth, 0.01}), HairOuters, HairHoles);
        // A counter the strokes leave open by less than the pen closes at a
        // thinner pen before the pen fills it (the head of a teardrop drawn
        // as a loop with a gap).
        for (const double Share : CounterShares) {
          int ThinOuters = 0, ThinHoles = 0;
          Pieces(ShxFont::OutlineOfStrokes(Original, {Share * Width, 0.01}), ThinOuters, ThinHoles);
          HairHoles = std::max(HairHoles, ThinHoles);
        }
        // Parts of one stroke that were apart run together too where the
        // area falls well short of the pen's sweep along the strokes (a
        // hatching filled solid, a stroke drawn over itself).
        double Area = 0;
        for (const auto& Ring : Rings) Area += ShxFont::RingArea(Ring);
        const double Sweep = Width * TestSupport::LengthOf(Original) +
                             static_cast<double>(Original.size()) * 3.14159265358979 * Width * Width / 4;
        if (Holes < HairHoles || Outers < HairOuters || Area < MinSweptShare * Sweep) {
          ++SetAside;
          continue;
        }
        ++Glyphs;
        std::vector<ShxFont::TAxisStroke> Axis;
        std::string Problem;
        if (!ShxFont::CenterlineStrokes(OutlinePath(Rings), {HersheyTolerance}, Axis, Problem)) continue;
        const std::vector<TPolyline> Traced = TestSupport::FittedPolylines(Axis, HersheyTolerance);
        if (TestSupport::Farthest(Traced, Original) <= Width / 2 && TestSupport::Farthest(Original, Traced) <= Width / 2)
          ++Passed;
        else if (std::getenv("CENTERLINE_FAILS"))
          std::printf("  %s %04X: traced %.2f off, original %.2f off, %zu strokes of %zu\n", Name,
                      static_cast<unsigned>(Glyph.CodePoint), TestSupport::Farthest(Traced, Original),
                      TestSupport::Farthest(Original, Traced), Traced.size(), Original.size());
        if (std::getenv("CENTERLINE_FAILS") &&
            TestSupport::LengthOf(Traced) < 0.85 * TestSupport::LengthOf(Original))
          std::printf("  %s %04X: length %.1f of %.1f\n", Name, static_cast<unsigned>(Glyph.CodePoint),
                      TestSupport::LengthOf(Traced), TestSupport::LengthOf(Original));
        TracedStrokes += static_cast<double>(Traced.size());
        Strokes += static_cast<double>(Original.size());
        TracedLength += TestSupport::LengthOf(Traced);
        Length += TestSupport::LengthOf(Original);
      }
    }
    if (Glyphs == 0) return;
    std::printf("Hershey w=%.1f: %d glyphs (%d set aside): %.1f%% within w/2 both ways, strokes x%.3f, "
                "pen-down length x%.3f\n",
                Width, Glyphs, SetAside, 100.0 * Passed / Glyphs, TracedStrokes / Strokes, TracedLength / Length);
  }
}

// The pixels of a filled area (non-zero rule) on a grid from AOrigin,
// row by row: spans between the crossings of each row's centre line.
std::vector<bool> Rasterized(const std::vector<TPolyline>& ARings, TPathPoint AOrigin, int AColumns, int ARows) {
  std::vector<bool> Pixels(static_cast<std::size_t>(AColumns) * ARows, false);
  std::vector<std::pair<double, int>> Crossings;
  for (int Row = 0; Row < ARows; ++Row) {
    const double Y = AOrigin.Y + (Row + 0.5) * Pixel;
    Crossings.clear();
    for (const TPolyline& Ring : ARings)
      for (std::size_t Each = 0; Each < Ring.size(); ++Each) {
        const TPathPoint A = Ring[Each], B = Ring[(Each + 1) % Ring.size()];
        if ((A.Y <= Y) == (B.Y <= Y)) continue;
        Crossings.push_back({A.X + (Y - A.Y) / (B.Y - A.Y) * (B.X - A.X), B.Y > A.Y ? 1 : -1});
      }
    std::sort(Crossings.begin(), Crossings.end());
    int Winding = 0;
    for (std::size_t Each = 0; Each + 1 < Crossings.size(); ++Each) {
      Winding += Crossings[Each].second;
      if (Winding == 0) continue;
      const int From = std::max(0, static_cast<int>(std::ceil((Crossings[Each].first - AOrigin.X) / Pixel - 0.5)));
      const int To = std::min(AColumns, static_cast<int>(std::ceil((Crossings[Each + 1].first - AOrigin.X) / Pixel - 0.5)));
      for (int Column = From; Column < To; ++Column) Pixels[static_cast<std::size_t>(Row) * AColumns + Column] = true;
    }
  }
  return Pixels;
}

// A path's contours as rings of points, curves flattened finely.
std::vector<TPolyline> RingsOf(const ShxFont::TPathRecording& APath) {
  ShxFont::TOutlineFont Font;
  std::vector<ShxFont::TOutlineStroke> Strokes;
  ShxFont::TStrokeCollector Collector(Font, Strokes);
  ShxFont::TCurveFitter Fitter(Collector, 0.01);
  APath.Replay(Fitter);
  std::vector<TPolyline> Rings;
  for (const ShxFont::TOutlineStroke& Stroke : Strokes) {
    TPolyline Ring;
    for (const ShxFont::TOutlineVertex& Vertex : Stroke.Vertices) {
      const TPathPoint To{Vertex.X, Vertex.Y};
      if (!Ring.empty())
        if (const auto Arc = ShxFont::ArcOfBulge(Ring.back(), To, Vertex.Bulge))
          for (int Each = 1; Each < 16; ++Each) Ring.push_back(Arc->At(Each / 16.0));
      Ring.push_back(To);
    }
    Rings.push_back(std::move(Ring));
  }
  return Rings;
}

double Median(std::vector<double> AValues) {
  std::sort(AValues.begin(), AValues.end());
  return AValues.empty() ? 0 : AValues[AValues.size() / 2];
}

void RealFontFigures() {
  for (const TRealFont& Real : RealFonts) {
    if (!std::filesystem::exists(Real.Path)) continue;
    const std::string Text = FileText(Real.Path);
    const std::span Bytes(reinterpret_cast<const std::uint8_t*>(Text.data()), Text.size());
    ShxFont::TFormatDiagnostics Diagnostics(Real.Path);
    ShxFont::TTrueTypeOptions Options;
    Options.Chars = {{0x21, 0x7E}, {0xC0, 0xFF}};
    const ShxFont::TTracedFont Font = ShxFont::ReadTrueTypeFont(Bytes, Options, Diagnostics);
    // The stem width: the area of "l" over its height.
    double Stem = 0;
    for (const ShxFont::TOutlineGlyph& Glyph : Font.Font.Glyphs)
      if (Glyph.CodePoint == U'l' && Glyph.Path) {
        double Area = 0, Low = INFINITY, High = -INFINITY;
        for (const TPolyline& Ring : RingsOf(*Glyph.Path)) {
          Area += ShxFont::RingArea(Ring);
          for (const TPathPoint& Point : Ring) Low = std::min(Low, Point.Y), High = std::max(High, Point.Y);
        }
        Stem = std::abs(Area) / (High - Low);
      }
    if (!(Stem > 0)) continue;
    // Each glyph's centerline once, and the widths along it.
    struct TGlyphTrace {
      char32_t CodePoint;
      std::vector<TPolyline> Rings;
      std::vector<TPolyline> Traced;
      std::vector<ShxFont::TAxisStroke> Axis;
    };
    std::vector<TGlyphTrace> Glyphs;
    std::vector<double> Widths;
    int Failed = 0;
    for (const ShxFont::TOutlineGlyph& Glyph : Font.Font.Glyphs) {
      if (!Glyph.Path) continue;
      std::vector<ShxFont::TAxisStroke> Axis;
      std::string Problem;
      if (!ShxFont::CenterlineStrokes(*Glyph.Path, {ShxFont::DefaultTolerance}, Axis, Problem)) {
        ++Failed;
        continue;
      }
      for (const ShxFont::TAxisStroke& Stroke : Axis)
        for (const ShxFont::TAxisPoint& Point : Stroke.Points) Widths.push_back(2 * Point.Radius);
      Glyphs.push_back(
          {Glyph.CodePoint, RingsOf(*Glyph.Path), TestSupport::FittedPolylines(Axis, ShxFont::DefaultTolerance), Axis});
    }
    // At the stem width with round ends and with flat ones (the fonts end
    // their strokes flat, and a round pen reaches half its width past a
    // flat end), and at the median width of the strokes (a serif font's
    // hairlines are far thinner than its stems).
    struct TThickening {
      const char* Label;
      double Width;
      ShxFont::TPenEnds Ends;
    };
    for (const TThickening& Thickening : {TThickening{"stem, round ends", Stem, ShxFont::TPenEnds::Round},
                                          TThickening{"stem, flat ends", Stem, ShxFont::TPenEnds::Flat},
                                          TThickening{"median width, flat ends", Median(Widths), ShxFont::TPenEnds::Flat}}) {
      // The most of a band of this width along the middle of the glyph's
      // strokes that can lie inside them where they are thinner (their
      // widths along the axis): no centerline thickened so does better.
      std::vector<double> Covered, Inside, AtBest;
      for (const TGlyphTrace& Glyph : Glyphs) {
        double Band = 0, Within = 0;
        for (const ShxFont::TAxisStroke& Stroke : Glyph.Axis)
          for (std::size_t Each = 1; Each < Stroke.Points.size(); ++Each) {
            const ShxFont::TAxisPoint &A = Stroke.Points[Each - 1], &B = Stroke.Points[Each];
            const double Length = std::hypot(B.X - A.X, B.Y - A.Y);
            Band += Thickening.Width * Length;
            Within += std::min(A.Radius + B.Radius, Thickening.Width) * Length;
          }
        if (Band > 0) AtBest.push_back(Within / Band);
        const std::vector<TPolyline>& Rings = Glyph.Rings;
        const std::vector<TPolyline> Thick =
            ShxFont::OutlineOfStrokes(Glyph.Traced, {Thickening.Width, 0.02, Thickening.Ends});
        double X0 = INFINITY, Y0 = INFINITY, X1 = -INFINITY, Y1 = -INFINITY;
        for (const auto* Set : {&Rings, &Thick})
          for (const TPolyline& Ring : *Set)
            for (const TPathPoint& Point : Ring)
              X0 = std::min(X0, Point.X), Y0 = std::min(Y0, Point.Y), X1 = std::max(X1, Point.X), Y1 = std::max(Y1, Point.Y);
        if (!std::isfinite(X0)) continue;
        const int Columns = static_cast<int>(std::ceil((X1 - X0) / Pixel)) + 1;
        const int Rows = static_cast<int>(std::ceil((Y1 - Y0) / Pixel)) + 1;
        const std::vector<bool> Area = Rasterized(Rings, {X0, Y0}, Columns, Rows);
        const std::vector<bool> Line = Rasterized(Thick, {X0, Y0}, Columns, Rows);
        double Both = 0, InArea = 0, InLine = 0;
        for (std::size_t Each = 0; Each < Area.size(); ++Each) {
          InArea += Area[Each];
          InLine += Line[Each];
          Both += Area[Each] && Line[Each];
        }
        if (InArea == 0 || InLine == 0) continue;
        Covered.push_back(Both / InArea);
        Inside.push_back(Both / InLine);
        if (std::getenv("CENTERLINE_FAILS") && (Covered.back() < 0.9 || Inside.back() < 0.92))
          std::printf("  %s (%s) %04X: covers %.1f%%, inside %.1f%% (at most %.1f%%)\n", Real.Label, Thickening.Label,
                      static_cast<unsigned>(Glyph.CodePoint), 100 * Covered.back(), 100 * Inside.back(),
                      Band > 0 ? 100 * Within / Band : 0.0);
      }
      if (Covered.empty()) continue;
      const auto Under = [](const std::vector<double>& AValues) {
        return std::count_if(AValues.begin(), AValues.end(), [](double AValue) { return AValue < 0.8; });
      };
      std::printf("%s (%s, %.2f units, %zu glyphs, %d not traced): area covered median %.1f%% (lowest %.1f%%, %ld "
                  "under 80%%), inside the glyph median %.1f%% (lowest %.1f%%, %ld under 80%%); strokes this thin "
                  "let a band along their middle lie at most %.1f%% inside (median; %ld glyphs under 80%%)\n",
                  Real.Label, Thickening.Label, Thickening.Width, Covered.size(), Failed,
                  100 * Median(Covered), 100 * *std::min_element(Covered.begin(), Covered.end()),
                  static_cast<long>(Under(Covered)), 100 * Median(Inside),
                  100 * *std::min_element(Inside.begin(), Inside.end()), static_cast<long>(Under(Inside)),
                  100 * Median(AtBest), static_cast<long>(Under(AtBest)));
    }
  }
}

void BM_CenterlineDejaVuProcess(benchmark::State& AState) {
  const TRealFont& Font = RealFonts[0];
  if (!std::filesystem::exists(Font.Path)) return AState.SkipWithError("font not installed");
  const TestSupport::TTempDir Dir;
  const std::vector<std::string> Arguments = {"convert", Font.Path, "--centerline", "-o", Dir.File("out.shx")};
  for (auto _ : AState) {
    if (TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments, "", false).ExitStatus != 0)
      return AState.SkipWithError("quillmark-shx convert --centerline failed");
  }
}
BENCHMARK(BM_CenterlineDejaVuProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int AArgc, char** AArgv) {
  HersheyFigures();
  RealFontFigures();
  benchmark::Initialize(&AArgc, AArgv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
