#include "shape_font/lff/LffWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/runtime/Format.h"
#include "shape_font/outline/OutlineBounds.h"
#include "shape_font/outline/OutlineFromShx.h"

namespace ShxFont {

namespace {

constexpr char32_t Space = 0x20;
// LibreCAD's own value when a font has no space.
constexpr double DefaultWordSpacing = 6.75;
// A number is written as it reads back where that takes at most this many
// significant digits (a font's own numbers); one that takes more is a
// computed value no font wrote, and is written shorter.
constexpr int MaxExactDigits = 15;
// The most decimals such a shorter text has.
constexpr int MaxNearDecimals = 9;
// Header lines the writer gives, with their values when the font's
// Properties lack them.
constexpr std::pair<std::string_view, std::string_view> LeadingLines[] = {
    {"Format", "LibreCAD Font 1"}, {"Creator", "Quillmark"}, {"Version", "1"}};

// AValue with APrecision decimals (-1: the fewest that read back as
// AValue) in AFormat; empty where it does not fit.
std::string CharsText(double AValue, std::chars_format AFormat, int APrecision = -1) {
  char Buffer[400];
  const auto [End, Error] = APrecision < 0 ? std::to_chars(Buffer, Buffer + sizeof Buffer, AValue, AFormat)
                                           : std::to_chars(Buffer, Buffer + sizeof Buffer, AValue, AFormat, APrecision);
  if (Error != std::errc()) return {};
  return std::string(Buffer, End);
}

// AValue as short decimal text: the shortest that reads back as AValue
// where that takes at most MaxExactDigits digits (without an exponent
// where that is short); else the shortest of at most MaxNearDecimals
// decimals within a hair of it (a sum's last bit: 3.0000000000000004 is 3);
// else rounded as OutlineNumberText rounds (0.3333).
std::string NumberText(double AValue) {
  if (!std::isfinite(AValue)) return OutlineNumberText(AValue);
  if (AValue == 0) return "0";
  const std::string Scientific = CharsText(AValue, std::chars_format::scientific);
  const std::string_view Mantissa = std::string_view(Scientific).substr(0, Scientific.find('e'));
  const auto Digits =
      std::count_if(Mantissa.begin(), Mantissa.end(), [](char AChar) { return AChar >= '0' && AChar <= '9'; });
  if (Digits <= MaxExactDigits) {
    const std::string Fixed = CharsText(AValue, std::chars_format::fixed);
    return !Fixed.empty() && Fixed.size() <= Scientific.size() + 4 ? Fixed : Scientific;
  }
  const double Hair = (std::abs(AValue) + 1) * 1e-12;
  for (int Precision = 0; Precision <= MaxNearDecimals; ++Precision) {
    std::string Near = CharsText(AValue, std::chars_format::fixed, Precision);
    double Back = 0;
    if (Near.empty() || std::from_chars(Near.data(), Near.data() + Near.size(), Back).ec != std::errc() ||
        !(std::abs(Back - AValue) <= Hair))
      continue;
    if (Near.find('.') != std::string::npos) {
      while (Near.back() == '0') Near.pop_back();
      if (Near.back() == '.') Near.pop_back();
    }
    return Near == "-0" ? "0" : Near;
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

  // The leading lines where the font has none of its own, then its header
  // lines as they came: a later "Name" line wins over any of them.
  const auto& Properties = AFont.Properties;
  std::string Out;
  for (const auto& [Key, Default] : LeadingLines) {
    if (std::none_of(Properties.begin(), Properties.end(),
                     [Key = Key](const auto& AProperty) { return AProperty.first == Key; }))
      HeaderLine(Out, Key, Default);
  }
  for (const auto& [Key, Value] : Properties) {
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
