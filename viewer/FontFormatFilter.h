#pragma once

// The file dialogs' filters for fonts, made from the list of formats, so
// that a dialog offers every format the library writes (or reads) and no
// other: "SHX font (*.shx)|*.shx|SHP source (*.shp)|*.shp|...".

#include <string>

#include "shape_font/format/FontFormat.h"

namespace UfrmMain {

// The filter of the formats that are written (AWritable) or read, one pair
// of description and mask each, in the list's order.
std::string FontFormatFilter(bool AWritable);

// The format a chosen file name's extension names among those written or
// read, or null.
const ShxFont::TFontFormat* FontFormatOfFile(const std::string& AFileName, bool AWritable);

// The format to save AFileName in: the one its extension names, SHX where it
// names none the list knows; a format that is only read (".jhf", ".ttf")
// raises Platform::Exception naming the file, rather than other bytes being
// written under its name.
const ShxFont::TFontFormat& FontFormatToSave(const std::string& AFileName);

}  // namespace UfrmMain
