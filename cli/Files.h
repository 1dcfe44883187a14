#pragma once

// The files a command reads and writes: an input read whole and known by
// its device and inode, and outputs written whole (or to standard output),
// never over the input they were made from.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/FileBytes.h"
#include "platform/runtime/TextFileWriter.h"

namespace QuillmarkShx {

class TInputFile {
public:
  // Maps a regular file into memory, or reads it whole (a pipe, say); one
  // that cannot be read raises Platform::Exception (Cannot open file
  // "<full path>". <system reason>).
  explicit TInputFile(std::string AName);

  const std::string& Name() const { return FName; }
  std::span<const std::uint8_t> Bytes() const { return FMapping ? FMapping->Bytes() : FBytes.Bytes(); }
  std::string_view Text() const;

  // Whether APath names this very file, under this name or any other.
  bool IsSameFile(const std::string& APath) const;

private:
  // The pages of a file mapped for reading, unmapped when it goes.
  class TMapping {
  public:
    TMapping(const void* AData, std::size_t ASize) : FData(AData), FSize(ASize) {}
    ~TMapping();
    TMapping(const TMapping&) = delete;
    TMapping& operator=(const TMapping&) = delete;
    std::span<const std::uint8_t> Bytes() const { return {static_cast<const std::uint8_t*>(FData), FSize}; }

  private:
    const void* FData;
    std::size_t FSize;
  };

  std::string FName;
  std::unique_ptr<TMapping> FMapping;
  Platform::TFileBytes FBytes;  // when the file is not mapped
  bool FIdentified = false;
  dev_t FDevice = 0;
  ino_t FInode = 0;
};

// The name standing for standard output.
inline constexpr std::string_view StandardOutputName = "-";

// Writes AContents as the file AOutput, replacing it only once the new file
// is complete, or to standard output when AOutput is "-". An output that is
// AInput itself is refused. Failures raise Platform::Exception.
void WriteOutput(const std::string& AOutput, std::string_view AContents, const TInputFile& AInput);
// The same for contents made while they are written, piece by piece, so
// that a large output need not be held in memory whole. AWriteContents may
// be called a second time (a file written in place) and must then give the
// same bytes again.
void WriteOutput(const std::string& AOutput, const Platform::TContentWriter& AWriteContents, const TInputFile& AInput);

}  // namespace QuillmarkShx
