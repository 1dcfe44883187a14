#pragma once

// The layout of SHP source text, for its writer and its reader.
//
// A file is a list of records. Each starts with a header line "*number,bytes"
// or "*number,bytes,name" and goes on with the definition bytes as
// comma-separated values over any number of lines, ending with 0. A font's
// first record is its information record: "*0,4,name" then
// "above,below,modes,0" in a shape font, "*UNIFONT,6,name" then
// "above,below,modes,encoding,type,0" in a unifont. Lines end with CR LF;
// ";" starts a comment that runs to the end of the line.
//
// Read as people have it, a text may also start with a UTF-8 byte-order
// mark, end its lines with LF or with CR alone, and end early with the DOS
// end-of-file byte.

#include <cstddef>
#include <string_view>

#include "shape_font/shx/ShxLayout.h"

namespace ShxFont::ShpLayout {

inline constexpr char HeaderMark = '*';
inline constexpr char Separator = ',';
inline constexpr char CommentMark = ';';
inline constexpr std::string_view LineBreak = "\r\n";
inline constexpr char LineFeed = '\n';
inline constexpr char CarriageReturn = '\r';
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char DosEndOfFile = '\x1A';

// The number field of the information record's header line.
inline constexpr std::string_view ShapeFontNumber = "0";
inline constexpr std::string_view UniFontNumber = "UNIFONT";
inline constexpr std::string_view BigFontNumber = "BIGFONT";

// The largest source worth reading: six characters for each byte of the
// largest compiled file. The export writes a value in at most four
// characters and its comma, and its line breaks and header lines take less
// than one more a byte, so every font's text fits; a larger file cannot
// compile to a font and is refused before it is read.
inline constexpr std::size_t MaxFileSize = 6 * ShxLayout::MaxFileSize;

}  // namespace ShxFont::ShpLayout
