#include "shape_font/truetype/TrueTypeReader.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <future>
#include <iterator>
#include <system_error>
#include <thread>
#include <memory>
#include <string_view>

#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/outline/CodePointText.h"
#include "shape_font/geometry/CurveFitting.h"
#include "shape_font/geometry/StrokeCollector.h"

namespace ShxFont {

namespace {

// A glyph of more outline points than this is left out: no shape holds it.
constexpr int MaxGlyphPoints = 20'000;
constexpr int MaxGlyphContours = 4'000;
// Vertices a glyph's strokes may reach before its fitting stops: every
// vertex takes a byte at least, so past twice the limit no shape holds it.
constexpr std::size_t MaxGlyphVertices = 2 * MaxShapeRecordBytes;
// Coarser tolerances tried, each twice the last, for a shape past the limit.
constexpr int MaxCoarserTries = 8;
constexpr char32_t LastCodePoint = 0x10FFFF;
// Bytes a plain flattening spends besides its lines: a contour's pen down,
// pen up and move to its start; a glyph's move to its advance and end code.
constexpr std::size_t PlainContourBytes = 2 + 3;
constexpr std::size_t PlainGlyphBytes = 3 + 1;
constexpr std::size_t PlainLineBytes = 3;
// Glyphs traced on each thread at least; fewer are not worth a thread.
constexpr std::size_t MinGlyphsPerThread = 512;
constexpr unsigned MaxThreads = 4;

struct TLibraryDone {
  void operator()(FT_Library ALibrary) const { FT_Done_FreeType(ALibrary); }
};
struct TFaceDone {
  void operator()(FT_Face AFace) const { FT_Done_Face(AFace); }
};
using TLibrary = std::unique_ptr<FT_LibraryRec_, TLibraryDone>;
using TFace = std::unique_ptr<FT_FaceRec_, TFaceDone>;

// FreeType's own words for its error codes.
struct TErrorText {
  int Code;
  const char* Text;
};
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr TErrorText ErrorTexts[] =
#include FT_ERRORS_H

std::string ReasonOf(FT_Error AError) {
  for (const TErrorText& Each : ErrorTexts)
    if (Each.Text != nullptr && Each.Code == AError) {
      std::string Text = Each.Text;
      if (!Text.empty()) Text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(Text[0])));
      return Text;
    }
  return "FreeType error " + std::to_string(AError);
}

std::string NumberText(double AValue) {
  std::string Text = std::to_string(AValue);
  while (!Text.empty() && Text.back() == '0') Text.pop_back();
  if (!Text.empty() && Text.back() == '.') Text.pop_back();
  return Text;
}

bool Selected(char32_t ACodePoint, const std::vector<TCodePointRange>& AChars) {
  if (AChars.empty()) return true;
  return std::any_of(AChars.begin(), AChars.end(),
                     [&](const TCodePointRange& ARange) { return ACodePoint >= ARange.First && ACodePoint <= ARange.Last; });
}

constexpr FT_Int32 LoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;

// The outline of one glyph as strokes in shape units: FreeType's
// decomposition of its contours into lines and curves goes through the
// curve fitter into the glyph's strokes.
class TTracer {
public:
  // ACountPlain: whether to count what a plain flattening would take (once
  // a glyph is enough; its later tries are at other tolerances).
  TTracer(TOutlineFont& AFont, double AScale, double ATolerance, bool ACountPlain)
      : FFont(AFont), FScale(AScale), FTolerance(ATolerance), FCountPlain(ACountPlain) {}

  // False when the strokes passed the vertex budget.
  bool Trace(FT_Outline& AOutline, std::vector<TOutlineStroke>& AStrokes) {
    TStrokeCollector Collector(FFont, AStrokes);
    TCurveFitter Fitter(Collector, FTolerance, MaxGlyphVertices + 1);
    FCollector = &Collector;
    FSink = &Fitter;
    FPlainLines = 0;
    FContours = 0;
    static constexpr FT_Outline_Funcs Funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    const FT_Error Error = FT_Outline_Decompose(&AOutline, &Funcs, this);
    Fitter.End();
    // A contour of one point draws nothing in a filled outline.
    std::erase_if(AStrokes, [](const TOutlineStroke& AStroke) { return AStroke.Vertices.size() < 2; });
    return Error == 0 && !Fitter.Over() && Collector.VertexCount() <= MaxGlyphVertices;
  }

  std::size_t PlainBytes() const { return FContours * PlainContourBytes + FPlainLines * PlainLineBytes; }

private:
  static TTracer& Of(void* AUser) { return *static_cast<TTracer*>(AUser); }
  TPathPoint Point(const FT_Vector* AVector) const {
    return {static_cast<double>(AVector->x) * FScale, static_cast<double>(AVector->y) * FScale};
  }
  int Check() const { return FCollector->VertexCount() > MaxGlyphVertices ? 1 : 0; }

