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

}  // namespace QuillmarkShx
