#pragma once

// Reading a font file of any format the list of formats reads as an SHX
// font, for a program that shows SHX fonts (the window): an SHX file is
// read as it is, any other font is read by its format's reader and built
// with the defaults the converter uses.

#include <string>

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

// Reads AFileName into AFont (its FontFileName the file's name) and returns
// the format it was read as. An SHX file's faults raise TShxReadError (see
// shx/ShxReadError.h), as ReadShxFile does, and so do a file no format
// knows and one that cannot be read; a file of another format with errors
// raises Platform::Exception, its message the first of them and its
// details all of them. Warnings go to ADiagnostics. AFont is left as it
// was on every failure.
const TFontFormat& ReadFontFile(TShxFont& AFont, const std::string& AFileName, TDiagnostics& ADiagnostics);

}  // namespace ShxFont