  static int MoveTo(const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    Self.FAt = Self.Point(ATo);
    Self.FSink->MoveTo(Self.FAt);
    ++Self.FContours;
    return Self.Check();
  }
  static int LineTo(const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    const TPathPoint To = Self.Point(ATo);
    if (To != Self.FAt) {
      Self.FSink->LineTo(To);
      ++Self.FPlainLines;
    }
    Self.FAt = To;
    return Self.Check();
  }
  static int ConicTo(const FT_Vector* AControl, const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    const TPathPoint Control = Self.Point(AControl);
    const TPathPoint To = Self.Point(ATo);
    // The cubic that draws the quadratic exactly, for the count.
    const TPathPoint From = Self.FAt;
    const TPathPoint Control1{From.X + 2.0 / 3 * (Control.X - From.X), From.Y + 2.0 / 3 * (Control.Y - From.Y)};
    const TPathPoint Control2{To.X + 2.0 / 3 * (Control.X - To.X), To.Y + 2.0 / 3 * (Control.Y - To.Y)};
    return Self.Curve(Control1, Control2, To);
  }
  static int CubicTo(const FT_Vector* AControl1, const FT_Vector* AControl2, const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    return Self.Curve(Self.Point(AControl1), Self.Point(AControl2), Self.Point(ATo));
  }

  // Curves wait in the fitter's run until a line or the contour's end, so
  // that one arc may draw several of them.
  int Curve(TPathPoint AControl1, TPathPoint AControl2, TPathPoint ATo) {
    if (FCountPlain) FPlainLines += FlatteningLines(FAt, AControl1, AControl2, ATo, FTolerance);
    FSink->CurveTo(AControl1, AControl2, ATo);
    FAt = ATo;
    return 0;
  }

  TOutlineFont& FFont;
  double FScale;
  double FTolerance;
  bool FCountPlain;
  TStrokeCollector* FCollector = nullptr;
  TPathSink* FSink = nullptr;
  TPathPoint FAt;
  std::size_t FPlainLines = 0;
  std::size_t FContours = 0;
};

// The height of the capitals in font units: OS/2's sCapHeight, else the
// top of "H", else the ascender, else seven tenths of the em.
double CapitalHeightOf(FT_Face AFace) {
  if (const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(AFace, FT_SFNT_OS2));
      Os2 != nullptr && Os2->version != 0xFFFF && Os2->version >= 2 && Os2->sCapHeight > 0)
    return Os2->sCapHeight;
  if (const FT_UInt H = FT_Get_Char_Index(AFace, 'H'); H != 0 && FT_Load_Glyph(AFace, H, LoadFlags) == 0 &&
                                                         AFace->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox Box;
    FT_Outline_Get_CBox(&AFace->glyph->outline, &Box);
    if (Box.yMax > 0) return static_cast<double>(Box.yMax);
  }
  if (AFace->ascender > 0) return AFace->ascender;
  return AFace->units_per_EM > 0 ? 0.7 * AFace->units_per_EM : 700;
}

// The glyphs of one part of the characters chosen, traced with a FreeType
// and a face of its own (neither may be shared between threads).
struct TPart {
  TOutlineFont Font;
  std::vector<std::string> Warnings;
  std::size_t PlainBytes = 0;
};

