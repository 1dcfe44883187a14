#include "platform/runtime/TextFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/runtime/Exception.h"

namespace Platform {

namespace {

[[noreturn]] void CreateError(const std::string& AFileName, int AError) {
  throw Exception("Cannot create file \"" + FullPathName(AFileName) + "\". " + std::strerror(AError));
}

// A temporary file that is removed unless it was committed.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const std::string& ATarget) {
    static std::atomic<unsigned> Counter{0};
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
      FName = ATarget + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(Counter++);
      // 0666 less the user's umask, as for any new file.
      FHandle = ::open(FName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (FHandle >= 0 || errno != EEXIST) break;
    }
    if (FHandle < 0) CreateError(ATarget, errno);
  }
  ~TTemporaryFile() {
    if (FHandle >= 0) ::close(FHandle);
    if (!FCommitted) ::unlink(FName.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  void Write(std::string_view AContents) {
    while (!AContents.empty()) {
      const ssize_t Written = ::write(FHandle, AContents.data(), AContents.size());
      if (Written < 0) {
        if (errno == EINTR) continue;
        throw Exception("Stream write error");
      }
      AContents.remove_prefix(static_cast<std::size_t>(Written));
    }
  }

  // Keeps the mode of a file being replaced, so a replaced file keeps its rights.
  void CopyModeFrom(const std::string& ATarget) {
    struct stat Info {};
    if (::stat(ATarget.c_str(), &Info) == 0 && S_ISREG(Info.st_mode))
      ::fchmod(FHandle, Info.st_mode & 07777);
  }

  void CommitAs(const std::string& ATarget) {
    const int Handle = FHandle;
    FHandle = -1;
    if (::close(Handle) != 0) throw Exception("Stream write error");
    if (::rename(FName.c_str(), ATarget.c_str()) != 0) CreateError(ATarget, errno);
    FCommitted = true;
  }

private:
  std::string FName;
  int FHandle = -1;
  bool FCommitted = false;
};

}  // namespace

void SaveBytesToFile(const std::string& AFileName, std::string_view AContents) {
  TTemporaryFile Temporary(AFileName);
  Temporary.Write(AContents);
  Temporary.CopyModeFrom(AFileName);
  Temporary.CommitAs(AFileName);
}

}  // namespace Platform
