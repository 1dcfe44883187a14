#include "shape_font/truetype/TrueTypeReader.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string_view>

#include "platform/runtime/ParallelParts.h"
#include "shape_font/centerline/Centerline.h"
#include "shape_font/geometry/PathRecording.h"
#include "shape_font/outline/CodePointText.h"
#include "shape_font/outline/OutlineFromShx.h"

namespace ShxFont {

namespace {

// A glyph of more outline points than this is left out: no shape holds it.
constexpr int MaxGlyphPoints = 20'000;
constexpr int MaxGlyphContours = 4'000;
constexpr char32_t LastCodePoint = 0x10FFFF;
// Glyphs traced on each thread at least; fewer are not worth a thread.
constexpr std::size_t MinGlyphsPerThread = 512;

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

bool Selected(char32_t ACodePoint, const std::vector<TCodePointRange>& AChars) {
  if (AChars.empty()) return true;
  return std::any_of(AChars.begin(), AChars.end(),
                     [&](const TCodePointRange& ARange) { return ACodePoint >= ARange.First && ACodePoint <= ARange.Last; });
}

constexpr FT_Int32 LoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;

// The outline of one glyph recorded in shape units as FreeType decomposes
// it into lines and quadratic or cubic curves, for the build step to fit.
// A contour of one point draws nothing in a filled outline and is left
// out, as are segments that do not leave their point.
class TTracer {
public:
  explicit TTracer(double AScale) : FScale(AScale) {}

  // The glyph's path (none where it draws nothing), or FreeType's error.
  FT_Error Trace(FT_Outline& AOutline, std::shared_ptr<const TPathRecording>& APath) {
    auto Recording = std::make_shared<TPathRecording>();
    FRecording = Recording.get();
    static constexpr FT_Outline_Funcs Funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    const FT_Error Error = FT_Outline_Decompose(&AOutline, &Funcs, this);
    if (Error != 0) return Error;
    if (FStarted) FRecording->End();
    if (!Recording->Empty()) APath = std::move(Recording);
    return 0;
  }

private:
  static TTracer& Of(void* AUser) { return *static_cast<TTracer*>(AUser); }
  TPathPoint Point(const FT_Vector* AVector) const {
    return {static_cast<double>(AVector->x) * FScale, static_cast<double>(AVector->y) * FScale};
  }
  // The contour's move, given once a segment leaves its point.
  void Start() {
    if (FStarted) return;
    FRecording->MoveTo(FFrom);
    FStarted = true;
  }

  static int MoveTo(const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    if (Self.FStarted) Self.FRecording->End();
    Self.FStarted = false;
    Self.FFrom = Self.FAt = Self.Point(ATo);
    return 0;
  }
  static int LineTo(const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    const TPathPoint To = Self.Point(ATo);
    if (To == Self.FAt) return 0;
    Self.Start();
    Self.FRecording->LineTo(To);
    Self.FAt = To;
    return 0;
  }
  static int ConicTo(const FT_Vector* AControl, const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    const TPathPoint Control = Self.Point(AControl);
    const TPathPoint To = Self.Point(ATo);
    if (Control == Self.FAt && To == Self.FAt) return 0;
    Self.Start();
    Self.FRecording->QuadTo(Self.FAt, Control, To);
    Self.FAt = To;
    return 0;
  }
  static int CubicTo(const FT_Vector* AControl1, const FT_Vector* AControl2, const FT_Vector* ATo, void* AUser) {
    TTracer& Self = Of(AUser);
    const TPathPoint Control1 = Self.Point(AControl1);
    const TPathPoint Control2 = Self.Point(AControl2);
    const TPathPoint To = Self.Point(ATo);
    if (Control1 == Self.FAt && Control2 == Self.FAt && To == Self.FAt) return 0;
    Self.Start();
    Self.FRecording->CurveTo(Control1, Control2, To);
    Self.FAt = To;
    return 0;
  }

