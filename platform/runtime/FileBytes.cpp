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

TRegularFile OpenRegularFile(const std::string& AFileName, std::size_t AMaxSize, TFileHolding AHolding) {
  TRegularFile Result;
  const auto Failed = [&Result] {
    Result.Status = TRegularFile::TStatus::Failed;
    Result.Error = errno;
    return std::move(Result);
  };
  const TFileHandle File(::open(AFileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat Info {};
  if (!File.IsOpen() || ::fstat(File.Get(), &Info) != 0) return Failed();
  Result.Device = Info.st_dev;
  Result.Inode = Info.st_ino;
  Result.Size = FileSize(Info);
  if (!S_ISREG(Info.st_mode)) {
    Result.Status = S_ISDIR(Info.st_mode) ? TRegularFile::TStatus::Folder : TRegularFile::TStatus::NotRegular;
    return Result;
  }
  if (Result.Size > AMaxSize) {
    Result.Status = TRegularFile::TStatus::TooLarge;
    return Result;
  }
  // Mapped pages of the page cache cost less than copying the file into
  // fresh memory, and the bytes are held once where their reader shares them.
  if (AHolding == TFileHolding::Mapped) {
    Result.Bytes = TFileBytes::Map(File.Get(), Result.Size);
    if (Result.Bytes.IsMapped()) return Result;
  }
  // The size is a hint only (/proc files report 0, a file may grow): read
  // until the end, but never more than one byte past the limit.
  bool TooLarge = false;
  if (!ReadOpenFile(File.Get(), Result.Size, AMaxSize, Result.Bytes, TooLarge)) return Failed();
  if (TooLarge) {
    // It grew while it was read: report what it holds now.
    const std::size_t Now = ::fstat(File.Get(), &Info) == 0 ? FileSize(Info) : 0;
    Result.Status = TRegularFile::TStatus::TooLarge;
    Result.Size = std::max(Now, Result.Bytes.Size());
  }
  return Result;
}

namespace {

// The bytes of a regular file, its failure's reason in AFailure ("" when
// it was read); a file over the limit raises.
TFileBytes ReadRegularBytes(const std::string& AFileName, std::size_t AMaxSize, std::string& AFailure) {
  TRegularFile File = OpenRegularFile(AFileName, AMaxSize, TFileHolding::Read);
  switch (File.Status) {
    case TRegularFile::TStatus::Read: AFailure.clear(); break;
    case TRegularFile::TStatus::Failed: AFailure = std::strerror(File.Error); break;
    case TRegularFile::TStatus::Folder: AFailure = std::strerror(EISDIR); break;
    case TRegularFile::TStatus::NotRegular: AFailure = "Not a regular file"; break;
    case TRegularFile::TStatus::TooLarge: TooLargeError(AFileName, File.Size, AMaxSize);
  }
  return std::move(File.Bytes);
}

}  // namespace

TFileBytes ReadFileBytes(const std::string& AFileName, std::size_t AMaxSize) {
  std::string Failure;
  return ReadRegularBytes(AFileName, AMaxSize, Failure);
}

TFileBytes ReadFileBytes(const std::string& AFileName, std::size_t AMaxSize, std::string& AFailure) {
  return ReadRegularBytes(AFileName, AMaxSize, AFailure);
}

TFileBytes LoadFileBytes(const std::string& AFileName, std::size_t AMaxSize) {
  std::string Failure;
  TFileBytes Bytes = ReadFileBytes(AFileName, AMaxSize, Failure);
  if (!Failure.empty()) throw Exception("Cannot open file \"" + FullPathName(AFileName) + "\". " + Failure);
  return Bytes;
}

}  // namespace Platform
