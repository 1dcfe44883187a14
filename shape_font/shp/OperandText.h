#pragma once

// Each kind of operand as SHP text: the text it is written as, the range of
// the numbers it may be written with, and the bytes such a number gives.
// The SHP text writer and the SHP reader both take them from here, so a
// value written is a value read back.
//
//   Unsigned  one byte as 0..255 in decimal
//   Signed    one byte as -128..127 in decimal (the raw values 128..255 are
//             also read, as the negative bytes they are)
//   Octant    one byte as "-0SC": "-" for the clockwise bit 7, then "0", the
//             start octant (bits 4-6) and the count (bits 0-2) as hex digits;
//             read as any number of magnitude 0..255 (127 with a sign)
//   Word      two bytes, high then low, as one hex value "0XXXX"; 0..65535

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "shape_font/model/ShapeCodes.h"

namespace ShxFont::OperandText {

inline constexpr char HexDigits[] = "0123456789ABCDEF";

// ---- Writing

// The decimal text of a byte value, padded to four characters so that it
// is copied in one go.
struct TByteText {
  char Text[4];
  std::uint8_t Length;
};

// The texts of all byte values: as signed and unsigned operands, and as
// vector codes "0XX,". Made when the program is compiled, so a text is one
// look into a constant table.
struct TByteTexts {
  TByteText Signed[256];
  TByteText Unsigned[256];
  TByteText Vector[256];
};

namespace Detail {

constexpr TByteText DecimalText(int AValue) {
  TByteText Text{{' ', ' ', ' ', ' '}, 0};
  char Digits[4] = {};
  int Count = 0;
  const bool Negative = AValue < 0;
  unsigned Magnitude = Negative ? static_cast<unsigned>(-AValue) : static_cast<unsigned>(AValue);
  do {
    Digits[Count++] = static_cast<char>('0' + Magnitude % 10);
    Magnitude /= 10;
  } while (Magnitude != 0);
  if (Negative) Text.Text[Text.Length++] = '-';
  while (Count > 0) Text.Text[Text.Length++] = Digits[--Count];
  return Text;
}

constexpr TByteTexts MakeByteTexts() {
  TByteTexts Texts{};
  for (int Byte = 0; Byte < 256; ++Byte) {
    Texts.Signed[Byte] = DecimalText(Byte < 128 ? Byte : Byte - 256);
    Texts.Unsigned[Byte] = DecimalText(Byte);
    Texts.Vector[Byte] = {{'0', HexDigits[Byte >> 4], HexDigits[Byte & 0xF], ','}, 4};
  }
  return Texts;
}

}  // namespace Detail

inline constexpr TByteTexts ByteTexts = Detail::MakeByteTexts();
static_assert(ByteTexts.Signed[0x80].Length == 4 && ByteTexts.Signed[0x80].Text[0] == '-');

inline char* PutText(char* P, const TByteText& AText) {
  std::memcpy(P, AText.Text, sizeof AText.Text);
  return P + AText.Length;
}

// AValue as ADigits upper-case hex digits.
inline char* PutHex(char* P, unsigned AValue, int ADigits) {
  for (int Shift = (ADigits - 1) * 4; Shift >= 0; Shift -= 4) *P++ = HexDigits[(AValue >> Shift) & 0xF];
  return P;
}

// An octant byte, "-0SC"; bit 3 is not written.
inline char* PutOctant(char* P, std::uint8_t B) {
  if (B & 0x80) *P++ = '-';
  *P++ = '0';
  *P++ = HexDigits[(B >> 4) & 0x7];
  *P++ = HexDigits[B & 0x7];
  return P;
}

// A 16-bit word from its high and low bytes, "0XXXX".
inline char* PutWord(char* P, std::uint8_t AHigh, std::uint8_t ALow) {
  *P++ = '0';
  return PutHex(P, static_cast<unsigned>(AHigh << 8 | ALow), 4);
}

// One byte of a kind that takes a byte (all but Word).
inline char* PutByte(char* P, TOperandKind AKind, std::uint8_t AByte) {
  switch (AKind) {
    case TOperandKind::Signed: return PutText(P, ByteTexts.Signed[AByte]);
    case TOperandKind::Octant: return PutOctant(P, AByte);
    default: return PutText(P, ByteTexts.Unsigned[AByte]);
  }
}

// ---- Reading

// The largest magnitude a number of that kind may be written with, without
// and with a minus sign.
struct TOperandRange {
  std::int64_t Positive;
  std::int64_t Negative;
};
inline constexpr TOperandRange OperandRanges[] = {
    {255, 0},         // Unsigned
    {255, 128},       // Signed
    {255, 127},       // Octant: the sign is the clockwise bit
    {UINT16_MAX, 0},  // Word
};
static_assert(static_cast<std::size_t>(TOperandKind::Word) + 1 == std::size(OperandRanges));

constexpr const TOperandRange& OperandRange(TOperandKind AKind) {
  return OperandRanges[static_cast<std::size_t>(AKind)];
}

// Whether a magnitude given without a sign stands for a negative byte: a
// signed byte written as its raw value 128..255.
constexpr bool IsRawNegative(TOperandKind AKind, bool ANegative, std::int64_t AMagnitude) {
  return AKind == TOperandKind::Signed && !ANegative && AMagnitude > 127;
}

// Whether a number of that kind (its sign and magnitude) is within its range.
constexpr bool InRange(TOperandKind AKind, bool ANegative, std::int64_t AMagnitude) {
  const TOperandRange& Range = OperandRange(AKind);
  return AMagnitude <= (ANegative ? Range.Negative : Range.Positive);
}

// The bytes of a number of that kind within its range in AOut; their count.
inline std::size_t PutBytes(TOperandKind AKind, bool ANegative, std::int64_t AMagnitude, std::uint8_t (&AOut)[2]) {
  const auto Magnitude = static_cast<unsigned>(AMagnitude);
  if (AKind == TOperandKind::Word) {
    AOut[0] = static_cast<std::uint8_t>(Magnitude >> 8);
    AOut[1] = static_cast<std::uint8_t>(Magnitude);
    return 2;
  }
  // A negative signed byte in two's complement, a negative octant byte with its clockwise bit.
  const unsigned Negative = AKind == TOperandKind::Octant ? 0x80 | Magnitude : 0u - Magnitude;
  AOut[0] = static_cast<std::uint8_t>(ANegative ? Negative : Magnitude);
  return 1;
}

// The bytes of a number of that kind in AOut; their count, 0 when the
// number is out of range.
inline std::size_t ToBytes(TOperandKind AKind, bool ANegative, std::int64_t AMagnitude, std::uint8_t (&AOut)[2]) {
  return InRange(AKind, ANegative, AMagnitude) ? PutBytes(AKind, ANegative, AMagnitude, AOut) : 0;
}

}  // namespace ShxFont::OperandText
