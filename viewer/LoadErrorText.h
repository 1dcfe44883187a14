#pragma once

// What the window says when a font cannot be loaded: the message it has
// always shown for each fault, and beneath it the file and the plain reason.

#include <string>

#include "shape_font/format/FontFormat.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shx/ShxReadError.h"

namespace UfrmMain {

// "Error Font Kind [3]!" for a file without a signature (also one that
// cannot be read), "BigFont is not support!", "Error Reading Shapes [%d]!"
// with the records read in full, "Error Shape 0 Corrupt [%d, %d]!" with the
// information record's length and the least it may have.
std::string LoadErrorMessage(const ShxFont::TShxReadError& AError);

// The error to show for it: that message, with "FILE: reason" as its details.
Platform::Exception LoadError(const ShxFont::TShxReadError& AError, const std::string& AFileName);

// Loads the font file AFileName into AFont, a font of any format the list
// of formats reads (another format's built as SHX with the converter's
// defaults), and returns the format it was read as; a file it refuses
// raises that error. The name is a copy, since it may be AFont's own,
// which loading replaces.
const ShxFont::TFontFormat& LoadFontFile(ShxFont::TShxFont& AFont, std::string AFileName);

}  // namespace UfrmMain
