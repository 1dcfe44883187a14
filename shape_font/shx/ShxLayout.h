#pragma once

// The layout of a compiled SHX file, for its reader and its writer. All
// multi-byte numbers are unsigned little-endian.
//
// Shape file or shape font: the signature line ("AutoCAD-86 shapes 1.0" or
// "1.1", CR, LF, 0x1A: 24 bytes), then the lowest shape number, the highest
// and the record count N (16 bits each, the count at offset 28), the index
// of N entries (number, block length), and the N blocks in index order.
//
// Unifont: the signature line ("AutoCAD-86 unifont 1.0", CR, LF, 0x1A: 25
// bytes), the record count as 32 bits, then the information block's length
// and block, then each record as number, block length and block. A reader
// that takes the low half of the count as N reads the high half (0 below
// 65,536 records) as the number of the first record: the information record
// is record 0 there, as in a shape font.
//
// A block is the shape's name, one zero byte, and its definition bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shape_font/model/ShxFontKind.h"

namespace ShxFont::ShxLayout {

struct TSignature {
  std::string_view Text;
  TShxFontKind Kind;
};

// In the order they are looked for in a header.
inline constexpr TSignature Signatures[] = {
    {"AutoCAD-86 shapes 1.0", fkShpFont},
    {"AutoCAD-86 shapes 1.1", fkShpFont},
    {"AutoCAD-86 unifont 1.0", fkUniFont},
    {"AutoCAD-86 bigfont 1.0", fkBigFont},
};
inline constexpr std::string_view ShapesSignature10 = Signatures[0].Text;
inline constexpr std::string_view ShapesSignature11 = Signatures[1].Text;
inline constexpr std::string_view UniFontSignature = Signatures[2].Text;
// The signature a font of that kind is written with.
constexpr std::string_view SignatureOf(TShxFontKind AKind, TShapesVersion AVersion) {
  if (AKind == fkUniFont) return UniFontSignature;
  return AVersion == sv10 ? ShapesSignature10 : ShapesSignature11;
}
// What ends the signature line.
inline constexpr std::string_view SignatureEnd = "\r\n\x1A";

// The reader looks for a signature in the text before the first zero byte
// of the first 32 bytes.
inline constexpr std::size_t HeaderReadSize = 32;
// A shape file: the lowest and the highest record number, then the count.
inline constexpr std::size_t ShpFirstNumberOffset = 24;
inline constexpr std::size_t ShpLastNumberOffset = 26;
inline constexpr std::size_t ShpCountOffset = 28;
inline constexpr std::size_t ShpIndexOffset = ShpCountOffset + 2;
// A unifont: the 32-bit record count, whose high half a reader takes as the
// number of the information record.
inline constexpr std::size_t UniCountOffset = 25;
inline constexpr std::size_t UniCountSize = 4;
inline constexpr std::size_t UniRecordsOffset = UniCountOffset + 2;
inline constexpr std::size_t IndexEntrySize = 4;  // number, block length

// The signature lines end where the numbers begin.
static_assert(ShapesSignature10.size() + SignatureEnd.size() == ShpFirstNumberOffset);
static_assert(ShapesSignature11.size() + SignatureEnd.size() == ShpFirstNumberOffset);
static_assert(UniFontSignature.size() + SignatureEnd.size() == UniCountOffset);
// What a shape file ends with, after its last block.
inline constexpr std::string_view ShpFileEnd = "EOF";

inline constexpr std::size_t MaxRecords = UINT16_MAX;
inline constexpr std::size_t MaxBlockSize = UINT16_MAX;
// The largest file the layouts can describe: 65,535 records, each an entry
// and a block of 65,535 bytes, in a shape file (whose fixed part is the
// larger one). Larger files are refused before they are read.
inline constexpr std::size_t MaxFileSize =
    ShpIndexOffset + MaxRecords * (IndexEntrySize + MaxBlockSize) + ShpFileEnd.size();

}  // namespace ShxFont::ShxLayout
