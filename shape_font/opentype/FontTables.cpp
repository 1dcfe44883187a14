/*
 * Turns a TOpenTypeFont into the bytes of its metric, naming and character tables, written field
 * by field through a TByteWriter and returned as a string. The builders keep no state between
 * calls and can run in any order, but their results must agree. That is why hhea and hmtx share
 * HMetricCount, hhea and OS/2 share the Windows ascent and descent, and OS/2 and cmap share
 * CharacterMap. For cmap the map is first cut into runs by CharRuns, which Format4 and Format12
 * then write in their own layouts.
 */
#include "shape_font/opentype/FontTables.h"

#include <algorithm>
#include <map>

#include "platform/runtime/Utf8Text.h"
#include "shape_font/opentype/SfntTables.h"

namespace ShxFont {

namespace {

constexpr std::uint32_t HeadMagic = 0x5F0F3CF5;
// Baseline at y 0, integer scaling of instructions (none here).
constexpr std::uint16_t HeadFlags = 0x0009;
constexpr std::uint16_t LowestReadablePpem = 8;
constexpr std::uint16_t Os2Version = 4;
constexpr std::uint16_t WidthClassNormal = 5;
// fsSelection: REGULAR, USE_TYPO_METRICS.
constexpr std::uint16_t SelectionRegular = 0x0040 | 0x0080;
constexpr std::uint16_t WindowsPlatform = 3;
constexpr std::uint16_t UnicodeBmpEncoding = 1;
constexpr std::uint16_t UnicodeFullEncoding = 10;
constexpr std::uint16_t EnglishUs = 0x0409;
constexpr std::uint32_t LastBmpCode = 0xFFFF;
// Format 4 stores its own length in 16 bits, which limits how many segments Format4 may write.
constexpr std::size_t MaxSubtableLength = 0xFFFF;

// Out-of-range values stick at the nearest limit instead of wrapping: 40000 as a signed field
// becomes 32767, where a plain cast would give -25536.
std::uint16_t U16Of(int AValue) { return static_cast<std::uint16_t>(std::clamp(AValue, 0, 0xFFFF)); }
std::int16_t I16Of(int AValue) { return static_cast<std::int16_t>(std::clamp(AValue, -32768, 32767)); }

// The advances written in full: the rest repeat the last one.
std::size_t HMetricCount(const TOpenTypeFont& AFont) {
  // Counts back from the end while neighbours are equal: advances 500, 600, 600, 600 give 2. A
  // font with glyphs keeps at least one full entry, and one without gives 0.
  std::size_t Count = AFont.Glyphs.size();
  while (Count > 1 && AFont.Glyphs[Count - 1].Advance == AFont.Glyphs[Count - 2].Advance) --Count;
  return Count;
}

int AdvanceMax(const TOpenTypeFont& AFont) {
  int Max = 0;
  for (const TOpenTypeGlyph& Glyph : AFont.Glyphs) Max = std::max(Max, Glyph.Advance);
  return Max;
}

// The Windows ascent and descent that clip no glyph.
int WinAscent(const TOpenTypeFont& AFont) { return std::max({AFont.Ascender, AFont.Box.YMax, 0}); }
// Descender counts downwards from the baseline as a positive number, while YMin is negative below
// it, hence the sign change: a Descender of 200 and a YMin of -250 give 250.
int WinDescent(const TOpenTypeFont& AFont) { return std::max({AFont.Descender, -AFont.Box.YMin, 0}); }

// Writes UTF-8 text as the UTF-16 units that Windows name records use. Nothing here moves Pos, so
// the loop relies on NextCodePoint to advance it.
void WriteU16Text(TByteWriter& AOut, const std::string& AText) {
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
    char32_t Code = Platform::NextCodePoint(AText, Pos);
    // Surrogates and values past Unicode's end have no UTF-16 form of their own, so U+FFFD takes
    // their place.
    if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) Code = 0xFFFD;
    if (Code > 0xFFFF) {
      // A surrogate pair carries the 20 bits left after subtracting 0x10000: U+1F600 leaves 0xF600
      // and is written as 0xD83D 0xDE00.
      Code -= 0x10000;
      AOut.U16(static_cast<std::uint16_t>(0xD800 + (Code >> 10)));
      AOut.U16(static_cast<std::uint16_t>(0xDC00 + (Code & 0x3FF)));
    } else {
      AOut.U16(static_cast<std::uint16_t>(Code));
    }
  }
}

