#include "shape_font/lff/LffWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/runtime/Format.h"
#include "shape_font/outline/OutlineBounds.h"
#include "shape_font/outline/OutlineFromShx.h"

namespace ShxFont {

namespace {

constexpr char32_t Space = 0x20;
// LibreCAD's own value when a font has no space.
constexpr double DefaultWordSpacing = 6.75;
// The most decimals a number is written with as it is; one with more (a
// computed value, not one a font wrote) is rounded as OutlineNumberText
// rounds.
constexpr std::size_t MaxExactDecimals = 9;
// Header lines the writer gives, with their values when the font's
// Properties lack them.
constexpr std::pair<std::string_view, std::string_view> LeadingLines[] = {
    {"Format", "LibreCAD Font 1"}, {"Creator", "Quillmark"}, {"Version", "1"}};

// AValue as short decimal text: the shortest that reads back as AValue;
// where that has more than MaxExactDecimals decimals, the shortest within
// a hair of it (a sum's last bit: 3.0000000000000004 is 3), else rounded
// as OutlineNumberText rounds (a computed value no font wrote, 0.3333).
std::string NumberText(double AValue) {
  const auto Text = [](double AValue, int APrecision) -> std::string {
    char Buffer[64];
    const auto [End, Error] = APrecision < 0
                                  ? std::to_chars(Buffer, Buffer + sizeof Buffer, AValue, std::chars_format::fixed)
                                  : std::to_chars(Buffer, Buffer + sizeof Buffer, AValue, std::chars_format::fixed,
                                                  APrecision);
    if (Error != std::errc()) return {};
    std::string Result(Buffer, End);
    if (APrecision > 0) {
      while (Result.back() == '0') Result.pop_back();
      if (Result.back() == '.') Result.pop_back();
    }
    return Result == "-0" ? "0" : Result;
  };
  const auto Decimals = [](const std::string& AText) {
    const std::size_t Point = AText.find('.');
    return Point == std::string::npos ? 0 : AText.size() - Point - 1;
  };
  if (!std::isfinite(AValue)) return OutlineNumberText(AValue);
  if (std::string Shortest = Text(AValue, -1); !Shortest.empty() && Decimals(Shortest) <= MaxExactDecimals)
    return Shortest;
  const double Hair = (std::abs(AValue) + 1) * 1e-12;
  for (int Precision = 0; Precision <= static_cast<int>(MaxExactDecimals); ++Precision) {
    std::string Near = Text(AValue, Precision);
    double Back = 0;
    if (!Near.empty() && std::from_chars(Near.data(), Near.data() + Near.size(), Back).ec == std::errc() &&
        std::abs(Back - AValue) <= Hair)
      return Near;
  }
  return OutlineNumberText(AValue);
}

// The median of AValues (sorted on the way), 0 for none.
double Median(std::vector<double>& AValues) {
  if (AValues.empty()) return 0;
  std::sort(AValues.begin(), AValues.end());
  const std::size_t Half = AValues.size() / 2;
  return AValues.size() % 2 == 1 ? AValues[Half] : (AValues[Half - 1] + AValues[Half]) / 2;
}

std::string Hex(char32_t ACodePoint) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  // Four digits at least; LibreCAD reads five at most, and a sixth only
  // past U+FFFFF, which five cannot hold.
  const int Width = ACodePoint > 0xFFFFF ? 6 : ACodePoint > 0xFFFF ? 5 : 4;
  std::string Text;
  for (int Shift = (Width - 1) * 4; Shift >= 0; Shift -= 4) Text += Digits[(ACodePoint >> Shift) & 0xF];
  return Text;
}

// A header value on one line.
std::string OneLine(std::string_view AText) {
  std::string Line(AText);
  std::replace_if(Line.begin(), Line.end(), [](char AChar) { return AChar == '\n' || AChar == '\r'; }, ' ');
  return Line;
}

void HeaderLine(std::string& AOut, std::string_view AKey, std::string_view AValue) {
  std::string Key = "# " + OneLine(AKey) + ":";
  Key.resize(std::max<std::size_t>(Key.size() + 1, 22), ' ');
  AOut += Key + OneLine(AValue) + "\n";
}

}  // namespace

