#pragma once

// Builds small SHX files in memory, so each test shows its own fixture.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct TShxRecord {
  TShxRecord(std::uint16_t ANumber, std::string AName, std::vector<std::uint8_t> AGlyph,
             std::optional<std::uint16_t> ABytesCount = std::nullopt)
      : Number(ANumber), Name(std::move(AName)), Glyph(std::move(AGlyph)), BytesCount(ABytesCount) {}

  std::uint16_t Number = 0;
  std::string Name;                  // bytes as stored in the file
  std::vector<std::uint8_t> Glyph;   // definition bytes
  // Block length to declare; by default name + zero byte + definition.
  std::optional<std::uint16_t> BytesCount;
};

inline constexpr const char* ShapesSignature10 = "AutoCAD-86 shapes 1.0";
inline constexpr const char* ShapesSignature11 = "AutoCAD-86 shapes 1.1";

using TBytes = std::vector<std::uint8_t>;

// A shape file or shape font: 24-byte signature line, 4 unused bytes, the
// record count at offset 28, the index, then the data blocks.
TBytes BuildShpFont(const std::vector<TShxRecord>& ARecords, const std::string& ASignature = ShapesSignature10);

// The same file as a compiler writes it: the lowest and the highest record
// number at offset 24 and "EOF" after the last block.
TBytes BuildCompiledShpFont(const std::vector<TShxRecord>& ARecords, const std::string& ASignature = ShapesSignature11);

// A unifont: 25-byte signature line, 32-bit record count, then each record
// as number, byte count and block (the first record's number is the high
// half of the count, 0 for any small font).
TBytes BuildUniFont(const std::vector<TShxRecord>& ARecords);

// The block of a record: name, zero byte, definition.
TBytes RecordBlock(const TShxRecord& ARecord);

}  // namespace TestSupport