// The characters and their glyphs, by code point.
std::map<char32_t, std::uint16_t> CharacterMap(const TOpenTypeFont& AFont) {
  // The map's order matters: CharRuns needs ascending codes, and Os2Table reads the first and last
  // character from its ends. When two glyphs claim one code point, emplace keeps the one with the
  // lower index.
  std::map<char32_t, std::uint16_t> Map;
  for (std::size_t Index = 0; Index < AFont.Glyphs.size(); ++Index)
    if (AFont.Glyphs[Index].CodePoint) Map.emplace(*AFont.Glyphs[Index].CodePoint, static_cast<std::uint16_t>(Index));
  return Map;
}

struct TCharRun {
  char32_t First = 0;
  char32_t Last = 0;
  std::uint16_t Glyph = 0;  // of First; the others follow on
};

// Runs of characters whose glyphs follow one another.
std::vector<TCharRun> CharRuns(const std::map<char32_t, std::uint16_t>& AMap, char32_t ALast) {
  // ALast is included. With 0x41 to glyph 5, 0x42 to 6 and 0x43 to 9, the first two join as one
  // run; the third is the next code, but the run would give it glyph 7, so it starts its own.
  std::vector<TCharRun> Runs;
  for (const auto& [Code, Glyph] : AMap) {
    if (Code > ALast) break;
    if (!Runs.empty() && Runs.back().Last + 1 == Code &&
        Runs.back().Glyph + (Code - Runs.back().First) == Glyph) {
      Runs.back().Last = Code;
    } else {
      Runs.push_back({Code, Code, Glyph});
    }
  }
  return Runs;
}

// Subtable 4 of the runs below U+FFFF, as many as it holds, and the 0xFFFF
// end; false when it could not hold them all.
bool Format4(const std::map<char32_t, std::uint16_t>& AMap, std::string& AOut) {
  // U+FFFF is left out because the closing segment takes that code. A true result therefore says
  // nothing of characters from U+FFFF up, which CmapTable checks itself.
  std::vector<TCharRun> Runs = CharRuns(AMap, LastBmpCode - 1);
  constexpr std::size_t FixedSize = 16;
  constexpr std::size_t SegmentSize = 8;
  // One segment is held back for the end: (65535 - 16) / 8 is 8189, so 8188 runs fit and the full
  // table takes 65528 bytes.
  const std::size_t MostRuns = (MaxSubtableLength - FixedSize) / SegmentSize - 1;
  const bool All = Runs.size() <= MostRuns;
  if (!All) Runs.resize(MostRuns);
  Runs.push_back({LastBmpCode, LastBmpCode, 0});
  const auto Segments = static_cast<std::uint16_t>(Runs.size());
  // The binary search fields derive from the largest power of two within the segment count. Three
  // segments give Power 2, so the fields are 6, 4, 1 and 2.
  const auto Power = static_cast<std::uint16_t>(std::bit_floor(Segments));
  TByteWriter Table;
  Table.U16(4);
  Table.U16(static_cast<std::uint16_t>(FixedSize + SegmentSize * Segments));
  Table.U16(0);  // language
  Table.U16(static_cast<std::uint16_t>(Segments * 2));
  Table.U16(static_cast<std::uint16_t>(Power * 2));
  Table.U16(static_cast<std::uint16_t>(std::bit_width(Power) - 1));
  Table.U16(static_cast<std::uint16_t>(Segments * 2 - Power * 2));
  for (const TCharRun& Run : Runs) Table.U16(static_cast<std::uint16_t>(Run.Last));
  Table.U16(0);  // reservedPad
  for (const TCharRun& Run : Runs) Table.U16(static_cast<std::uint16_t>(Run.First));
  // The 0xFFFF end maps to glyph 0 by a delta of 1 (0xFFFF + 1 wraps).
  for (const TCharRun& Run : Runs)
    Table.U16(Run.First == LastBmpCode ? 1 : static_cast<std::uint16_t>(Run.Glyph - Run.First));
  // With a zero range offset a reader finds the glyph by adding the delta to the code modulo
  // 65536: 0x41 to glyph 5 has delta 0xFFC4. No glyph array is needed.
  for (std::size_t Each = 0; Each < Runs.size(); ++Each) Table.U16(0);  // idRangeOffset
  AOut = Table.Take();
  return All;
}

