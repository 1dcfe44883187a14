#include "shape_font/encode/ShxFromOutline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ParallelParts.h"
#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/outline/CodePointText.h"
#include "shape_font/outline/OutlineCurves.h"
#include "shape_font/outline/OutlineFromShx.h"

namespace ShxFont {

namespace {

constexpr double SmallestHeight = 1e-6;
// How deep includes may nest: each include is drawn between a push and a
// pop of the position, so it takes one place of the position stack.
constexpr int MaxIncludeDepth = static_cast<int>(PositionStackDepth);
// The definition bytes a shape may take: its record holds the empty
// name's zero byte too.
constexpr std::size_t MaxDefinitionBytes = MaxShapeRecordBytes - 1;
// Characters named in the note on those left out.
constexpr std::size_t MaxNamedInNote = 20;
// Coarser tolerances tried, each twice the last, for a shape past the limit.
constexpr int MaxCoarserTries = 8;
// Vertices a glyph's fitted strokes may reach before its fitting stops:
// every vertex takes a byte at least, so past twice the limit no shape
// holds it.
constexpr std::size_t MaxFittedVertices = 2 * MaxShapeRecordBytes;
// Glyphs encoded on each thread at least; fewer are not worth a thread.
constexpr std::size_t MinGlyphsPerThread = 512;
// Paths fitted on each thread at least.
constexpr std::size_t MinPathsPerThread = 128;
// The scratch memory a thread's fitting starts with: most glyphs' strokes
// take less.
constexpr std::size_t ScratchBytes = 64 * 1024;

// The heights of the glyphs' paths, each path's worked out once however
// many glyphs share it.
class TGlyphHeights {
public:
  // The highest point of a glyph, its path's when it has one, else of its
  // own strokes; false when it has none.
  bool TopOf(const TOutlineGlyph& AGlyph, double& ATop) {
    if (!AGlyph.Path) return MaxOverVertices(AGlyph, [](const TOutlineVertex& AVertex) { return AVertex.Y; }, ATop);
    const std::optional<TPathHeight> Height = Of(*AGlyph.Path);
    if (Height) ATop = Height->Top;
    return Height.has_value();
  }
  // The lowest point of a glyph, at most 0 (the baseline).
  double BottomOf(const TOutlineGlyph& AGlyph) {
    double Lowest = 0;
    if (AGlyph.Path) {
      if (const std::optional<TPathHeight> Height = Of(*AGlyph.Path)) Lowest = std::min(Lowest, Height->Bottom);
      return Lowest;
    }
    for (const TOutlineStroke& Stroke : AGlyph.Strokes)
      for (const TOutlineVertex& Vertex : Stroke.Vertices) Lowest = std::min(Lowest, Vertex.Y);
    return Lowest;
  }

private:
  std::optional<TPathHeight> Of(const TPathRecording& APath) {
    const auto [Found, New] = FHeights.try_emplace(&APath);
    if (New) Found->second = PathHeight(APath);
    return Found->second;
  }

