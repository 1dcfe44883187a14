#pragma once

#include <string_view>

namespace ShxFont {
class TShxFont;
}

namespace UfrmMain {

// Finds a shape of AFont by what the user typed into the glyph table's
// search box, which may be read as
//   a decimal number          65
//   a hex number              0x41, U+0041 (letter case ignored)
//   the character itself      A  (in a unifont its code point, in other
//                                 fonts its byte in the ANSI code page, as text is set)
//   part of a name            capital a  (letter case ignored)
// in that order: the first reading that some shape of the font matches is
// the one taken, so "7" is shape 7 where the font has one and the
// character "7" where it has not. Blanks around the text are ignored, except
// that a lone blank is the space character. Returns the index of the first
// matching shape at AFrom or after it, going on from the start past the
// end, or -1 when no shape matches.
int FindShape(const ShxFont::TShxFont& AFont, std::string_view AQuery, int AFrom);

}  // namespace UfrmMain
