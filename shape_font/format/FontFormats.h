#pragma once

// The list of font formats: every format the library reads or writes, in
// the order their contents are tried. A format built as a library of its
// own (TrueType, through FreeType) adds itself with RegisterFontFormat
// from that library.

#include <span>
#include <string>
#include <string_view>

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

// Every format, the built-in ones first, then those registered. Their
// contents are tried in this order, the fallback (SHP text) last.
std::span<const TFontFormat* const> FontFormats();

// Adds AFormat to the list (once; a second call with it does nothing). To
// be called before the list is used from more than one thread.
void RegisterFontFormat(const TFontFormat& AFormat);

// The format of that name (as --to names it, in any case), or null.
const TFontFormat* FontFormatNamed(std::string_view AName);

// The format whose extensions hold AExtension (without the dot, any case),
// or null.
const TFontFormat* FontFormatOfExtension(std::string_view AExtension);

// The lower-case extension of a file name ("shx" for "a/b.SHX"), empty when
// it has none.
std::string ExtensionOfFileName(std::string_view AFileName);

// The format of an input: the first whose content check takes ABytes, else
// the one its name's extension names, else the fallback (SHP text).
const TFontFormat& DetectFontFormat(std::span<const std::uint8_t> ABytes, std::string_view AFileName);

// The names of the formats that can be written (or read), as a message
// lists them: "shx, shp, lff or svg".
std::string FontFormatNames(bool AWritable);

}  // namespace ShxFont