std::string LffText(const TOutlineFont& AFont, double ALineSpacingFactor) {
  std::vector<double> Gaps;
  double WordSpacing = DefaultWordSpacing;
  TGlyphRightEdges Edges(AFont.Glyphs);
  for (std::size_t Index = 0; Index < AFont.Glyphs.size(); ++Index) {
    const TOutlineGlyph& Glyph = AFont.Glyphs[Index];
    if (Glyph.CodePoint == Space) {
      WordSpacing = Glyph.Advance;
      continue;
    }
    double Edge = 0;
    if (Edges.Edge(Index, Edge)) Gaps.push_back(Glyph.Advance - Edge);
  }
  const double LetterSpacing = Median(Gaps);

  // The leading lines, the source's own where it had them, then its other
  // header lines in their order: a later "Name" line wins over them.
  const auto& Properties = AFont.Properties;
  std::vector<bool> Written(Properties.size(), false);
  std::string Out;
  for (const auto& [Key, Default] : LeadingLines) {
    const auto Found = std::find_if(Properties.begin(), Properties.end(),
                                    [Key = Key](const auto& AProperty) { return AProperty.first == Key; });
    if (Found == Properties.end()) {
      HeaderLine(Out, Key, Default);
      continue;
    }
    HeaderLine(Out, Key, Found->second);
    Written[static_cast<std::size_t>(Found - Properties.begin())] = true;
  }
  for (std::size_t Index = 0; Index < Properties.size(); ++Index) {
    if (Written[Index]) continue;
    const auto& [Key, Value] = Properties[Index];
    // A line without a key, as its reader gave it: its text after "#".
    if (Key.empty()) Out += "#" + OneLine(Value) + "\n";
    else HeaderLine(Out, Key, Value);
  }
  HeaderLine(Out, "Name", AFont.Name);
  HeaderLine(Out, "Encoding", "UTF-8");
  HeaderLine(Out, "LetterSpacing", NumberText(LetterSpacing));
  HeaderLine(Out, "WordSpacing", NumberText(WordSpacing));
  HeaderLine(Out, "LineSpacingFactor", NumberText(ALineSpacingFactor));

  std::vector<const TOutlineGlyph*> Glyphs;
  for (const TOutlineGlyph& Glyph : AFont.Glyphs) Glyphs.push_back(&Glyph);
  std::stable_sort(Glyphs.begin(), Glyphs.end(),
                   [](const TOutlineGlyph* A, const TOutlineGlyph* B) { return A->CodePoint < B->CodePoint; });
  for (const TOutlineGlyph* Glyph : Glyphs) {
    Out += "\n[" + Hex(Glyph->CodePoint) + "]";
    // The character itself where it prints.
    if (Glyph->CodePoint > Space && Glyph->CodePoint != 0x7F && !(Glyph->CodePoint >= 0x80 && Glyph->CodePoint < 0xA0)) {
      Out += ' ';
      Platform::AppendUtf8(Out, Glyph->CodePoint);
    }
    Out += '\n';
    for (const char32_t Include : Glyph->Includes) Out += "C" + Hex(Include) + "\n";
    for (const TOutlineStroke& Stroke : Glyph->Strokes) {
      if (Stroke.Vertices.empty()) continue;
      bool First = true;
      for (const TOutlineVertex& Vertex : Stroke.Vertices) {
        if (!First) Out += ';';
        Out += NumberText(Vertex.X) + "," + NumberText(Vertex.Y);
        if (!First && Vertex.Bulge != 0) {
          const std::string Bulge = NumberText(Vertex.Bulge);
          if (Bulge != "0") Out += ",A" + Bulge;
        }
        First = false;
      }
      Out += '\n';
    }
  }
  return Out;
}

std::string LffText(const TLffFont& AFont) { return LffText(AFont.Font, AFont.Header.LineSpacingFactor); }

}  // namespace ShxFont
