#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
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

inline constexpr std::size_t NoFileSizeLimit = std::numeric_limits<std::size_t>::max();

// Reads a whole regular file into memory. A file that cannot be opened, and
// anything that is not a regular file (a folder, a named pipe, a device,
// also behind a link), yields no bytes: callers see it as an empty file.
// Opening never waits (the file is opened without blocking and never becomes
// the controlling terminal).
//
// A file larger than AMaxSize bytes raises
//   File "<full path>" is too large (<size> bytes; at most <AMaxSize>)
// and no more than AMaxSize + 1 bytes are ever read, so memory stays bounded
// also for a file that grows while it is read.
TFileBytes ReadFileBytes(const std::string& AFileName, std::size_t AMaxSize = NoFileSizeLimit);

// The same, with the system's reason in AFailure ("No such file or
// directory", "Not a regular file") when the file cannot be read, and
// AFailure empty otherwise.
TFileBytes ReadFileBytes(const std::string& AFileName, std::size_t AMaxSize, std::string& AFailure);

// The same for a file the user named: one that cannot be opened or read, or
// is not a regular file, raises
//   Cannot open file "<full path>". <system reason>
TFileBytes LoadFileBytes(const std::string& AFileName, std::size_t AMaxSize = NoFileSizeLimit);

}  // namespace Platform
