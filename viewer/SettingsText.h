#pragma once

#include <string>
#include <string_view>

namespace UfrmMain {

// The settings file is UTF-8 text, but the fonts folder and the font file's
// name are bytes as the system gave them, and need not be UTF-8. A value
// that is plain text (well-formed UTF-8, no control characters, no blank at
// either end, not starting with the escape's mark) is stored as it is. Any
// other value is stored as the mark "bytes:" followed by the bytes, where
// "%", blanks, control characters and each byte that is not part of a UTF-8
// character are written as "%" and two upper-case hex digits:
//   caf\xE9.shx            ->  bytes:caf%E9.shx
//   /home/me/My Fonts\xFF/ ->  bytes:/home/me/My%20Fonts%FF/
// Reading undoes exactly what writing does: a stored text is decoded only
// when it is the escape writing makes for some bytes, and every other text
// (all that earlier versions wrote, "bytes:" with stray "%" signs included)
// reads as stored.
std::string EncodeSettingsText(std::string_view ABytes);
std::string DecodeSettingsText(std::string_view AText);

}  // namespace UfrmMain