TPart TracePart(std::span<const std::uint8_t> ABytes, int AFace, double AScale, double ATolerance,
                std::span<const std::pair<char32_t, FT_UInt>> AChosen) {
  TPart Part;
  FT_Library RawLibrary = nullptr;
  FT_Face RawFace = nullptr;
  if (FT_Init_FreeType(&RawLibrary) != 0) {
    Part.Warnings.push_back(std::to_string(AChosen.size()) + " characters are left out: FreeType cannot start");
    return Part;
  }
  const TLibrary Library(RawLibrary);
  if (FT_New_Memory_Face(Library.get(), ABytes.data(), static_cast<FT_Long>(ABytes.size()), AFace, &RawFace) != 0) {
    Part.Warnings.push_back(std::to_string(AChosen.size()) + " characters are left out: FreeType cannot open the font again");
    return Part;
  }
  const TFace Face(RawFace);
  TOutlineFont& Font = Part.Font;
  Font.Glyphs.reserve(AChosen.size());
  for (const auto& [CodePoint, Index] : AChosen) {
    if (const FT_Error Error = FT_Load_Glyph(Face.get(), Index, LoadFlags); Error != 0) {
      Part.Warnings.push_back(CodePointName(CodePoint) + " is left out: FreeType cannot load its glyph: " + ReasonOf(Error));
      continue;
    }
    const FT_GlyphSlot Slot = Face->glyph;
    TOutlineGlyph Glyph;
    Glyph.CodePoint = CodePoint;
    Glyph.Advance = static_cast<double>(Slot->metrics.horiAdvance) * AScale;
    std::size_t Plain = PlainGlyphBytes;
    if (Slot->format == FT_GLYPH_FORMAT_OUTLINE && Slot->outline.n_contours > 0) {
      FT_Outline& Outline = Slot->outline;
      if (Outline.n_points > MaxGlyphPoints || Outline.n_contours > MaxGlyphContours) {
        Part.Warnings.push_back(CodePointName(CodePoint) + " is left out: its outline has " + std::to_string(Outline.n_points) +
                                " points, more than a shape holds");
        continue;
      }
      double Tolerance = ATolerance;
      for (int Try = 0; Try <= MaxCoarserTries; ++Try, Tolerance *= 2) {
        Glyph.Strokes.clear();
        TTracer Tracer(Font, AScale, Tolerance, Try == 0);
        const bool InBudget = Tracer.Trace(Outline, Glyph.Strokes);
        if (Try == 0) Plain += Tracer.PlainBytes();
        const bool Fits = InBudget && !EncodeShape(Glyph, 1, {}, true, MaxShapeRecordBytes - 1).TooLong;
        if (Fits && Try > 0)
          Part.Warnings.push_back(CodePointName(CodePoint) + " is drawn at tolerance " + NumberText(Tolerance) +
                                  " to fit its shape in " + std::to_string(MaxShapeRecordBytes) + " bytes");
        if (Fits) break;
      }
      // One that fits at no tolerance is left out by the builder, which says so.
    }
    Part.PlainBytes += Plain;
    Font.Glyphs.push_back(std::move(Glyph));
  }
  return Part;
}

}  // namespace

bool LooksLikeTrueType(std::span<const std::uint8_t> ABytes) {
  if (ABytes.size() < 4) return false;
  const std::string_view Head(reinterpret_cast<const char*>(ABytes.data()), std::min<std::size_t>(ABytes.size(), 16));
  static constexpr std::string_view Tags[] = {std::string_view("\0\1\0\0", 4), "true", "typ1", "OTTO", "ttcf",
                                              "%!PS-AdobeFont", "%!FontType1"};
  for (const std::string_view Tag : Tags)
    if (Head.starts_with(Tag)) return true;
  // A PFB file: a segment header before the PostScript text.
  if (ABytes[0] == 0x80 && ABytes[1] == 0x01) return true;
  // Any other font FreeType opens (a bitmap font, which is then refused).
  FT_Library RawLibrary = nullptr;
  if (FT_Init_FreeType(&RawLibrary) != 0) return false;
  const TLibrary Library(RawLibrary);
  FT_Face RawFace = nullptr;
  if (FT_New_Memory_Face(Library.get(), ABytes.data(), static_cast<FT_Long>(ABytes.size()), -1, &RawFace) != 0)
    return false;
  const TFace Face(RawFace);
  return Face->num_faces > 0;
}

