#include "platform/runtime/TextFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileHandle.h"

namespace Platform {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinkDepth = 40;
constexpr int TemporaryNameAttempts = 100;

[[noreturn]] void CreateError(const std::string& AFileName, std::string_view AReason) {
  throw Exception("Cannot create file \"" + FullPathName(AFileName) + "\". " + std::string(AReason));
}

[[noreturn]] void CreateError(const std::string& AFileName, int AError) { CreateError(AFileName, std::strerror(AError)); }

// The file a path writes to: symbolic links followed to their end, also to
// a target that does not exist yet.
std::string LinkTarget(const std::string& AFileName) {
  std::filesystem::path Path(AFileName);
  for (int Depth = 0;; ++Depth) {
    std::error_code Error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(Path, Error))) return Path.string();
    if (Depth == MaxLinkDepth) CreateError(AFileName, ELOOP);
    const std::filesystem::path Target = std::filesystem::read_symlink(Path, Error);
    if (Error) CreateError(AFileName, Error.value());
    Path = Target.is_absolute() ? Target : Path.parent_path() / Target;
  }
}

// A new file in the target's folder, removed unless it was committed. Its
// name is short, so that a target with a long name still gets one.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const std::string& ATarget) {
    static std::atomic<unsigned> Counter{0};
    const std::string Folder = ExtractFilePath(ATarget);
    for (int Attempt = 0; Attempt < TemporaryNameAttempts; ++Attempt) {
      FName = Folder + ".quillmark-" + std::to_string(::getpid()) + "-" + std::to_string(Counter++) + ".tmp";
      // 0666 less the user's umask, as for any new file.
      FHandle.Reset(::open(FName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
      if (FHandle.IsOpen() || errno != EEXIST) break;
    }
    if (!FHandle.IsOpen()) FError = errno;
  }
  ~TTemporaryFile() {
    FHandle.Close();
    if (Made() && !FCommitted) ::unlink(FName.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  bool Made() const { return FError == 0; }
  int Error() const { return FError; }

  void Write(std::string_view AContents) {
    if (!WriteAll(FHandle.Get(), AContents)) throw Exception("Stream write error");
  }

  // A replaced file keeps its rights, and its owner where the system lets
  // the owner be set (a file root writes for a user stays the user's).
  void CopyRightsFrom(const struct stat& ATarget) {
    if (::fchown(FHandle.Get(), ATarget.st_uid, ATarget.st_gid) != 0) {
      // Not allowed: the file is the writer's, as any file it makes.
    }
    ::fchmod(FHandle.Get(), ATarget.st_mode & 07777);
  }

  // Closes the file and puts it in the target's place; false with errno set
  // when it cannot be put there.
  bool CommitAs(const std::string& ATarget) {
    if (!FHandle.Close()) throw Exception("Stream write error");
    if (::rename(FName.c_str(), ATarget.c_str()) != 0) return false;
    FCommitted = true;
    return true;
  }

private:
  std::string FName;
  TFileHandle FHandle;
  int FError = 0;
  bool FCommitted = false;
};

void WriteInPlace(const std::string& AFileName, TFileHandle& AFile, const TContentWriter& AWriteContents) {
  if (::ftruncate(AFile.Get(), 0) != 0) CreateError(AFileName, errno);
  const auto Lost = [&] {
    throw Exception("Stream write error. The old contents of \"" + FullPathName(AFileName) + "\" are lost");
  };
  AWriteContents([&](std::string_view APiece) {
    if (!WriteAll(AFile.Get(), APiece)) Lost();
  });
  if (!AFile.Close()) Lost();
}

}  // namespace

void SaveBytesToFile(const std::string& AFileName, std::string_view AContents) {
  SaveToFile(AFileName, [AContents](const TByteSink& ASink) { ASink(AContents); });
}

void SaveToFile(const std::string& AFileName, const TContentWriter& AWriteContents) {
  const std::string Target = LinkTarget(AFileName);
  struct stat Info {};
  std::optional<struct stat> Existing;
  if (::stat(Target.c_str(), &Info) == 0)
    Existing = Info;
  else if (errno != ENOENT)
    CreateError(AFileName, errno);
  // An existing target must be a regular file the user may write: opened
  // for writing (not yet truncated) before anything is changed.
  TFileHandle InPlace;
  if (Existing) {
    if (S_ISDIR(Existing->st_mode)) CreateError(AFileName, EISDIR);
    if (!S_ISREG(Existing->st_mode)) CreateError(AFileName, "Not a regular file");
    InPlace.Reset(::open(Target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!InPlace.IsOpen()) CreateError(AFileName, errno);
  }

  TTemporaryFile Temporary(Target);
  if (Temporary.Made()) {
    AWriteContents([&](std::string_view APiece) { Temporary.Write(APiece); });
    if (Existing) Temporary.CopyRightsFrom(*Existing);
    if (Temporary.CommitAs(Target)) return;
    if (!InPlace.IsOpen()) CreateError(AFileName, errno);
  } else if (!InPlace.IsOpen()) {
    CreateError(AFileName, Temporary.Error());
  }
  WriteInPlace(AFileName, InPlace, AWriteContents);
}

}  // namespace Platform