// Lengths and codes are 32 bits here, so the runs are neither cut short nor closed by an end
// segment. BMP characters are written too, since a reader that picks this subtable uses it alone.
std::string Format12(const std::map<char32_t, std::uint16_t>& AMap) {
  const std::vector<TCharRun> Runs = CharRuns(AMap, 0x10FFFF);
  TByteWriter Table;
  Table.U16(12);
  Table.U16(0);
  Table.U32(static_cast<std::uint32_t>(16 + 12 * Runs.size()));
  Table.U32(0);  // language
  Table.U32(static_cast<std::uint32_t>(Runs.size()));
  for (const TCharRun& Run : Runs) {
    Table.U32(Run.First);
    Table.U32(Run.Last);
    Table.U32(Run.Glyph);
  }
  return Table.Take();
}

}  // namespace

std::string HeadTable(const TOpenTypeFont& AFont, bool ALongLoca) {
  TByteWriter Table;
  Table.U32(0x00010000);  // version
  Table.U32(0x00010000);  // fontRevision 1.0
  Table.U32(0);           // checkSumAdjustment, set by SfntBytes
  Table.U32(HeadMagic);
  Table.U16(HeadFlags);
  Table.U16(U16Of(AFont.UnitsPerEm));
  // created and modified: none, so that a font converted twice gives the
  // same bytes.
  Table.U32(0);
  Table.U32(0);
  Table.U32(0);
  Table.U32(0);
  Table.I16(I16Of(AFont.Box.XMin));
  Table.I16(I16Of(AFont.Box.YMin));
  Table.I16(I16Of(AFont.Box.XMax));
  Table.I16(I16Of(AFont.Box.YMax));
  Table.U16(0);  // macStyle
  Table.U16(LowestReadablePpem);
  Table.I16(2);  // fontDirectionHint
  Table.I16(ALongLoca ? 1 : 0);
  Table.I16(0);  // glyphDataFormat
  return Table.Take();
}

std::string HheaTable(const TOpenTypeFont& AFont) {
  int MinLeft = 0, MinRight = 0, MaxExtent = 0;
  bool First = true;
  for (const TOpenTypeGlyph& Glyph : AFont.Glyphs) {
    // A glyph without contours, such as a space, has no edges to measure. If no glyph has any, the
    // three values stay 0.
    if (Glyph.Contours.empty()) continue;
    const int Right = Glyph.Advance - Glyph.Box.XMax;
    // The first outlined glyph sets the values outright, since a minimum started at 0 would hide a
    // smallest bearing of, say, 40.
    MinLeft = First ? Glyph.Box.XMin : std::min(MinLeft, Glyph.Box.XMin);
    MinRight = First ? Right : std::min(MinRight, Right);
    MaxExtent = First ? Glyph.Box.XMax : std::max(MaxExtent, Glyph.Box.XMax);
    First = false;
  }
  TByteWriter Table;
  Table.U32(0x00010000);
  Table.I16(I16Of(WinAscent(AFont)));
  Table.I16(I16Of(-WinDescent(AFont)));
  Table.I16(0);  // lineGap
  Table.U16(U16Of(AdvanceMax(AFont)));
  Table.I16(I16Of(MinLeft));
  Table.I16(I16Of(MinRight));
  Table.I16(I16Of(MaxExtent));
  Table.I16(1);  // caretSlopeRise
  Table.I16(0);  // caretSlopeRun
  Table.I16(0);  // caretOffset
  for (int Each = 0; Each < 4; ++Each) Table.I16(0);
  Table.I16(0);  // metricDataFormat
  // Readers use this count to find where hmtx's full entries end, so it must come from the same
  // function that HmtxTable uses.
  Table.U16(static_cast<std::uint16_t>(HMetricCount(AFont)));
  return Table.Take();
}

