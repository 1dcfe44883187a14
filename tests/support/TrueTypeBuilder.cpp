/*
 * Turns a plan into the bytes of a TrueType font. Each table is built on its own in a map keyed by
 * tag, then the directory and the tables are written out in the map's order. The position of a
 * glyph in the Glyphs list is its glyph index, and glyf, loca, hmtx and cmap all rely on it, so
 * that list must not change once the tables are begun. Offsets are computed ahead of the data they
 * point to, so the sizes and the padding must agree with what is written later.
 */
#include "tests/support/TrueTypeBuilder.h"

#include <algorithm>
#include <map>

namespace TestSupport {

namespace {

using TBytes = std::vector<std::uint8_t>;

// High byte first, as TrueType wants. Negative values come out in two's complement: -200 is stored
// as FF 38.
void U16(TBytes& AOut, int AValue) {
  AOut.push_back(static_cast<std::uint8_t>((AValue >> 8) & 0xFF));
  AOut.push_back(static_cast<std::uint8_t>(AValue & 0xFF));
}
void U32(TBytes& AOut, std::uint32_t AValue) {
  U16(AOut, static_cast<int>(AValue >> 16));
  U16(AOut, static_cast<int>(AValue & 0xFFFF));
}
void Zeros(TBytes& AOut, std::size_t ACount) { AOut.insert(AOut.end(), ACount, 0); }

// Raw data wins over contours and is only padded. A glyph with neither gives no bytes at all,
// which is how TrueType stores a glyph without an outline.
TBytes GlyphData(const TTrueTypeGlyph& AGlyph) {
  TBytes Out = AGlyph.RawData;
  if (!Out.empty()) {
    while (Out.size() % 4 != 0) Out.push_back(0);
    return Out;
  }
  if (AGlyph.Contours.empty()) return Out;
  int MinX = 32767, MinY = 32767, MaxX = -32768, MaxY = -32768;
  for (const auto& Contour : AGlyph.Contours)
    for (const TTrueTypePoint& Point : Contour) {
      MinX = std::min(MinX, Point.X);
      MinY = std::min(MinY, Point.Y);
      MaxX = std::max(MaxX, Point.X);
      MaxY = std::max(MaxY, Point.Y);
    }
  U16(Out, static_cast<int>(AGlyph.Contours.size()));
  U16(Out, MinX);
  U16(Out, MinY);
  U16(Out, MaxX);
  U16(Out, MaxY);
  // Contours are stored by the index of their last point, hence the start at -1: contours of 4 and
  // 3 points give 3 and 6.
  int End = -1;
  for (const auto& Contour : AGlyph.Contours) {
    End += static_cast<int>(Contour.size());
    U16(Out, End);
  }
  U16(Out, 0);  // no instructions
  // Flags: on-curve or not, both coordinates as signed 16-bit deltas.
  for (const auto& Contour : AGlyph.Contours)
    for (const TTrueTypePoint& Point : Contour) Out.push_back(Point.OnCurve ? 1 : 0);
  // The deltas run on from one contour to the next, so Last is reset only between the X and the Y
  // pass. X values 10, 50, 30 are stored as 10, 40, -20.
  int Last = 0;
  for (const auto& Contour : AGlyph.Contours)
    for (const TTrueTypePoint& Point : Contour) {
      U16(Out, Point.X - Last);
      Last = Point.X;
    }
  Last = 0;
  for (const auto& Contour : AGlyph.Contours)
    for (const TTrueTypePoint& Point : Contour) {
      U16(Out, Point.Y - Last);
      Last = Point.Y;
    }
  while (Out.size() % 4 != 0) Out.push_back(0);
  return Out;
}

}  // namespace

std::vector<std::uint8_t> TrueTypeFontBytes(const TTrueTypeFontPlan& APlan) {
  // Glyph 0 comes first, so the plan's first glyph has index 1. It has no outline and is half an
  // em wide.
  std::vector<TTrueTypeGlyph> Glyphs{TTrueTypeGlyph{0, APlan.UnitsPerEm / 2, {}}};
  Glyphs.insert(Glyphs.end(), APlan.Glyphs.begin(), APlan.Glyphs.end());
  const int Count = static_cast<int>(Glyphs.size());
  std::map<std::string, TBytes> Tables;

  TBytes Glyf, Loca;
  for (const TTrueTypeGlyph& Glyph : Glyphs) {
    U32(Loca, static_cast<std::uint32_t>(Glyf.size()));
    const TBytes Data = GlyphData(Glyph);
    Glyf.insert(Glyf.end(), Data.begin(), Data.end());
  }
  // One offset more than there are glyphs: a glyph's length is the next offset less its own, and
  // an empty glyph has two equal ones.
  U32(Loca, static_cast<std::uint32_t>(Glyf.size()));
  Tables["glyf"] = Glyf;
  Tables["loca"] = Loca;

  // References into a std::map stay valid while other tables are added.
  TBytes& Head = Tables["head"];
  U32(Head, 0x00010000);
  U32(Head, 0x00010000);
  U32(Head, 0);
  U32(Head, 0x5F0F3CF5);
  U16(Head, 0);
  U16(Head, APlan.UnitsPerEm);
  Zeros(Head, 16);
  // The font's bounding box is taken from the plan's measures, not from the outlines.
  U16(Head, -APlan.UnitsPerEm);
  U16(Head, APlan.Descender);
  U16(Head, 2 * APlan.UnitsPerEm);
  U16(Head, APlan.Ascender);
  U16(Head, 0);
  U16(Head, 8);
  U16(Head, 2);
  U16(Head, 1);  // long loca offsets
  U16(Head, 0);

  TBytes& Hhea = Tables["hhea"];
  U32(Hhea, 0x00010000);
  U16(Hhea, APlan.Ascender);
  U16(Hhea, APlan.Descender);
  U16(Hhea, 0);
  U16(Hhea, 2 * APlan.UnitsPerEm);
  Zeros(Hhea, 6);
  U16(Hhea, 1);
  Zeros(Hhea, 4 + 8 + 2);
  // Every glyph has its own pair of advance and bearing in hmtx.
  U16(Hhea, Count);

  TBytes& Hmtx = Tables["hmtx"];
  // The left side bearing is the glyph's left edge, as FreeType places
  // the outline by it.
  for (const TTrueTypeGlyph& Glyph : Glyphs) {
    int Left = 0;
    // The first point sets the edge outright; a minimum starting from 0 would turn a left edge of
    // 50 into 0.
    bool First = true;
    for (const auto& Contour : Glyph.Contours)
      for (const TTrueTypePoint& Point : Contour) {
        Left = First ? Point.X : std::min(Left, Point.X);
        First = false;
      }
    U16(Hmtx, Glyph.Advance);
    U16(Hmtx, Left);
  }

  TBytes& Maxp = Tables["maxp"];
  U32(Maxp, 0x00010000);
  U16(Maxp, Count);
  U16(Maxp, 20000);  // points
  U16(Maxp, 4000);   // contours
  Zeros(Maxp, 4);
  U16(Maxp, 2);
  Zeros(Maxp, 16);

  // A format 4 cmap: a segment for each glyph (its range of characters
  // through the glyph array, a single one through its delta), and the
  // closing one.
  TBytes& Cmap = Tables["cmap"];
  // Glyph 0 has no segment but the closing one is added, so the two counts match.
  const int Segments = Count;  // the glyphs after .notdef and 0xFFFF
  const auto LastOf = [&](int AEach) {
    return static_cast<int>(std::max(Glyphs[AEach].CodePoint, Glyphs[AEach].LastCodePoint));
  };
  std::vector<int> GlyphArray;
  std::vector<int> RangeOffsets;
  // With three segments, a first one that covers a range gets offset 2 * 3 = 6: its own word and
  // the two after it are skipped to reach the glyph array. If it put 3 entries there, a range in
  // the second segment gets 2 * (2 + 3) = 10.
  for (int Each = 1; Each < Count; ++Each) {
    if (LastOf(Each) == static_cast<int>(Glyphs[Each].CodePoint)) {
      RangeOffsets.push_back(0);
      continue;
    }
    // In bytes from the segment's own range offset to its first entry.
    RangeOffsets.push_back(2 * (Segments - (Each - 1) + static_cast<int>(GlyphArray.size())));
    GlyphArray.insert(GlyphArray.end(), LastOf(Each) - static_cast<int>(Glyphs[Each].CodePoint) + 1, Each);
  }
  TBytes Sub;
  U16(Sub, 4);
  // 16 bytes of fixed fields, four words for each segment, then the glyph array.
  U16(Sub, 16 + 8 * Segments + 2 * static_cast<int>(GlyphArray.size()));
  U16(Sub, 0);
  U16(Sub, 2 * Segments);
  // Search becomes the largest power of two within the segment count: 5 segments give 4 and a
  // Selector of 2, so the fields written are 8, 2 and 2.
  int Search = 1, Selector = 0;
  while (Search * 2 <= Segments) {
    Search *= 2;
    ++Selector;
  }
  U16(Sub, 2 * Search);
  U16(Sub, Selector);
  U16(Sub, 2 * Segments - 2 * Search);
  for (int Each = 1; Each < Count; ++Each) U16(Sub, LastOf(Each));
  U16(Sub, 0xFFFF);
  U16(Sub, 0);
  for (int Each = 1; Each < Count; ++Each) U16(Sub, static_cast<int>(Glyphs[Each].CodePoint));
  U16(Sub, 0xFFFF);
  // The delta is added to the character modulo 65536: for A (65) as glyph 1 it is 65472, and 65 +
  // 65472 wraps round to 1. Segments that use the glyph array need 0 here, as their entries are
  // already glyph indices.
  for (int Each = 1; Each < Count; ++Each)
    U16(Sub, RangeOffsets[Each - 1] != 0 ? 0 : (Each - static_cast<int>(Glyphs[Each].CodePoint)) & 0xFFFF);
  // The closing segment maps 0xFFFF to glyph 0, since 0xFFFF + 1 wraps round.
  U16(Sub, 1);
  for (const int Offset : RangeOffsets) U16(Sub, Offset);
  U16(Sub, 0);
  for (const int Glyph : GlyphArray) U16(Sub, Glyph);
  U16(Cmap, 0);
  U16(Cmap, 1);
  U16(Cmap, 3);
  U16(Cmap, 1);
  U32(Cmap, 12);
  Cmap.insert(Cmap.end(), Sub.begin(), Sub.end());

  TBytes& Name = Tables["name"];
  U16(Name, 0);
  U16(Name, 1);
  U16(Name, 6 + 12);
  U16(Name, 3);
  U16(Name, 1);
  U16(Name, 0x409);
  U16(Name, 1);
  U16(Name, static_cast<int>(2 * APlan.Family.size()));
  U16(Name, 0);
  // Each byte becomes one 16-bit unit; the cast keeps bytes from 0x80 up from being sign-extended.
  for (const char Char : APlan.Family) U16(Name, static_cast<unsigned char>(Char));

  TBytes& Post = Tables["post"];
  U32(Post, 0x00030000);
  Zeros(Post, 28);

  if (APlan.CapHeight) {
    TBytes& Os2 = Tables["OS/2"];
    U16(Os2, 2);
    // Brings the capital height to offset 88, its place in this table.
    Zeros(Os2, 86);
    U16(Os2, *APlan.CapHeight);
    Zeros(Os2, 6);
  }

  TBytes Out;
  const int TableCount = static_cast<int>(Tables.size());
  int TableSearch = 1, TableSelector = 0;
  while (TableSearch * 2 <= TableCount) {
    TableSearch *= 2;
    ++TableSelector;
  }
  U32(Out, 0x00010000);
  U16(Out, TableCount);
  U16(Out, 16 * TableSearch);
  U16(Out, TableSelector);
  U16(Out, 16 * TableCount - 16 * TableSearch);
  // The data starts right behind the directory: with ten tables at 12 + 160 = 172.
  std::uint32_t Offset = static_cast<std::uint32_t>(12 + 16 * TableCount);
  for (const auto& [Tag, Data] : Tables) {  // std::map sorts the tags as the directory wants
    for (const char Char : Tag) Out.push_back(static_cast<std::uint8_t>(Char));
    U32(Out, 0);
    U32(Out, Offset);
    U32(Out, static_cast<std::uint32_t>(Data.size()));
    // Rounded up to four bytes, just as the tables are padded below; the size in the directory
    // stays the unpadded one.
    Offset += static_cast<std::uint32_t>((Data.size() + 3) / 4 * 4);
  }
  for (const auto& [Tag, Data] : Tables) {
    Out.insert(Out.end(), Data.begin(), Data.end());
    while (Out.size() % 4 != 0) Out.push_back(0);
  }
  return Out;
}

}  // namespace TestSupport
