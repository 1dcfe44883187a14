#pragma once

// The groups of a DXF file, ASCII or binary, taken one by one in a single
// pass over the bytes: a group code and its value, typed by the code's
// range. ASCII DXF is pairs of lines (the code, blanks around it allowed,
// then the value; LF or CR LF); binary DXF starts with its 22-byte sentinel
// and holds each code as a 2-byte little-endian integer (a byte in R12
// files, 255 and then 2 bytes for codes past 254) followed by the value in
// its type's layout. String values are views into the bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "shape_font/format/Diagnostics.h"

namespace Drawing {

enum class TGroupKind : std::uint8_t {
  String,   // NUL-terminated in binary
  Real,     // 8-byte IEEE double
  Int16,
  Int32,
  Int64,
  Boolean,  // 1 byte in binary
  Binary,   // a chunk: a length byte and the bytes in binary, hex text in ASCII
  Unknown,  // a code of no range DXF gives a type
};

// The type of a group code's value.
TGroupKind KindOfCode(int ACode);

// The 22 bytes binary DXF starts with.
inline constexpr std::string_view BinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

struct TGroup {
  int Code = 0;
  TGroupKind Kind = TGroupKind::String;
  // String and Binary values (in ASCII also those of Unknown codes).
  std::string_view Text;
  double Real = 0;
  // Int16, Int32, Int64 and Boolean values.
  std::int64_t Integer = 0;
  // The line of the group code (ASCII) or the offset of the group (binary).
  std::size_t Place = 0;
};

class TDxfGroupReader {
public:
  // Reads ABytes, telling binary DXF by its sentinel; faults go to
  // ADiagnostics at their line (offset).
  TDxfGroupReader(std::span<const std::uint8_t> ABytes, ShxFont::TDiagnostics& ADiagnostics);

  bool Binary() const { return FBinary; }
  // The next group; false at the end of the bytes, or where a fault leaves
  // no way on (Failed() then tells). A value that does not read as its
  // type in ASCII is an error and its group is passed over.
  bool Next(TGroup& AGroup);
  bool Failed() const { return FFailed; }
  // Whether no bytes are left.
  bool AtEnd() const { return FPos >= FText.size(); }
  // The bytes not yet read, for counts that must fit in them.
  std::size_t BytesLeft() const { return FText.size() - FPos; }
  // The least bytes one group of a number takes, for the same.
  std::size_t MinNumberGroupBytes() const { return FBinary && FShortCodes ? 3 : 4; }

private:
  bool NextAscii(TGroup& AGroup);
  bool NextBinary(TGroup& AGroup);
  bool NextLine(std::string_view& ALine);
  bool ReadAsciiValue(TGroup& AGroup, std::string_view AValue);
  bool Fail(std::size_t APlace, std::string AMessage);

  std::string_view FText;
  ShxFont::TDiagnostics& FDiagnostics;
  std::size_t FPos = 0;
  std::size_t FLine = 0;
  bool FBinary = false;
  // R12's binary form: codes of one byte.
  bool FShortCodes = false;
  bool FFailed = false;
};

}  // namespace Drawing