std::string HmtxTable(const TOpenTypeFont& AFont) {
  const std::size_t Full = HMetricCount(AFont);
  TByteWriter Table;
  for (std::size_t Index = 0; Index < AFont.Glyphs.size(); ++Index) {
    const TOpenTypeGlyph& Glyph = AFont.Glyphs[Index];
    // Past Full just the left bearing is written, and a reader takes the last full advance for
    // those glyphs.
    if (Index < Full) Table.U16(U16Of(Glyph.Advance));
    Table.I16(I16Of(Glyph.Box.XMin));
  }
  return Table.Take();
}

std::string CffMaxpTable(const TOpenTypeFont& AFont) {
  TByteWriter Table;
  Table.U32(0x00005000);
  // Version 0.5 ends with the glyph count; the point and contour limits belong to version 1.0.
  Table.U16(static_cast<std::uint16_t>(AFont.Glyphs.size()));
  return Table.Take();
}

std::string TrueTypeMaxpTable(const TOpenTypeFont& AFont, std::size_t AMaxPoints, std::size_t AMaxContours) {
  TByteWriter Table;
  Table.U32(0x00010000);
  Table.U16(static_cast<std::uint16_t>(AFont.Glyphs.size()));
  // These limits must cover the largest glyph as written in glyf, which GlyfTables counts after
  // dropping implied points.
  Table.U16(static_cast<std::uint16_t>(AMaxPoints));
  Table.U16(static_cast<std::uint16_t>(AMaxContours));
  Table.U16(0);  // maxCompositePoints
  Table.U16(0);  // maxCompositeContours
  Table.U16(2);  // maxZones
  for (int Each = 0; Each < 8; ++Each) Table.U16(0);  // no instructions, no composites
  return Table.Take();
}

std::string Os2Table(const TOpenTypeFont& AFont) {
  const std::map<char32_t, std::uint16_t> Map = CharacterMap(AFont);
  long long Total = 0, Counted = 0;
  // Glyphs of zero advance stay out of the average, which rounds down, and a font with none above
  // zero gets 0.
  for (const TOpenTypeGlyph& Glyph : AFont.Glyphs)
    if (Glyph.Advance > 0) {
      Total += Glyph.Advance;
      ++Counted;
    }
  const int Em = AFont.UnitsPerEm;
  TByteWriter Table;
  Table.U16(Os2Version);
  Table.I16(I16Of(Counted > 0 ? static_cast<int>(Total / Counted) : 0));  // xAvgCharWidth
  Table.U16(U16Of(AFont.WeightClass));
  Table.U16(WidthClassNormal);
  Table.U16(0);  // fsType: installable
  // Sub- and superscripts at two thirds of the em, a fifth below and a
  // half above; the strikeout at a fifth of the em's height.
  Table.I16(I16Of(Em * 2 / 3));
  Table.I16(I16Of(Em * 2 / 3));
  Table.I16(0);
  Table.I16(I16Of(Em / 7));
  Table.I16(I16Of(Em * 2 / 3));
  Table.I16(I16Of(Em * 2 / 3));
  Table.I16(0);
  Table.I16(I16Of(Em * 48 / 100));
  Table.I16(I16Of(Em / 20));  // yStrikeoutSize
  Table.I16(I16Of(AFont.CapitalHeight * 4 / 10));
  Table.I16(0);  // sFamilyClass
  for (int Each = 0; Each < 10; ++Each) Table.U8(0);  // panose: any
  for (int Each = 0; Each < 4; ++Each) Table.U32(0);  // ulUnicodeRange
  Table.Tag("NONE");
  Table.U16(SelectionRegular);
  // The field has 16 bits, so a character past the BMP is given as 0xFFFF.
  Table.U16(Map.empty() ? 0 : static_cast<std::uint16_t>(std::min<char32_t>(Map.begin()->first, LastBmpCode)));
  Table.U16(Map.empty() ? 0 : static_cast<std::uint16_t>(std::min<char32_t>(Map.rbegin()->first, LastBmpCode)));
  // Typographic ascent and descent together span exactly one em: an em of 1000 with a Descender of
  // 200 gives 800 and -200. The taller Windows values below are kept apart from them.
  Table.I16(I16Of(Em - AFont.Descender));  // sTypoAscender
  Table.I16(I16Of(-AFont.Descender));
  Table.I16(0);  // sTypoLineGap
  Table.U16(U16Of(WinAscent(AFont)));
  Table.U16(U16Of(WinDescent(AFont)));
  Table.U32(1);  // ulCodePageRange1: Latin 1
  Table.U32(0);
  Table.I16(I16Of(AFont.XHeight));
  Table.I16(I16Of(AFont.CapitalHeight));
  Table.U16(0);   // usDefaultChar
  Table.U16(32);  // usBreakChar
  Table.U16(1);   // usMaxContext
  return Table.Take();
}

