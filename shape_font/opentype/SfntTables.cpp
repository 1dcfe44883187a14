/*
 * Lays out an sfnt file around its tables and sums it. SfntBytes sorts the tables, writes the
 * directory with offsets worked out beforehand, then appends the padded tables in that same order.
 * Head's adjustment is patched in last, since it depends on the sum of all other bytes.
 */
#include "shape_font/opentype/SfntTables.h"

#include <algorithm>
#include <bit>

namespace ShxFont {

namespace {

constexpr std::size_t OffsetTableSize = 12;
constexpr std::size_t DirectoryEntrySize = 16;

}  // namespace

void TByteWriter::Tag(std::string_view ATag) {
  for (std::size_t Each = 0; Each < 4; ++Each) U8(Each < ATag.size() ? static_cast<std::uint8_t>(ATag[Each]) : ' ');
}

void TByteWriter::Pad(std::size_t AUnit) {
  while (FBytes.size() % AUnit != 0) U8(0);
}

// Both bytes must have been written already: the index is not checked.
void TByteWriter::PatchU16(std::size_t AOffset, std::uint16_t AValue) {
  FBytes[AOffset] = static_cast<char>(AValue >> 8);
  FBytes[AOffset + 1] = static_cast<char>(AValue);
}

void TByteWriter::PatchU32(std::size_t AOffset, std::uint32_t AValue) {
  PatchU16(AOffset, static_cast<std::uint16_t>(AValue >> 16));
  PatchU16(AOffset + 2, static_cast<std::uint16_t>(AValue));
}

std::uint32_t TableChecksum(std::string_view ABytes) {
  std::uint32_t Sum = 0;
  for (std::size_t Offset = 0; Offset < ABytes.size(); Offset += 4) {
    std::uint32_t Word = 0;
    for (std::size_t Each = 0; Each < 4; ++Each) {
      const std::size_t At = Offset + Each;
      // The cast keeps a byte of 0x80 or more from being sign-extended over the word. Bytes past
      // the end count as 0, so "ABCDE" sums to 0x41424344 + 0x45000000 = 0x86424344, the same as
      // when padded.
      Word = Word << 8 | (At < ABytes.size() ? static_cast<std::uint8_t>(ABytes[At]) : 0U);
    }
    Sum += Word;
  }
  return Sum;
}

std::string SfntBytes(std::uint32_t ASfntVersion, std::vector<TSfntTable> ATables) {
  std::sort(ATables.begin(), ATables.end(), [](const TSfntTable& A, const TSfntTable& B) { return A.Tag < B.Tag; });
  // head's sum is taken with checkSumAdjustment at 0.
  for (TSfntTable& Table : ATables)
    if (Table.Tag == "head" && Table.Bytes.size() >= HeadChecksumAdjustmentOffset + 4)
      std::fill_n(Table.Bytes.begin() + HeadChecksumAdjustmentOffset, 4, '\0');

  const auto Count = static_cast<std::uint16_t>(ATables.size());
  // The search values: the largest power of two not above the count.
  const std::uint16_t Power = Count == 0 ? 0 : static_cast<std::uint16_t>(std::bit_floor(Count));
  TByteWriter File;
  File.U32(ASfntVersion);
  File.U16(Count);
  // With 10 tables Power is 8, and the three values are 128, 3 and 160 - 128 = 32.
  File.U16(static_cast<std::uint16_t>(Power * 16));
  File.U16(static_cast<std::uint16_t>(Power == 0 ? 0 : std::bit_width(Power) - 1));
  File.U16(static_cast<std::uint16_t>(Count * 16 - Power * 16));
  std::size_t Offset = OffsetTableSize + DirectoryEntrySize * ATables.size();
  std::size_t HeadOffset = 0;
  for (const TSfntTable& Table : ATables) {
    File.Tag(Table.Tag);
    File.U32(TableChecksum(Table.Bytes));
    File.U32(static_cast<std::uint32_t>(Offset));
    File.U32(static_cast<std::uint32_t>(Table.Bytes.size()));
    if (Table.Tag == "head") HeadOffset = Offset;
    // Must advance just as Pad(4) does below: a table of 54 bytes takes 56.
    Offset += (Table.Bytes.size() + 3) / 4 * 4;
  }
  for (const TSfntTable& Table : ATables) {
    File.Bytes(Table.Bytes);
    File.Pad(4);
  }
  // No table can start at 0, behind the offset table, so 0 means there is no head.
  if (HeadOffset != 0)
    File.PatchU32(HeadOffset + HeadChecksumAdjustmentOffset, SfntChecksumMagic - TableChecksum(File.Text()));
  return File.Take();
}

}  // namespace ShxFont
