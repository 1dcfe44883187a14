#include "platform/runtime/FileBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileHandle.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/PathUtils.h"

namespace Platform {

namespace {

constexpr std::size_t FirstBufferSize = 4096;

[[noreturn]] void TooLargeError(const std::string& AFileName, std::size_t ASize, std::size_t AMaxSize) {
  throw Exception(Format("File \"%s\" is too large (%d bytes; at most %d)", {FullPathName(AFileName), ASize, AMaxSize}));
}

std::size_t FileSize(const struct stat& AInfo) { return AInfo.st_size > 0 ? static_cast<std::size_t>(AInfo.st_size) : 0; }

// Stands for "not a regular file" where the system has no error number for it.
constexpr int NotARegularFile = -1;

// Reads a whole regular file, never more than one byte past AMaxSize; on
// failure AError is the system's error number (0 with no bytes: not a
// regular file).
TFileBytes ReadRegularFile(const std::string& AFileName, std::size_t AMaxSize, int& AError) {
  AError = 0;
  // Without blocking: opening a named pipe would otherwise wait for a writer.
  const TFileHandle File(::open(AFileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (File.Get() < 0) {
    AError = errno;
    return {};
  }
  struct stat Info {};
  if (::fstat(File.Get(), &Info) != 0) {
    AError = errno;
    return {};
  }
  if (!S_ISREG(Info.st_mode)) {
    AError = S_ISDIR(Info.st_mode) ? EISDIR : NotARegularFile;
    return {};
  }
  if (FileSize(Info) > AMaxSize) TooLargeError(AFileName, FileSize(Info), AMaxSize);
  // The size is a hint only (/proc files report 0, a file may grow): read
  // until the end, but never more than one byte past the limit.
  TFileBytes Bytes;
  bool TooLarge = false;
  if (!ReadOpenFile(File.Get(), FileSize(Info), AMaxSize, Bytes, TooLarge)) AError = errno;
  if (TooLarge) {
    // It grew while it was read: report what it holds now.
    const std::size_t Now = ::fstat(File.Get(), &Info) == 0 ? FileSize(Info) : 0;
    TooLargeError(AFileName, std::max(Now, Bytes.Size()), AMaxSize);
  }
  return Bytes;
}

}  // namespace

void TUnmapper::operator()(const std::uint8_t* AData) const {
  ::munmap(const_cast<std::uint8_t*>(AData), Size);
}

TFileBytes TFileBytes::Map(int AHandle, std::size_t ASize) {
  TFileBytes Bytes;
  if (ASize == 0) return Bytes;
  // MAP_PRIVATE: the pages are the file's until someone writes them, and
  // this process never does. MAP_POPULATE reads them in one go instead of
  // a fault for each page.
  void* const Data = ::mmap(nullptr, ASize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, AHandle, 0);
  if (Data == MAP_FAILED) return Bytes;
  Bytes.FMapped = std::unique_ptr<const std::uint8_t, TUnmapper>(static_cast<const std::uint8_t*>(Data), TUnmapper{ASize});
  Bytes.FSize = ASize;
  return Bytes;
}

bool ReadOpenFile(int AHandle, std::size_t ASizeHint, std::size_t AMaxSize, TFileBytes& ABytes, bool& ATooLarge) {
  // One spare byte past the limit tells whether the end came in time.
  const std::size_t ReadLimit = AMaxSize == NoFileSizeLimit ? NoFileSizeLimit : AMaxSize + 1;
  std::size_t Capacity = std::min(ASizeHint > 0 ? ASizeHint + 1 : FirstBufferSize, ReadLimit);
  auto Data = std::make_unique_for_overwrite<std::uint8_t[]>(Capacity);
  std::size_t Filled = 0;
  bool Ok = true;
  while (Filled < ReadLimit) {
    if (Filled == Capacity) {
      const std::size_t Larger = Capacity <= ReadLimit / 2 ? Capacity * 2 : ReadLimit;
      auto Grown = std::make_unique_for_overwrite<std::uint8_t[]>(Larger);
      std::memcpy(Grown.get(), Data.get(), Filled);
      Data = std::move(Grown);
      Capacity = Larger;
    }
    const ssize_t Got = ::read(AHandle, Data.get() + Filled, Capacity - Filled);
    if (Got < 0) {
      if (errno == EINTR) continue;
      Ok = false;
      break;
    }
    if (Got == 0) break;
    Filled += static_cast<std::size_t>(Got);
  }
  const int Error = errno;
  ATooLarge = Filled > AMaxSize;
  ABytes = TFileBytes(std::move(Data), Filled);
  errno = Error;
  return Ok;
}

namespace {

std::string FailureReason(int AError) {
  return AError == NotARegularFile ? std::string("Not a regular file") : std::string(std::strerror(AError));
}

}  // namespace

TFileBytes ReadFileBytes(const std::string& AFileName, std::size_t AMaxSize) {
  int Error = 0;
  return ReadRegularFile(AFileName, AMaxSize, Error);
}

TFileBytes ReadFileBytes(const std::string& AFileName, std::size_t AMaxSize, std::string& AFailure) {
  int Error = 0;
  TFileBytes Bytes = ReadRegularFile(AFileName, AMaxSize, Error);
  AFailure = Error == 0 ? std::string() : FailureReason(Error);
  return Bytes;
}

TFileBytes LoadFileBytes(const std::string& AFileName, std::size_t AMaxSize) {
  std::string Failure;
  TFileBytes Bytes = ReadFileBytes(AFileName, AMaxSize, Failure);
  if (!Failure.empty()) throw Exception("Cannot open file \"" + FullPathName(AFileName) + "\". " + Failure);
  return Bytes;
}

}  // namespace Platform