std::string NameTable(const TOpenTypeFont& AFont) {
  const std::string Full = AFont.FamilyName + " Regular";
  // By name ID, as the table is sorted.
  const std::pair<std::uint16_t, std::string> Names[] = {
      {1, AFont.FamilyName},
      {2, "Regular"},
      {3, "Quillmark: " + Full},
      {4, Full},
      {5, std::string(FontVersionText)},
      {6, AFont.PostScriptName},
      {10, AFont.Description},
  };
  constexpr std::size_t Count = std::size(Names);
  // The records come before all the text in the table, so the strings gather in a writer of their
  // own, and offsets count from its start.
  TByteWriter Strings;
  TByteWriter Table;
  Table.U16(0);
  Table.U16(static_cast<std::uint16_t>(Count));
  // Where the text begins: a 6-byte header and 12 bytes a record, so 90 for seven names.
  Table.U16(static_cast<std::uint16_t>(6 + 12 * Count));
  for (const auto& [Id, Text] : Names) {
    const std::size_t Offset = Strings.Size();
    // The limit below is even, so a shortened name still ends on a whole 16-bit unit.
    WriteU16Text(Strings, Text);
    // A name is at most what its 16-bit length holds.
    const std::size_t Length = std::min<std::size_t>(Strings.Size() - Offset, 0xFFFE);
    Table.U16(WindowsPlatform);
    Table.U16(UnicodeBmpEncoding);
    Table.U16(EnglishUs);
    Table.U16(Id);
    Table.U16(static_cast<std::uint16_t>(Length));
    Table.U16(static_cast<std::uint16_t>(std::min<std::size_t>(Offset, 0xFFFF)));
  }
  Table.Bytes(Strings.Text());
  return Table.Take();
}

std::string CmapTable(const TOpenTypeFont& AFont) {
  const std::map<char32_t, std::uint16_t> Map = CharacterMap(AFont);
  std::string Bmp;
  // Format4 has to stand first: it fills Bmp as it runs, and if the other test came first and
  // failed, the BMP subtable would be empty.
  const bool BmpHoldsAll = Format4(Map, Bmp) && (Map.empty() || Map.rbegin()->first < LastBmpCode);
  const std::string Full = BmpHoldsAll ? std::string() : Format12(Map);
  TByteWriter Table;
  Table.U16(0);
  Table.U16(BmpHoldsAll ? 1 : 2);
  // Subtables start after the 4-byte header and 8 bytes a record, at 12 or 20. Format 12 follows
  // straight after Bmp, and its record comes second because records are sorted by encoding.
  const std::size_t Start = 4 + 8 * (BmpHoldsAll ? 1 : 2);
  Table.U16(WindowsPlatform);
  Table.U16(UnicodeBmpEncoding);
  Table.U32(static_cast<std::uint32_t>(Start));
  if (!BmpHoldsAll) {
    Table.U16(WindowsPlatform);
    Table.U16(UnicodeFullEncoding);
    Table.U32(static_cast<std::uint32_t>(Start + Bmp.size()));
  }
  Table.Bytes(Bmp);
  Table.Bytes(Full);
  return Table.Take();
}

std::string PostTable(const TOpenTypeFont& AFont) {
  TByteWriter Table;
  Table.U32(0x00030000);
  Table.U32(0);  // italicAngle
  // A tenth of the em below the baseline and a twentieth thick: -100 and 50 for an em of 1000.
  Table.I16(I16Of(-AFont.UnitsPerEm / 10));  // underlinePosition
  Table.I16(I16Of(AFont.UnitsPerEm / 20));   // underlineThickness
  Table.U32(0);  // isFixedPitch
  for (int Each = 0; Each < 4; ++Each) Table.U32(0);
  return Table.Take();
}

}  // namespace ShxFont
