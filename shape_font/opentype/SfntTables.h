#pragma once

// The layout every sfnt font shares (TrueType with glyf outlines, OpenType
// with CFF ones): big-endian numbers, tables named by four-letter tags,
// each padded to four bytes and summed as 32-bit words, and the table
// directory in front of them, sorted by tag, with the search values a
// binary search of it takes. The writers of the glyph tables and of the
// other tables append to a TByteWriter; SfntBytes lays the tables out and
// sets head's checkSumAdjustment, so that the whole file sums to the magic
// number the format fixes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ShxFont {

// A byte string written big-endian, as every sfnt number is.
class TByteWriter {
public:
  void U8(std::uint8_t AValue) { FBytes.push_back(static_cast<char>(AValue)); }
  void U16(std::uint16_t AValue) {
    U8(static_cast<std::uint8_t>(AValue >> 8));
    U8(static_cast<std::uint8_t>(AValue));
  }
  void I16(std::int16_t AValue) { U16(static_cast<std::uint16_t>(AValue)); }
  void U32(std::uint32_t AValue) {
    U16(static_cast<std::uint16_t>(AValue >> 16));
    U16(static_cast<std::uint16_t>(AValue));
  }
  void I32(std::int32_t AValue) { U32(static_cast<std::uint32_t>(AValue)); }
  // A four-letter tag ("glyf").
  void Tag(std::string_view ATag);
  void Bytes(std::string_view ABytes) { FBytes.append(ABytes); }
  // Zero bytes up to a multiple of AUnit.
  void Pad(std::size_t AUnit);
  // Overwrites the 16-bit or 32-bit number at AOffset (written before).
  void PatchU16(std::size_t AOffset, std::uint16_t AValue);
  void PatchU32(std::size_t AOffset, std::uint32_t AValue);

  std::size_t Size() const { return FBytes.size(); }
  const std::string& Text() const { return FBytes; }
  std::string Take() { return std::move(FBytes); }

private:
  std::string FBytes;
};

struct TSfntTable {
  std::string Tag;    // four letters
  std::string Bytes;  // unpadded
};

// The sfnt versions: TrueType outlines, and CFF ones ("OTTO").
inline constexpr std::uint32_t TrueTypeSfntVersion = 0x00010000;
inline constexpr std::uint32_t CffSfntVersion = 0x4F54544F;

// Where head keeps checkSumAdjustment, and what the file's sum comes to.
inline constexpr std::size_t HeadChecksumAdjustmentOffset = 8;
inline constexpr std::uint32_t SfntChecksumMagic = 0xB1B0AFBA;

// The sum of ABytes as big-endian 32-bit words, the last padded with zeros.
std::uint32_t TableChecksum(std::string_view ABytes);

// The font file of ATables (in any order; a "head" table among them gets
// its checkSumAdjustment): the offset table, the directory sorted by tag,
// then the tables in that order, each at a four-byte boundary.
std::string SfntBytes(std::uint32_t ASfntVersion, std::vector<TSfntTable> ATables);

}  // namespace ShxFont
