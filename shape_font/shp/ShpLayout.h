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

#include <string_view>

namespace ShxFont::ShpLayout {

inline constexpr char HeaderMark = '*';
inline constexpr char Separator = ',';
inline constexpr char CommentMark = ';';
inline constexpr std::string_view LineBreak = "\r\n";

// The number field of the information record's header line.
inline constexpr std::string_view ShapeFontNumber = "0";
inline constexpr std::string_view UniFontNumber = "UNIFONT";
inline constexpr std::string_view BigFontNumber = "BIGFONT";

}  // namespace ShxFont::ShpLayout
