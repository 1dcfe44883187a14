#include "platform/runtime/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/runtime/Exception.h"
#include "platform/runtime/TextFileWriter.h"

namespace Platform {

namespace {

// Owns an open file descriptor.
class TFileHandle {
public:
  explicit TFileHandle(int AHandle) : FHandle(AHandle) {}
  ~TFileHandle() {
    if (FHandle >= 0) ::close(FHandle);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  int Get() const { return FHandle; }

private:
  int FHandle;
};

// Reads the whole file; on failure AError is the system's error number and
// the bytes are those read so far.
TFileBytes ReadWholeFile(const std::string& AFileName, int& AError) {
  AError = 0;
  const TFileHandle File(::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC));
  if (File.Get() < 0) {
    AError = errno;
    return {};
  }
  struct stat Info {};
  if (::fstat(File.Get(), &Info) != 0) {
    AError = errno;
    return {};
  }
  if (S_ISDIR(Info.st_mode)) {
    AError = EISDIR;
    return {};
  }
  // The size is a hint only (pipes and /proc files report 0, a file may grow):
  // read until the end. One spare byte tells the end came where expected.
  std::size_t Capacity = Info.st_size > 0 ? static_cast<std::size_t>(Info.st_size) + 1 : 4096;
  auto Data = std::make_unique_for_overwrite<std::uint8_t[]>(Capacity);
  std::size_t Filled = 0;
  for (;;) {
    if (Filled == Capacity) {
      auto Larger = std::make_unique_for_overwrite<std::uint8_t[]>(Capacity * 2);
      std::memcpy(Larger.get(), Data.get(), Filled);
      Data = std::move(Larger);
      Capacity *= 2;
    }
    const ssize_t Got = ::read(File.Get(), Data.get() + Filled, Capacity - Filled);
    if (Got < 0) {
      if (errno == EINTR) continue;
      AError = errno;
      break;
    }
    if (Got == 0) break;
    Filled += static_cast<std::size_t>(Got);
  }
  return {std::move(Data), Filled};
}

}  // namespace

TFileBytes ReadFileBytes(const std::string& AFileName) {
  int Error = 0;
  return ReadWholeFile(AFileName, Error);
}

TFileBytes LoadFileBytes(const std::string& AFileName) {
  int Error = 0;
  TFileBytes Bytes = ReadWholeFile(AFileName, Error);
  if (Error != 0)
    throw Exception("Cannot open file \"" + FullPathName(AFileName) + "\". " + std::strerror(Error));
  return Bytes;
}

}  // namespace Platform