  std::unordered_map<const TPathRecording*, std::optional<TPathHeight>> FHeights;
};

double CapitalHeightOf(const TOutlineFont& AFont, TGlyphHeights& AHeights) {
  // The height the font states, else the top of H, else of A, where it is
  // above the baseline.
  if (AFont.StatedCapitalHeight && *AFont.StatedCapitalHeight >= SmallestHeight) return *AFont.StatedCapitalHeight;
  for (const char32_t Capital : {U'H', U'A'})
    for (const TOutlineGlyph& Glyph : AFont.Glyphs) {
      if (Glyph.CodePoint != Capital) continue;
      double Top = 0;
      if (AHeights.TopOf(Glyph, Top) && Top >= SmallestHeight) return Top;
      break;
    }
  // Else the highest point of the font.
  double Highest = 1;
  bool Found = false;
  for (const TOutlineGlyph& Glyph : AFont.Glyphs) {
    double Top = 0;
    if (!AHeights.TopOf(Glyph, Top)) continue;
    Highest = Found ? std::max(Highest, Top) : Top;
    Found = true;
  }
  return std::max(Highest, SmallestHeight);
}

// The shape number each code point takes: itself in a unifont, its byte
// (or lead and trail byte) in a code page, where those bytes are that
// character in it.
class TNumbering {
public:
  explicit TNumbering(int ACodePage) {
    if (ACodePage != 0) FCodePage.emplace(ACodePage);
  }
  std::optional<std::uint16_t> Number(char32_t ACodePoint) const {
    if (ACodePoint == 0) return std::nullopt;  // the information record's number
    if (!FCodePage) {
      if (ACodePoint > 0xFFFF) return std::nullopt;
      return static_cast<std::uint16_t>(ACodePoint);
    }
    std::string Character;
    Platform::AppendUtf8(Character, ACodePoint);
    const std::string Bytes = FCodePage->FromUtf8(Character);
    if (FCodePage->Character(Bytes) != ACodePoint) return std::nullopt;
    std::uint16_t Number = 0;
    for (const char Byte : Bytes) Number = static_cast<std::uint16_t>(Number << 8 | static_cast<unsigned char>(Byte));
    if (Number == 0) return std::nullopt;
    return Number;
  }

private:
  std::optional<Platform::TAnsiCodePage> FCodePage;
};

// A glyph's path fitted at the tolerance its shape fits the byte limit
// at, and its shape without includes.
struct TFittedPath {
  TOutlineGlyph Glyph;  // the accepted strokes (where asked for) and the advance
  TEncodedShape Shape;
  int CoarserTries = 0;  // how often the tolerance was doubled
};

// Fits each path of AFirsts' glyphs (each the first of the glyphs that
// share its path and advance) within ATolerance glyph units, again at
// twice the tolerance while its shape passes the byte limit. Each try is
// fitted into scratch memory of its own, reset for the next; the accepted
// strokes alone are kept, in arenas that go to AArenas, and only where
// AKeepStrokes asks for them (a glyph with includes is encoded from them;
// one without takes the shape made here).
std::vector<TFittedPath> FitPaths(const std::vector<TOutlineGlyph>& AGlyphs, const std::vector<std::size_t>& AFirsts,
                                  const std::vector<bool>& AKeepStrokes, double ATolerance, double AScale, bool AUniFont,
                                  std::vector<std::shared_ptr<std::pmr::monotonic_buffer_resource>>& AArenas,
                                  std::size_t& AFits) {
  std::vector<TFittedPath> Fitted(AFirsts.size());
  const std::size_t Count = AFirsts.size();
  const std::size_t Parts = Platform::PartCount(Count, MinPathsPerThread);
  std::vector<TOutlineFont> Kept(Parts);
  std::vector<std::size_t> Fits(Parts, 0);
  Platform::RunParts(Parts, [&](std::size_t APart) {
    // The scratch arena starts in a buffer of its own, which each reset
    // keeps, so that most tries take no memory from the heap.
    std::vector<std::byte> ScratchBuffer(ScratchBytes);
    TOutlineFont Scratch;
    Scratch.Arena = std::make_shared<std::pmr::monotonic_buffer_resource>(ScratchBuffer.data(), ScratchBuffer.size());
    TOutlineGlyph Trial;
    for (std::size_t Each = Platform::PartStart(Count, Parts, APart); Each < Platform::PartStart(Count, Parts, APart + 1);
         ++Each) {
      const TOutlineGlyph& Glyph = AGlyphs[AFirsts[Each]];
      TFittedPath& Result = Fitted[Each];
      Trial.Path = Glyph.Path;
      Trial.Advance = Glyph.Advance;
      double Tolerance = ATolerance;
      for (int Try = 0; Try <= MaxCoarserTries; ++Try, Tolerance *= 2) {
        Trial.Strokes.clear();
        Scratch.Arena->release();
        ++Fits[APart];
        Result.CoarserTries = Try;
        if (!FitGlyphCurves(Scratch, Trial, Tolerance, MaxFittedVertices)) {
          Result.Shape = {{}, true};
          continue;
        }
        Result.Shape = EncodeShape(Trial, AScale, {}, AUniFont, MaxDefinitionBytes);
        if (!Result.Shape.TooLong) break;
      }
      // One that fits at no tolerance is left out below, which says so.
      Result.Glyph.Advance = Glyph.Advance;
      if (!AKeepStrokes[Each]) continue;
      Result.Glyph.Strokes.reserve(Trial.Strokes.size());
      for (const TOutlineStroke& Stroke : Trial.Strokes) {
        TOutlineStroke Copy = Kept[APart].NewStroke();
        Copy.Vertices.assign(Stroke.Vertices.begin(), Stroke.Vertices.end());
        Result.Glyph.Strokes.push_back(std::move(Copy));
      }
    }
  });
  for (std::size_t Part = 0; Part < Parts; ++Part) {
    AFits += Fits[Part];
    if (Kept[Part].Arena) AArenas.push_back(std::move(Kept[Part].Arena));
  }
  return Fitted;
}

// The shape of every glyph that has a number and whose includes all have
// one a subshape can name, encoded as if it and they were all kept, which
// gives the very bytes of each one that is. A glyph with a path is drawn
// by its fitted strokes, and without includes takes its fitted shape as it
// is. A shape depends on nothing but its glyph and those numbers, so a
// large font is encoded on a few threads.
std::vector<std::optional<TEncodedShape>> EncodeAll(const std::vector<TOutlineGlyph>& AGlyphs,
                                                    const std::vector<std::vector<std::size_t>>& AIncludes,
                                                    const std::vector<TFittedPath>& AFitted,
                                                    const std::vector<std::size_t>& AFitOf,
                                                    const TNumbering& ANumbering, double AScale, bool AUniFont) {
  std::vector<std::optional<TEncodedShape>> Encoded(AGlyphs.size());
  const std::size_t Count = AGlyphs.size();
  const std::size_t Parts = Platform::PartCount(Count, MinGlyphsPerThread);
  Platform::RunParts(Parts, [&](std::size_t APart) {
    std::vector<std::uint16_t> IncludeNumbers;
    for (std::size_t Each = Platform::PartStart(Count, Parts, APart); Each < Platform::PartStart(Count, Parts, APart + 1);
         ++Each) {
      if (!ANumbering.Number(AGlyphs[Each].CodePoint)) continue;
      IncludeNumbers.clear();
      bool Nameable = true;
      for (const std::size_t Included : AIncludes[Each]) {
        const auto Number = ANumbering.Number(AGlyphs[Included].CodePoint);
        Nameable = Number && (AUniFont || *Number <= 0xFF);
        if (!Nameable) break;
        IncludeNumbers.push_back(*Number);
      }
      if (!Nameable) continue;
      const bool Fitted = AGlyphs[Each].Path != nullptr;
      if (Fitted && IncludeNumbers.empty()) {
        Encoded[Each] = AFitted[AFitOf[Each]].Shape;
        continue;
      }
      const TOutlineGlyph& Drawn = Fitted ? AFitted[AFitOf[Each]].Glyph : AGlyphs[Each];
      Encoded[Each] = EncodeShape(Drawn, AScale, IncludeNumbers, AUniFont, MaxDefinitionBytes);
    }
  });
  return Encoded;
}

// The hash of a path and an advance, the glyphs that share both sharing
// one fitting.
struct TFitKey {
  const TPathRecording* Path;
  double Advance;
  friend bool operator==(const TFitKey&, const TFitKey&) = default;
};
struct TFitKeyHash {
  std::size_t operator()(const TFitKey& AKey) const {
    return std::hash<const void*>()(AKey.Path) ^ (std::hash<double>()(AKey.Advance) * 31);
  }
};

}  // namespace

double CapitalHeight(const TOutlineFont& AFont) {
  TGlyphHeights Heights;
  return CapitalHeightOf(AFont, Heights);
}

double BuildScale(const TOutlineFont& AFont, const TShxBuildOptions& AOptions) {
  if (AOptions.Scale) return *AOptions.Scale;
  return AOptions.Above.value_or(DefaultAbove) / CapitalHeight(AFont);
}

bool BuildShxFont(const TOutlineFont& AFont, const TShxBuildOptions& AOptions, TFormatDiagnostics& ADiagnostics,
                  TShxFont& AOut, TShxBuildStats* AStats) {
  if (!(AOptions.Tolerance >= MinTolerance) || !std::isfinite(AOptions.Tolerance)) {
    ADiagnostics.Error(0, 0, "the tolerance must be a number of at least " + OutlineNumberText(MinTolerance) + " units");
    return false;
  }
  const std::vector<TOutlineGlyph>& Glyphs = AFont.Glyphs;
  std::unordered_map<char32_t, std::size_t> Index;
  Index.reserve(Glyphs.size());
  for (std::size_t Each = 0; Each < Glyphs.size(); ++Each) Index.try_emplace(Glyphs[Each].CodePoint, Each);

  // Every include must name a glyph of the font.
  std::vector<std::vector<std::size_t>> Includes(Glyphs.size());
  for (std::size_t Each = 0; Each < Glyphs.size(); ++Each)
    for (const char32_t Include : Glyphs[Each].Includes) {
      const auto Found = Index.find(Include);
      if (Found == Index.end()) {
        ADiagnostics.Error(Glyphs[Each].Line, 1,
                           CodePointName(Glyphs[Each].CodePoint) + " includes " + CodePointName(Include) + ", which the font lacks");
        continue;
      }
      Includes[Each].push_back(Found->second);
    }

  // Glyphs in an order where each comes after those it includes, found by
  // a depth-first walk with a stack of its own; a glyph met again while it
  // is being walked closes a cycle.
  enum class TMark : std::uint8_t { New, Walking, Done };
  std::vector<TMark> Marks(Glyphs.size(), TMark::New);
  std::vector<std::size_t> Order;
  Order.reserve(Glyphs.size());
  std::vector<std::pair<std::size_t, std::size_t>> Stack;  // glyph, next include
  for (std::size_t Root = 0; Root < Glyphs.size(); ++Root) {
    if (Marks[Root] != TMark::New) continue;
    Stack.push_back({Root, 0});
    Marks[Root] = TMark::Walking;
    while (!Stack.empty()) {
      auto& [Glyph, Next] = Stack.back();
      if (Next == Includes[Glyph].size()) {
        Marks[Glyph] = TMark::Done;
        Order.push_back(Glyph);
        Stack.pop_back();
        continue;
      }
      const std::size_t Included = Includes[Glyph][Next++];
      if (Marks[Included] == TMark::Walking) {
        ADiagnostics.Error(Glyphs[Glyph].Line, 1,
                           CodePointName(Glyphs[Glyph].CodePoint) + " includes " + CodePointName(Glyphs[Included].CodePoint) +
                               ", which includes it in turn: a cycle of includes");
      } else if (Marks[Included] == TMark::New) {
        Marks[Included] = TMark::Walking;
        Stack.push_back({Included, 0});
      }
    }
  }
  if (!ADiagnostics.Ok()) return false;

  if ((AOptions.Above && (*AOptions.Above < 1 || *AOptions.Above > 255)) ||
      (AOptions.Below && (*AOptions.Below < 0 || *AOptions.Below > 255))) {
    ADiagnostics.Error(0, 0, "Above must be from 1 to 255 and Below from 0 to 255");
    return false;
  }
  TGlyphHeights Heights;
  // The capital height is wanted only where Above is not given or the
  // scale is taken from it.
  const bool NeedsCapitals = !AOptions.Scale || !AOptions.Above;
  const double CapHeight = NeedsCapitals ? CapitalHeightOf(AFont, Heights) : 1;
  const double Scale = AOptions.Scale ? *AOptions.Scale : AOptions.Above.value_or(DefaultAbove) / CapHeight;
  if (!(Scale > 0) || !std::isfinite(Scale)) {
    ADiagnostics.Error(0, 0, "the scale must be a number above 0");
    return false;
  }
  // What gives the header values, for the message where one is out of its byte.
  const std::string Cause = AOptions.Scale ? "the scale " + OutlineNumberText(Scale)
                                           : "Above " + std::to_string(AOptions.Above.value_or(DefaultAbove));
  // A font with nothing above its baseline has no capital height to scale:
  // its Above is the least a header holds.
  const double Above = AOptions.Above        ? *AOptions.Above
                       : CapHeight <= SmallestHeight ? 1
                                                     : std::round(CapHeight * Scale);
  if (Above < 1 || Above > 255) {
    ADiagnostics.Error(0, 0, Cause + " gives Above " + OutlineNumberText(Above) +
                                 (Above < 1 ? ", below the 1 a font's Above needs" : ", past the 255 a font's Above holds"));
    return false;
  }
  double Below = 0;
  if (AOptions.Below) {
    Below = *AOptions.Below;
  } else {
    double Lowest = 0;
    for (const TOutlineGlyph& Glyph : Glyphs) Lowest = std::min(Lowest, Heights.BottomOf(Glyph));
    Below = std::ceil(-Lowest * Scale - 1e-9);
    if (!(Below <= 255)) {
      ADiagnostics.Error(0, 0, Cause + " gives Below " + OutlineNumberText(Below) + ", past the 255 a font's Below holds");
      return false;
    }
  }

  TShxFontInfo Info;
  Info.FontName = AOptions.Name.value_or(AFont.Name);
  std::erase(Info.FontName, '\0');
  Info.FontKind = AOptions.CodePage == 0 ? fkUniFont : fkShpFont;
  Info.IsFont = true;
  Info.Above = static_cast<std::uint8_t>(Above);
  Info.Below = static_cast<std::uint8_t>(std::max(Below, 0.0));
  Info.Modes = 0;
  Info.UniEncoding = 0;
  Info.UniType = 0;
  const bool UniFont = Info.IsUniFont();

  const TNumbering Numbering(AOptions.CodePage);
  // The paths of the glyphs to be built, each fitted once for all the
  // glyphs that share it and their advance.
  std::vector<std::size_t> FitOf(Glyphs.size(), SIZE_MAX);
  std::vector<std::size_t> FirstOfFit;
  std::vector<bool> KeepStrokes;
  {
    std::unordered_map<TFitKey, std::size_t, TFitKeyHash> Fits;
    for (std::size_t Each = 0; Each < Glyphs.size(); ++Each) {
      const TOutlineGlyph& Glyph = Glyphs[Each];
      if (!Glyph.Path || !Numbering.Number(Glyph.CodePoint)) continue;
      const auto [Found, New] = Fits.try_emplace(TFitKey{Glyph.Path.get(), Glyph.Advance}, FirstOfFit.size());
      if (New) {
        FirstOfFit.push_back(Each);
        KeepStrokes.push_back(false);
      }
      FitOf[Each] = Found->second;
      if (!Glyph.Includes.empty()) KeepStrokes[Found->second] = true;
    }
  }
  // Declared before the fitted strokes, whose vertices they hold.
  std::vector<std::shared_ptr<std::pmr::monotonic_buffer_resource>> FittedArenas;
  std::size_t FitCount = 0;
  const std::vector<TFittedPath> Fitted =
      FitPaths(Glyphs, FirstOfFit, KeepStrokes, AOptions.Tolerance / Scale, Scale, UniFont, FittedArenas, FitCount);
  if (AStats != nullptr) AStats->Fits = FitCount;
  for (std::size_t Each = 0; Each < Glyphs.size(); ++Each) {
    if (FitOf[Each] == SIZE_MAX) continue;
    const TFittedPath& Path = Fitted[FitOf[Each]];
    if (Path.CoarserTries == 0 || Path.Shape.TooLong) continue;
    ADiagnostics.Warning(Glyphs[Each].Line, 1,
                         CodePointName(Glyphs[Each].CodePoint) + " is drawn at tolerance " +
                             OutlineNumberText(std::ldexp(AOptions.Tolerance, Path.CoarserTries)) + " to fit its shape in " +
                             std::to_string(MaxShapeRecordBytes) + " bytes");
  }

  std::vector<std::optional<std::uint16_t>> Numbers(Glyphs.size());
  std::vector<int> Depth(Glyphs.size(), 0);
  std::vector<char32_t> Outside;
  std::vector<bool> NumberTaken(0x10000, false);
  NumberTaken[0] = true;
  struct TMade {
    std::uint16_t Number;
    std::vector<std::uint8_t> Bytes;
  };
  std::vector<TMade> Made;
  std::vector<std::optional<TEncodedShape>> Encoded =
      EncodeAll(Glyphs, Includes, Fitted, FitOf, Numbering, Scale, UniFont);
  for (const std::size_t Each : Order) {
    const TOutlineGlyph& Glyph = Glyphs[Each];
    const auto Number = Numbering.Number(Glyph.CodePoint);
    if (!Number) {
      Outside.push_back(Glyph.CodePoint);
      continue;
    }
    if (NumberTaken[*Number]) {
      ADiagnostics.Warning(Glyph.Line, 1, CodePointName(Glyph.CodePoint) + " is left out: its shape number " +
                                              std::to_string(*Number) + " is taken");
      continue;
    }
    bool Complete = true;
    for (const std::size_t Included : Includes[Each]) {
      if (!Numbers[Included]) {
        ADiagnostics.Warning(Glyph.Line, 1, CodePointName(Glyph.CodePoint) + " is left out: it includes " +
                                                CodePointName(Glyphs[Included].CodePoint) + ", which is left out");
        Complete = false;
        break;
      }
      // A shape font's code 7 names its subshape with one byte.
      if (!UniFont && *Numbers[Included] > 0xFF) {
        ADiagnostics.Warning(Glyph.Line, 1, CodePointName(Glyph.CodePoint) + " is left out: it includes " +
                                                CodePointName(Glyphs[Included].CodePoint) +
                                                ", whose shape number a shape font's subshape cannot name");
        Complete = false;
        break;
      }
      Depth[Each] = std::max(Depth[Each], Depth[Included] + 1);
    }
    if (!Complete) continue;
    if (Depth[Each] > MaxIncludeDepth) {
      ADiagnostics.Warning(Glyph.Line, 1, CodePointName(Glyph.CodePoint) + " is left out: its includes nest deeper than " +
                                              std::to_string(MaxIncludeDepth));
      continue;
    }
    // Encoded beforehand with the numbers its includes have now.
    if (!Encoded[Each]) continue;
    TEncodedShape Shape = std::move(*Encoded[Each]);
    if (Shape.TooLong) {
      ADiagnostics.Warning(Glyph.Line, 1, CodePointName(Glyph.CodePoint) + " is left out: its shape would pass " +
                                              std::to_string(MaxShapeRecordBytes) + " bytes");
      continue;
    }
    NumberTaken[*Number] = true;
    Numbers[Each] = *Number;
    Made.push_back({*Number, std::move(Shape.Bytes)});
  }
  if (!Outside.empty()) {
    std::sort(Outside.begin(), Outside.end());
    std::string Named;
    for (std::size_t Each = 0; Each < Outside.size() && Each < MaxNamedInNote; ++Each)
      Named += (Each == 0 ? "" : ", ") + CodePointName(Outside[Each]);
    if (Outside.size() > MaxNamedInNote) Named += ", ...";
    const std::string Where = AOptions.CodePage == 0 ? std::string("a unifont")
                                                     : "code page " + std::to_string(AOptions.CodePage);
    ADiagnostics.Warning(0, 0, std::to_string(Outside.size()) +
                                   (Outside.size() == 1 ? " character outside " : " characters outside ") + Where +
                                   (Outside.size() == 1 ? " is left out: " : " are left out: ") + Named);
  }

  std::sort(Made.begin(), Made.end(), [](const TMade& A, const TMade& B) { return A.Number < B.Number; });
  TShxFont Loaded;
  Loaded.SetInfo(Info);
  Loaded.Reserve(static_cast<int>(Made.size()));
  for (TMade& Shape : Made) {
    auto Record = AOut.NewShape(Shape.Number, static_cast<std::uint16_t>(1 + Shape.Bytes.size()));
    Record->AssignGlyph(Shape.Bytes);
    Loaded.Add(std::move(Record));
  }
  Loaded.SetFontFileName(AOut.FontFileName());
  AOut.TakeOver(Loaded);
  return true;
}

}  // namespace ShxFont
