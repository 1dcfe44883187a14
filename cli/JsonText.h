#pragma once

// The pieces of JSON text the drawing commands write by hand into one
// buffer: numbers, always finite, and strings of any bytes, escaped so the
// text is well-formed JSON in UTF-8.

#include <string_view>

#include "shape_font/shp/TextBuffer.h"

namespace QuillmarkShx {

// AValue in its shortest form that reads back as the same number; "-0"
// is written as 0, and a value that is not finite (which no drawing holds)
// as 0 too, so the text always parses.
void AppendJsonNumber(ShxFont::TTextBuffer& AOut, double AValue);

// AText in quotes: the quote, the backslash and control characters escaped,
// and a byte that is not part of a UTF-8 character written as U+FFFD.
void AppendJsonString(ShxFont::TTextBuffer& AOut, std::string_view AText);

// The JSON of a command that reports on each of its files, written to
// standard output: AObjects, the objects of the files that were read joined
// by ",\n  ", as one object for one file, or as an array for several (even
// when some failed, an empty array when all did). ANone: no object.
void WriteJsonReports(std::string_view AObjects, bool ASeveral, bool ANone);

}  // namespace QuillmarkShx