  double FScale;
  TPathRecording* FRecording = nullptr;
  TPathPoint FFrom;
  TPathPoint FAt;
  bool FStarted = false;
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

// What one glyph of the font gives: its path and advance, or why it is
// left out.
struct TTracedGlyph {
  std::shared_ptr<const TPathRecording> Path;
  double Advance = 0;
  std::string Problem;  // empty when it was traced
};

// The glyphs of one part of the glyph indices chosen, traced with a
// FreeType and a face of its own (neither may be shared between threads);
// AFailure tells why none could be traced.
void TracePart(std::span<const std::uint8_t> ABytes, const TTrueTypeOptions& AOptions, double AScale,
               std::span<const FT_UInt> AIndices, std::span<TTracedGlyph> AGlyphs, std::string& AFailure) {
  FT_Library RawLibrary = nullptr;
  FT_Face RawFace = nullptr;
  if (FT_Init_FreeType(&RawLibrary) != 0) {
    AFailure = "FreeType cannot start";
    return;
  }
  const TLibrary Library(RawLibrary);
  if (FT_New_Memory_Face(Library.get(), ABytes.data(), static_cast<FT_Long>(ABytes.size()), AOptions.Face, &RawFace) != 0) {
    AFailure = "FreeType cannot open the font again";
    return;
  }
  const TFace Face(RawFace);
  for (std::size_t Each = 0; Each < AIndices.size(); ++Each) {
    TTracedGlyph& Glyph = AGlyphs[Each];
    if (const FT_Error Error = FT_Load_Glyph(Face.get(), AIndices[Each], LoadFlags); Error != 0) {
      Glyph.Problem = "FreeType cannot load its glyph: " + ReasonOf(Error);
      continue;
    }
    const FT_GlyphSlot Slot = Face->glyph;
    Glyph.Advance = static_cast<double>(Slot->metrics.horiAdvance) * AScale;
    if (Slot->format != FT_GLYPH_FORMAT_OUTLINE || Slot->outline.n_contours <= 0) continue;
    FT_Outline& Outline = Slot->outline;
    if (Outline.n_points > MaxGlyphPoints || Outline.n_contours > MaxGlyphContours) {
      Glyph.Problem = "its outline has " + std::to_string(Outline.n_points) + " points, more than a shape holds";
      continue;
    }
    if (const FT_Error Error = TTracer(AScale).Trace(Outline, Glyph.Path); Error != 0) {
      Glyph.Problem = "FreeType cannot trace its outline: " + ReasonOf(Error);
      continue;
    }
    if (AOptions.Centerline && Glyph.Path) {
      auto Centre = std::make_shared<TPathRecording>();
      std::string Problem;
      if (!TraceCenterline(*Glyph.Path, {AOptions.Tolerance}, *Centre, Problem))
        Glyph.Problem = "its centerline cannot be traced: " + Problem;
      Glyph.Path = Centre->Empty() ? nullptr : std::move(Centre);
    }
  }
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
  if (AOptions.Above < 1 || AOptions.Above > 255) {
    ADiagnostics.Error(0, 0, "Above must be from 1 to 255");
    return Result;
  }
  if (AOptions.Centerline && !(AOptions.Tolerance >= MinTolerance && std::isfinite(AOptions.Tolerance))) {
    ADiagnostics.Error(0, 0, "the tolerance must be a number of at least " + OutlineNumberText(MinTolerance) + " units");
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
    ADiagnostics.Error(0, 0, "at Above " + std::to_string(AOptions.Above) + " the descender is " + OutlineNumberText(Below) +
                                 " units, past the 255 a font's Below holds; give a smaller --above");
    return Result;
  }
  Result.Above = AOptions.Above;
  Result.Below = static_cast<int>(Below);
  Result.Font.Name = Face->family_name != nullptr ? Face->family_name : "";

  // Each glyph index once, however many characters it draws: a large font
  // is traced on a few threads, each with a FreeType and a face of its own.
  std::vector<FT_UInt> Indices;
  Indices.reserve(Chosen.size());
  for (const auto& [CodePoint, Index] : Chosen) Indices.push_back(Index);
  std::sort(Indices.begin(), Indices.end());
  Indices.erase(std::unique(Indices.begin(), Indices.end()), Indices.end());
  const std::size_t Count = Indices.size();
  const std::size_t Parts = Platform::PartCount(Count, MinGlyphsPerThread);
  // The parts take the glyphs in turn (the first part the 1st, the
  // (Parts + 1)th, ...): costly glyphs sit together in a font (a block of
  // symbols), and this way each part gets its share of them.
  std::vector<std::size_t> SlotAt;
  SlotAt.reserve(Count);
  for (std::size_t Start = 0; Start < Parts; ++Start)
    for (std::size_t Slot = Start; Slot < Count; Slot += Parts) SlotAt.push_back(Slot);
  std::vector<FT_UInt> Work(Count);
  for (std::size_t Each = 0; Each < Count; ++Each) Work[Each] = Indices[SlotAt[Each]];
  std::vector<TTracedGlyph> Done(Count);
  std::vector<std::string> Failures(Parts);
  Platform::RunParts(Parts, [&](std::size_t APart) {
    const std::size_t From = Platform::PartStart(Count, Parts, APart);
    const std::size_t To = Platform::PartStart(Count, Parts, APart + 1);
    TracePart(ABytes, AOptions, Scale, std::span(Work).subspan(From, To - From),
              std::span(Done).subspan(From, To - From), Failures[APart]);
  });
  std::vector<TTracedGlyph> Traced(Count);
  std::vector<std::size_t> PartOfSlot(Count);
  for (std::size_t Part = 0; Part < Parts; ++Part)
    for (std::size_t Each = Platform::PartStart(Count, Parts, Part); Each < Platform::PartStart(Count, Parts, Part + 1);
         ++Each) {
      Traced[SlotAt[Each]] = std::move(Done[Each]);
      PartOfSlot[SlotAt[Each]] = Part;
    }

  // The characters in the cmap's order, each with its glyph's path.
  std::vector<std::size_t> FailedCharacters(Parts, 0);
  Result.Font.Glyphs.reserve(Chosen.size());
  for (const auto& [CodePoint, Index] : Chosen) {
    const std::size_t Slot = static_cast<std::size_t>(std::lower_bound(Indices.begin(), Indices.end(), Index) - Indices.begin());
    const std::size_t Part = PartOfSlot[Slot];
    if (!Failures[Part].empty()) {
      ++FailedCharacters[Part];
      continue;
    }
    const TTracedGlyph& Glyph = Traced[Slot];
    if (!Glyph.Problem.empty()) {
      ADiagnostics.Warning(0, 0, CodePointName(CodePoint) + " is left out: " + Glyph.Problem);
      continue;
    }
    TOutlineGlyph& Outline = Result.Font.Glyphs.emplace_back();
    Outline.CodePoint = CodePoint;
    Outline.Advance = Glyph.Advance;
    Outline.Path = Glyph.Path;
  }
  for (std::size_t Part = 0; Part < Parts; ++Part)
    if (FailedCharacters[Part] != 0)
      ADiagnostics.Warning(0, 0, std::to_string(FailedCharacters[Part]) + " characters are left out: " + Failures[Part]);
  return Result;
}

}  // namespace ShxFont
