#pragma once

// The text of a DXF file as UTF-8: up to AutoCAD 2004 (AC1018) text is in
// the code page the header's $DWGCODEPAGE names ("ANSI_1251"), from 2007
// (AC1021) on it is UTF-8; in either, "\U+XXXX" stands for the character
// of that code point.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/AnsiCodePage.h"

namespace Drawing {

// The Windows code page a $DWGCODEPAGE value names ("ANSI_1252", "ANSI_932",
// "DOS866", letters in any case); none for a name of no code page known.
std::optional<int> CodePageOfName(std::string_view AName);

// AText with every "\U+XXXX" (four hex digits) replaced by its character;
// one that names no character (U+0000, a surrogate) stays as it is. In
// MTEXT (AMText) a "\\" is an escaped backslash and starts no escape.
std::string ReplaceUnicodeEscapes(std::string_view AText, bool AMText);

class TDxfTextDecoder {
public:
  // $ACADVER: "AC1021" and later hold UTF-8.
  void SetVersion(std::string_view AVersion);
  // Returns false, keeping the code page it had, for a name of no code page
  // known.
  bool SetCodePage(std::string_view AName);

  // ABytes as UTF-8, the escapes replaced. Bytes that are no UTF-8 in a
  // UTF-8 file each become U+FFFD.
  std::string Decode(std::string_view ABytes, bool AMText = false);

private:
  bool FUtf8 = false;
  int FCodePage = 1252;
  // Made when the first text that needs it comes.
  std::unique_ptr<Platform::TAnsiCodePage> FTable;
};

}  // namespace Drawing