TTracedFont ReadTrueTypeFont(std::span<const std::uint8_t> ABytes, const TTrueTypeOptions& AOptions,
                             TFormatDiagnostics& ADiagnostics) {
  TTracedFont Result;
  if (!(AOptions.Tolerance >= MinTrueTypeTolerance) || !std::isfinite(AOptions.Tolerance)) {
    ADiagnostics.Error(0, 0, "the tolerance must be a number of at least " + NumberText(MinTrueTypeTolerance) + " units");
    return Result;
  }
  if (AOptions.Above < 1 || AOptions.Above > 255) {
    ADiagnostics.Error(0, 0, "Above must be from 1 to 255");
    return Result;
  }
  FT_Library RawLibrary = nullptr;
  if (const FT_Error Error = FT_Init_FreeType(&RawLibrary); Error != 0) {
    ADiagnostics.Error(0, 0, "FreeType cannot start: " + ReasonOf(Error));
    return Result;
  }
  const TLibrary Library(RawLibrary);
  FT_Face RawFace = nullptr;
  if (const FT_Error Error = FT_New_Memory_Face(Library.get(), ABytes.data(), static_cast<FT_Long>(ABytes.size()),
                                                AOptions.Face, &RawFace);
      Error != 0) {
    // A face past a collection's last one is told as such.
    FT_Face Probe = nullptr;
    if (AOptions.Face > 0 &&
        FT_New_Memory_Face(Library.get(), ABytes.data(), static_cast<FT_Long>(ABytes.size()), -1, &Probe) == 0) {
      const TFace Held(Probe);
      if (AOptions.Face >= Probe->num_faces) {
        ADiagnostics.Error(0, 0, "the file has " + std::to_string(Probe->num_faces) + " face" +
                                     (Probe->num_faces == 1 ? "" : "s") + ", so --face " + std::to_string(AOptions.Face) +
                                     " is none of them");
        return Result;
      }
    }
    ADiagnostics.Error(0, 0, "not a font FreeType can read: " + ReasonOf(Error));
    return Result;
  }
  const TFace Face(RawFace);
  if (!FT_IS_SCALABLE(Face.get())) {
    ADiagnostics.Error(0, 0, "a bitmap font: it has no outlines to trace");
    return Result;
  }
  if (FT_Select_Charmap(Face.get(), FT_ENCODING_UNICODE) != 0) {
    ADiagnostics.Error(0, 0, "the font maps no Unicode characters");
    return Result;
  }

  // The characters chosen, in the cmap's order (rising code points).
  std::vector<std::pair<char32_t, FT_UInt>> Chosen;
  FT_UInt GlyphIndex = 0;
  FT_ULong Code = FT_Get_First_Char(Face.get(), &GlyphIndex);
  for (FT_ULong Last = 0, Steps = 0; GlyphIndex != 0 && Steps <= LastCodePoint; ++Steps) {
    if (Code > LastCodePoint || (Steps > 0 && Code <= Last)) break;
    if (Selected(static_cast<char32_t>(Code), AOptions.Chars)) {
      if (Chosen.size() >= MaxTrueTypeGlyphs) {
        ADiagnostics.Warning(0, 0, "characters past the first " + std::to_string(MaxTrueTypeGlyphs) + " are left out");
        break;
      }
      Chosen.emplace_back(static_cast<char32_t>(Code), GlyphIndex);
    }
    Last = Code;
    Code = FT_Get_Next_Char(Face.get(), Code, &GlyphIndex);
  }
  if (Chosen.empty()) {
    ADiagnostics.Error(0, 0, AOptions.Chars.empty() ? "the font maps no characters"
                                                    : "none of the characters chosen is in the font");
    return Result;
  }

  const double Scale = AOptions.Above / CapitalHeightOf(Face.get());
  const double Below = std::ceil(-static_cast<double>(std::min<FT_Short>(Face->descender, 0)) * Scale - 1e-9);
  if (Below > 255) {
    ADiagnostics.Error(0, 0, "at Above " + std::to_string(AOptions.Above) + " the descender is " + NumberText(Below) +
                                 " units, past the 255 a font's Below holds; give a smaller --above");
    return Result;
  }
  Result.Above = AOptions.Above;
  Result.Below = static_cast<int>(Below);
  Result.Font.Name = Face->family_name != nullptr ? Face->family_name : "";

  // A large font is traced on a few threads, each with a FreeType and a
  // face of its own, and the parts joined in order.
  const std::size_t Count = Chosen.size();
  const std::size_t Threads = std::min<std::size_t>({std::max(1U, std::thread::hardware_concurrency()), MaxThreads,
                                                     1 + Count / MinGlyphsPerThread});
  const auto Bound = [&](std::size_t AChunk) { return Count * AChunk / Threads; };
  const auto PartOf = [&](std::size_t AChunk) {
    return TracePart(ABytes, AOptions.Face, Scale, AOptions.Tolerance,
                     std::span(Chosen).subspan(Bound(AChunk), Bound(AChunk + 1) - Bound(AChunk)));
  };
  std::vector<std::future<TPart>> Others;
  for (std::size_t Chunk = 1; Chunk < Threads; ++Chunk) {
    try {
      Others.push_back(std::async(std::launch::async, PartOf, Chunk));
    } catch (const std::system_error&) {
      Others.push_back(std::async(std::launch::deferred, PartOf, Chunk));  // no thread to be had: this one does it
    }
  }
  std::vector<TPart> Parts;
  Parts.push_back(PartOf(0));
  for (std::future<TPart>& Other : Others) Parts.push_back(Other.get());
  Result.Font.Glyphs.reserve(Count);
  for (TPart& Part : Parts) {
    for (std::string& Warning : Part.Warnings) ADiagnostics.Warning(0, 0, std::move(Warning));
    Result.PlainFlatteningBytes += Part.PlainBytes;
    std::move(Part.Font.Glyphs.begin(), Part.Font.Glyphs.end(), std::back_inserter(Result.Font.Glyphs));
    if (Part.Font.Arena) Result.Font.OtherArenas.push_back(std::move(Part.Font.Arena));
  }
  return Result;
}

}  // namespace ShxFont
