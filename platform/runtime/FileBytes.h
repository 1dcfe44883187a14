#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>

namespace Platform {

// Unmaps the pages of a file mapped for reading.
struct TUnmapper {
  std::size_t Size = 0;
  void operator()(const std::uint8_t* AData) const;
};

// The bytes of a whole file: read into memory, or the file's pages mapped
// for reading (unmapped when the bytes go). Either way they stay as they
// are for as long as the object lives, and nothing writes to them.
class TFileBytes {
public:
  TFileBytes() = default;
  TFileBytes(std::unique_ptr<std::uint8_t[]> AData, std::size_t ASize) : FHeap(std::move(AData)), FSize(ASize) {}

  // Maps ASize bytes of the open regular file AHandle for reading; no bytes
  // when the system cannot map them (the caller then reads the file). The
  // handle may be closed afterwards.
  static TFileBytes Map(int AHandle, std::size_t ASize);

  std::span<const std::uint8_t> Bytes() const { return {FHeap ? FHeap.get() : FMapped.get(), FSize}; }
  std::size_t Size() const { return FSize; }
  bool IsMapped() const { return static_cast<bool>(FMapped); }

private:
  std::unique_ptr<std::uint8_t[]> FHeap;
  std::unique_ptr<const std::uint8_t, TUnmapper> FMapped;
  std::size_t FSize = 0;
};

inline constexpr std::size_t NoFileSizeLimit = std::numeric_limits<std::size_t>::max();

// How the bytes of a regular file are held.
enum class TFileHolding {
  Read,    // read into memory
  Mapped,  // its pages mapped for reading, read into memory where the system cannot map them
};

// A regular file opened and read whole, with what went wrong, for callers
// that word their own messages.
struct TRegularFile {
  enum class TStatus {
    Read,        // Bytes hold the file
    Failed,      // it could not be opened or read: Error is the system's error number
    Folder,      // a folder
    NotRegular,  // a named pipe, a device, anything else that is no regular file
    TooLarge,    // more than the limit: Size is its size, nothing (or no more than the limit + 1 bytes) read
  };
  TStatus Status = TStatus::Read;
  int Error = 0;
  TFileBytes Bytes;       // also the bytes read before a read failed
  std::size_t Size = 0;   // the size the file has
  dev_t Device = 0;       // which file it is, once opened
  ino_t Inode = 0;
};

// Opens AFileName without waiting (a named pipe with no writer would keep
// the open waiting for one) and never as the controlling terminal, and
// reads it whole, AHolding saying how, if it is a regular file (also behind
// a link) of at most AMaxSize bytes. A file larger than that is refused
// before a byte is read; one whose size says nothing (as in /proc) or that
// grows while it is read is read no more than one byte past the limit, so
// memory stays bounded. (A mapped file that another program cuts short
// would fault where it was cut, as with any mapped file.)
TRegularFile OpenRegularFile(const std::string& AFileName, std::size_t AMaxSize, TFileHolding AHolding);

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

// Reads the open file AHandle (standard input, say) from where it stands to
// its end, never more than AMaxSize + 1 bytes, so memory stays bounded for
// an endless pipe too. ASizeHint is where the buffer starts (0: a small
// one). Returns false with errno set when a read fails; ATooLarge tells
// that more than AMaxSize bytes came (the bytes are then the first ones).
bool ReadOpenFile(int AHandle, std::size_t ASizeHint, std::size_t AMaxSize, TFileBytes& ABytes, bool& ATooLarge);

}  // namespace Platform
