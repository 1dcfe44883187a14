#include "shape_font/lff/LffWriter.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Format.h"
#include "shape_font/outline/OutlineFromShx.h"

namespace ShxFont {

namespace {

constexpr char32_t Space = 0x20;
// LibreCAD's own value when a font has no space.
constexpr double DefaultWordSpacing = 6.75;

// The rightmost point of a glyph; false when it draws nothing.
bool RightEdge(const TOutlineGlyph& AGlyph, double& AEdge) {
  return MaxOverVertices(AGlyph, [](const TOutlineVertex& AVertex) { return AVertex.X; }, AEdge);
}

std::string Hex(char32_t ACodePoint) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string Text;
  for (int Shift = ACodePoint > 0xFFFF ? 20 : 12; Shift >= 0; Shift -= 4) Text += Digits[(ACodePoint >> Shift) & 0xF];
  return Text;
}

void HeaderLine(std::string& AOut, const char* AKey, const std::string& AValue) {
  std::string Key = std::string("# ") + AKey + ":";
  Key.resize(std::max<std::size_t>(Key.size() + 1, 22), ' ');
  AOut += Key + AValue + "\n";
}

}  // namespace

std::string LffText(const TOutlineFont& AFont) {
  std::vector<double> Gaps;
  double WordSpacing = DefaultWordSpacing;
  for (const TOutlineGlyph& Glyph : AFont.Glyphs) {
    if (Glyph.CodePoint == Space) WordSpacing = Glyph.Advance;
    double Edge = 0;
    if (RightEdge(Glyph, Edge)) Gaps.push_back(Glyph.Advance - Edge);
  }
  double LetterSpacing = 0;
  if (!Gaps.empty()) {
    std::sort(Gaps.begin(), Gaps.end());
    const std::size_t Half = Gaps.size() / 2;
    LetterSpacing = Gaps.size() % 2 == 1 ? Gaps[Half] : (Gaps[Half - 1] + Gaps[Half]) / 2;
  }

  std::string Out;
  HeaderLine(Out, "Format", "LibreCAD Font 1");
  HeaderLine(Out, "Creator", "Quillmark");
  HeaderLine(Out, "Version", "1");
  std::string Name = AFont.Name;
  std::replace_if(Name.begin(), Name.end(), [](char AChar) { return AChar == '\n' || AChar == '\r'; }, ' ');
  HeaderLine(Out, "Name", Name);
  HeaderLine(Out, "Encoding", "UTF-8");
  HeaderLine(Out, "LetterSpacing", OutlineNumberText(LetterSpacing));
  HeaderLine(Out, "WordSpacing", OutlineNumberText(WordSpacing));
  HeaderLine(Out, "LineSpacingFactor", "1");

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
        Out += OutlineNumberText(Vertex.X) + "," + OutlineNumberText(Vertex.Y);
        if (!First && Vertex.Bulge != 0 && OutlineNumberText(Vertex.Bulge) != "0")
          Out += ",A" + OutlineNumberText(Vertex.Bulge);
        First = false;
      }
      Out += '\n';
    }
  }
  return Out;
}

}  // namespace ShxFont
