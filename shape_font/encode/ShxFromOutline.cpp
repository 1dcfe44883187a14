#include "shape_font/encode/ShxFromOutline.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Format.h"
#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/outline/CodePointText.h"

namespace ShxFont {

namespace {

constexpr double SmallestHeight = 1e-6;
// How deep includes may nest: each takes one place of the position stack,
// which holds four.
constexpr int MaxIncludeDepth = 4;
// Characters named in the note on those left out.
constexpr std::size_t MaxNamedInNote = 20;

// The highest point of a glyph's own strokes; false when it has none.
bool TopOf(const TOutlineGlyph& AGlyph, double& ATop) {
  return MaxOverVertices(AGlyph, [](const TOutlineVertex& AVertex) { return AVertex.Y; }, ATop);
}

// The shape number each code point takes: itself in a unifont, its byte
// (or lead and trail byte) in a code page.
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
    // The stand-ins the code page gives bytes it leaves undefined are no characters.
    if ((ACodePoint >= 0x80 && ACodePoint < 0xA0) || ACodePoint >= 0xF0000) return std::nullopt;
    std::string Character;
    Platform::AppendUtf8(Character, ACodePoint);
    const std::string Bytes = FCodePage->FromUtf8(Character);
    if (Bytes.empty() || Bytes.size() > 2 || (Bytes == "?" && ACodePoint != '?')) return std::nullopt;
    if (FCodePage->ToUtf8(Bytes) != Character) return std::nullopt;
    std::uint16_t Number = 0;
    for (const char Byte : Bytes) Number = static_cast<std::uint16_t>(Number << 8 | static_cast<unsigned char>(Byte));
    if (Number == 0) return std::nullopt;
    return Number;
  }

private:
  std::optional<Platform::TAnsiCodePage> FCodePage;
};

// Glyphs encoded on each thread at least; fewer are not worth a thread.
constexpr std::size_t MinGlyphsPerThread = 512;
constexpr unsigned MaxThreads = 4;

// The shape of every glyph that has a number and whose includes all have
// one a subshape can name, encoded as if it and they were all kept, which
// gives the very bytes of each one that is. A shape depends on nothing but
// its glyph and those numbers, so a large font is encoded on a few threads.
std::vector<std::optional<TEncodedShape>> EncodeAll(const std::vector<TOutlineGlyph>& AGlyphs,
                                                    const std::vector<std::vector<std::size_t>>& AIncludes,
                                                    const TNumbering& ANumbering, double AScale, bool AUniFont) {
  std::vector<std::optional<TEncodedShape>> Encoded(AGlyphs.size());
  const auto EncodeRange = [&](std::size_t AFrom, std::size_t ATo) {
    std::vector<std::uint16_t> IncludeNumbers;
    for (std::size_t Each = AFrom; Each < ATo; ++Each) {
      if (!ANumbering.Number(AGlyphs[Each].CodePoint)) continue;
      IncludeNumbers.clear();
      bool Nameable = true;
      for (const std::size_t Included : AIncludes[Each]) {
        const auto Number = ANumbering.Number(AGlyphs[Included].CodePoint);
        Nameable = Number && (AUniFont || *Number <= 0xFF);
        if (!Nameable) break;
        IncludeNumbers.push_back(*Number);
      }
      if (Nameable) Encoded[Each] = EncodeShape(AGlyphs[Each], AScale, IncludeNumbers, AUniFont, MaxShapeRecordBytes - 1);
    }
  };
  const std::size_t Count = AGlyphs.size();
  const std::size_t Threads = std::min<std::size_t>({std::max(1U, std::thread::hardware_concurrency()), MaxThreads,
                                                     1 + Count / MinGlyphsPerThread});
  const auto Bound = [&](std::size_t AChunk) { return Count * AChunk / Threads; };
  std::vector<std::future<void>> Others;
  for (std::size_t Chunk = 1; Chunk < Threads; ++Chunk) {
    try {
      Others.push_back(std::async(std::launch::async, EncodeRange, Bound(Chunk), Bound(Chunk + 1)));
    } catch (const std::system_error&) {
      EncodeRange(Bound(Chunk), Bound(Chunk + 1));  // no thread to be had: this one does it
    }
  }
  EncodeRange(0, Bound(1));
  for (std::future<void>& Other : Others) Other.get();
  return Encoded;
}

}  // namespace

double CapitalHeight(const TOutlineFont& AFont) {
  // The top of H, else of A, where it is above the baseline.
  for (const char32_t Capital : {U'H', U'A'})
    for (const TOutlineGlyph& Glyph : AFont.Glyphs) {
      if (Glyph.CodePoint != Capital) continue;
      double Top = 0;
      if (TopOf(Glyph, Top) && Top >= SmallestHeight) return Top;
      break;
    }
  // Else the highest point of the font.
  double Highest = 1;
  bool Found = false;
  for (const TOutlineGlyph& Glyph : AFont.Glyphs) {
    double Top = 0;
    if (!TopOf(Glyph, Top)) continue;
    Highest = Found ? std::max(Highest, Top) : Top;
    Found = true;
  }
  return std::max(Highest, SmallestHeight);
}

double BuildScale(const TOutlineFont& AFont, const TShxBuildOptions& AOptions) {
  if (AOptions.Scale) return *AOptions.Scale;
  return AOptions.Above.value_or(DefaultAbove) / CapitalHeight(AFont);
}

bool BuildShxFont(const TOutlineFont& AFont, const TShxBuildOptions& AOptions, TFormatDiagnostics& ADiagnostics,
                  TShxFont& AOut) {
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

  const double CapHeight = CapitalHeight(AFont);
  const double Scale = AOptions.Scale ? *AOptions.Scale : AOptions.Above.value_or(DefaultAbove) / CapHeight;
  if (!(Scale > 0) || !std::isfinite(Scale)) {
    ADiagnostics.Error(0, 0, "the scale must be a number above 0");
    return false;
  }
  double Lowest = 0;
  for (const TOutlineGlyph& Glyph : Glyphs)
    for (const TOutlineStroke& Stroke : Glyph.Strokes)
      for (const TOutlineVertex& Vertex : Stroke.Vertices) Lowest = std::min(Lowest, Vertex.Y);

  TShxFontInfo Info;
  Info.FontName = AOptions.Name.value_or(AFont.Name);
  std::erase(Info.FontName, '\0');
  Info.FontKind = AOptions.CodePage == 0 ? fkUniFont : fkShpFont;
  Info.IsFont = true;
  const auto Byte = [](double AValue, int AMin) {
    return static_cast<std::uint8_t>(std::clamp<double>(std::round(AValue), AMin, 255));
  };
  Info.Above = Byte(AOptions.Above ? *AOptions.Above : CapHeight * Scale, 1);
  Info.Below = Byte(AOptions.Below ? *AOptions.Below : std::ceil(-Lowest * Scale - 1e-9), 0);
  Info.Modes = 0;
  Info.UniEncoding = 0;
  Info.UniType = 0;
  const bool UniFont = Info.IsUniFont();

  const TNumbering Numbering(AOptions.CodePage);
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
  std::vector<std::optional<TEncodedShape>> Encoded = EncodeAll(Glyphs, Includes, Numbering, Scale, UniFont);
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
