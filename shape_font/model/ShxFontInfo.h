#pragma once

// The header values of a font, and the one list of the values an
// information record holds: the reader takes them from the record in this
// order, the SHP writer writes its second header line from it, and the
// window and the command-line tool show one line each.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shape_font/model/ShxFontKind.h"

namespace ShxFont {

struct TShxFontInfo {
  std::string FontName;
  TShxFontKind FontKind = fkUnknown;
  bool IsFont = false;  // the file's first record was the information record
  std::uint8_t Above = 10;
  std::uint8_t Below = 3;
  std::uint8_t Modes = 0;
  std::uint8_t UniEncoding = 2;  // unifonts only
  std::uint8_t UniType = 0;      // unifonts only
  // The signature a shape file or shape font was read with; what a writer
  // that keeps the file as it was writes it with.
  TShapesVersion ShapesVersion = sv11;
  // The information record holds no name: FontName is then the name of the
  // file it was read from, without its extension, and the SHX writer writes
  // the record without a name again.
  bool InfoRecordUnnamed = false;

  bool IsUniFont() const { return FontKind == fkUniFont; }
};

// One value of the information record.
struct TFontInfoField {
  std::string_view Key;  // its name in the command-line tool's output
  std::uint8_t TShxFontInfo::*Value;
};

inline constexpr std::array<TFontInfoField, 5> AllFontInfoFields = {{
    {"above", &TShxFontInfo::Above},
    {"below", &TShxFontInfo::Below},
    {"modes", &TShxFontInfo::Modes},
    {"encoding", &TShxFontInfo::UniEncoding},
    {"type", &TShxFontInfo::UniType},
}};

// The values an information record holds, in the record's order: Above,
// Below and Modes in a shape font, and Encoding and Type after them in a
// unifont. Their count is also the shortest definition such a record may have.
constexpr std::span<const TFontInfoField> FontInfoFields(bool AIsUniFont) {
  return std::span<const TFontInfoField>(AllFontInfoFields).first(AIsUniFont ? 5 : 3);
}

}  // namespace ShxFont
