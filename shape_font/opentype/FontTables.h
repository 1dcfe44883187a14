#pragma once

// The tables every sfnt font of this writer has, whatever its outlines:
// head, hhea, hmtx, maxp, OS/2 (version 4), name, cmap (subtable 4, and 12
// where a character lies past the BMP or 4 cannot hold them all) and post
// (version 3, no glyph names).

#include <cstddef>
#include <string>

#include "shape_font/opentype/OpenTypeFont.h"

namespace ShxFont {

// AFont's head; ALongLoca for a glyf font whose loca holds 32-bit offsets.
std::string HeadTable(const TOpenTypeFont& AFont, bool ALongLoca);
std::string HheaTable(const TOpenTypeFont& AFont);
std::string HmtxTable(const TOpenTypeFont& AFont);
// maxp of a CFF font (version 0.5), and of a glyf one (1.0) with the most
// points and contours a glyph has.
std::string CffMaxpTable(const TOpenTypeFont& AFont);
std::string TrueTypeMaxpTable(const TOpenTypeFont& AFont, std::size_t AMaxPoints, std::size_t AMaxContours);
std::string Os2Table(const TOpenTypeFont& AFont);
std::string NameTable(const TOpenTypeFont& AFont);
std::string CmapTable(const TOpenTypeFont& AFont);
std::string PostTable(const TOpenTypeFont& AFont);

// The version string the name table and CFF give.
inline constexpr std::string_view FontVersionText = "Version 1.000";

}  // namespace ShxFont
