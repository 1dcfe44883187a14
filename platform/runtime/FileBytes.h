#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Platform {

// The bytes of a whole file, read in one go.
class TFileBytes {
public:
  TFileBytes() = default;
  TFileBytes(std::unique_ptr<std::uint8_t[]> AData, std::size_t ASize) : FData(std::move(AData)), FSize(ASize) {}

  std::span<const std::uint8_t> Bytes() const { return {FData.get(), FSize}; }
  std::size_t Size() const { return FSize; }

private:
  std::unique_ptr<std::uint8_t[]> FData;
  std::size_t FSize = 0;
};

// Reads a whole file into memory. A file that cannot be opened or read
// yields no bytes: callers see it as an empty file.
TFileBytes ReadFileBytes(const std::string& AFileName);

// Reads a whole file into memory; a file that cannot be opened or read
// raises Exception:
//   Cannot open file "<full path>". <system reason>
TFileBytes LoadFileBytes(const std::string& AFileName);

}  // namespace Platform
