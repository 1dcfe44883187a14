#include "platform/runtime/TextFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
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

[[noreturn]] void WriteFailure(const std::string& AFileName, std::string_view AReason, std::string_view AConsequence) {
  throw Exception("Cannot write file \"" + FullPathName(AFileName) + "\". " + std::string(AReason) +
                  (AConsequence.empty() ? std::string() : "; " + std::string(AConsequence)));
}

// The sync SaveToFile calls; fsync unless a test put its own in.
std::atomic<TFileSync> FileSync{nullptr};

int SyncFile(int AHandle) {
  const TFileSync Sync = FileSync.load(std::memory_order_relaxed);
  return Sync != nullptr ? Sync(AHandle) : ::fsync(AHandle);
}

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
  ~TTemporaryFile() { Discard(); }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  bool Made() const { return FError == 0; }
  int Error() const { return FError; }

  // False with errno set when the write fails.
  bool Write(std::string_view AContents) {
    if (!WriteAll(FHandle.Get(), AContents)) return false;
    FSize += AContents.size();
    return true;
  }
  // The number of bytes written so far.
  std::uint64_t Size() const { return FSize; }

  // Flushes the bytes to the disk, so that a crash after the rename finds
  // the new contents and not an empty file where the old one was; false
  // with errno set when the disk does not take them.
  bool Sync() { return SyncFile(FHandle.Get()) == 0; }

  // A replaced file keeps its rights, and its owner where the system lets
  // the owner be set (a file root writes for a user stays the user's).
  void CopyRightsFrom(const struct stat& ATarget) {
    if (::fchown(FHandle.Get(), ATarget.st_uid, ATarget.st_gid) != 0) {
      // Not allowed: the file is the writer's, as any file it makes.
    }
    ::fchmod(FHandle.Get(), ATarget.st_mode & 07777);
  }

  // Closes the file; false with errno set when closing reports that the
  // bytes did not reach the file (a network file system may say so only then).
  bool Close() { return FHandle.Close(); }

  // Puts the closed file in the target's place; false with errno set when
  // it cannot be put there. With ARule Keep an existing target stays,
  // checked by the system in the same step (errno EEXIST).
  bool CommitAs(const std::string& ATarget, TExistingFile ARule) {
    if (ARule == TExistingFile::Replace) {
      if (::rename(FName.c_str(), ATarget.c_str()) != 0) return false;
    } else if (::renameat2(AT_FDCWD, FName.c_str(), AT_FDCWD, ATarget.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return false;
      // A file system without that rename: a second link fails as well
      // where the name is taken, and the temporary name then goes.
      if (::link(FName.c_str(), ATarget.c_str()) != 0) return false;
      ::unlink(FName.c_str());
    }
    FCommitted = true;
    return true;
  }

  // Closes and removes the file unless it was committed, giving its room
  // back at once.
  void Discard() {
    FHandle.Close();
    if (Made() && !FCommitted) ::unlink(FName.c_str());
    FCommitted = true;  // gone either way: nothing more to remove
  }

private:
  std::string FName;
  TFileHandle FHandle;
  int FError = 0;
  std::uint64_t FSize = 0;
  bool FCommitted = false;
};

// The number of bytes AWriteContents gives, counted without keeping them.
std::uint64_t ContentSize(const TContentWriter& AWriteContents) {
  std::uint64_t Size = 0;
  AWriteContents([&](std::string_view APiece) { Size += APiece.size(); });
  return Size;
}

// Writes the file over its old contents, for a target that cannot be
// replaced. The whole new size is reserved first, so that a full disk or a
// quota fails while the old contents are still there; the new contents are
// then written from the start and the file cut to their size, so that no
// tail of longer old contents is left.
//
// ASize is the new size, known before a byte is written: counted from the
// temporary file where one was written, else by a first pass of the content
// writer, which costs the time to make the contents once more but no disk
// space (a copy from a temporary file would need the room that is short
// here, and the folder may take no new file at all).
void WriteInPlace(const std::string& AFileName, TFileHandle& AFile, const TContentWriter& AWriteContents,
                  std::uint64_t ASize) {
  if (ASize > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) CreateError(AFileName, EFBIG);
  const auto Size = static_cast<off_t>(ASize);
  if (Size > 0) {
    int Error = 0;
    while ((Error = ::posix_fallocate(AFile.Get(), 0, Size)) == EINTR) {
    }
    if (Error != 0) WriteError(AFileName, Error, FileUnchanged);
  }
  const auto Lost = [&](int AError) { WriteError(AFileName, AError, OldContentsLost); };
  // Contents longer than on the first pass would go past the space
  // reserved, and shorter ones would leave a tail of it no one wrote.
  const auto Changed = [&] { WriteFailure(AFileName, "The contents changed while they were written", OldContentsLost); };
  std::uint64_t Written = 0;
  WriteGathered(AWriteContents, [&](std::string_view APiece) {
    if (APiece.size() > ASize - Written) Changed();
    if (!WriteAll(AFile.Get(), APiece)) Lost(errno);
    Written += APiece.size();
  });
  if (Written != ASize) Changed();
  if (::ftruncate(AFile.Get(), Size) != 0 || SyncFile(AFile.Get()) != 0 || !AFile.Close()) Lost(errno);
}

}  // namespace

std::string WriteFailureReason(int AError) {
  switch (AError) {
    case ENOSPC: return "Not enough space";
    case EDQUOT: return "Not enough space (disk quota exceeded)";
    case EFBIG: return "Not enough space (file size limit exceeded)";
    case EIO: return "Input/output error (the disk or device failed)";
    case EPIPE: return "Broken pipe (the program reading it has stopped)";
    default: return std::strerror(AError);
  }
}

void WriteError(const std::string& AFileName, int AError, std::string_view AConsequence) {
  WriteFailure(AFileName, WriteFailureReason(AError), AConsequence);
}

TFileSync SetFileSync(TFileSync ASync) { return FileSync.exchange(ASync); }

void WriteGathered(const TContentWriter& AWriteContents, const TByteSink& ASink) {
  std::string Buffer;
  const auto Flush = [&] {
    if (Buffer.empty()) return;
    ASink(Buffer);
    Buffer.clear();
  };
  AWriteContents([&](std::string_view APiece) {
    if (Buffer.size() + APiece.size() > GatheredWriteSize) Flush();
    if (APiece.size() >= GatheredWriteSize) return ASink(APiece);
    if (Buffer.capacity() == 0) Buffer.reserve(GatheredWriteSize);
    Buffer.append(APiece);
  });
  Flush();
}

void SaveBytesToFile(const std::string& AFileName, std::string_view AContents) {
  SaveToFile(AFileName, [AContents](const TByteSink& ASink) { ASink(AContents); });
}

void SaveToFile(const std::string& AFileName, const TContentWriter& AWriteContents, TExistingFile ARule) {
  const std::string Target = LinkTarget(AFileName);
  struct stat Info {};
  std::optional<struct stat> Existing;
  if (::stat(Target.c_str(), &Info) == 0)
    Existing = Info;
  else if (errno != ENOENT)
    CreateError(AFileName, errno);
  if (Existing && ARule == TExistingFile::Keep) CreateError(AFileName, EEXIST);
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
  std::optional<std::uint64_t> Size;
  if (Temporary.Made()) {
    // Whatever fails here leaves the old file (or none) where it was.
    const std::string_view Unchanged = Existing ? FileUnchanged : NothingWritten;
    WriteGathered(AWriteContents, [&](std::string_view APiece) {
      if (!Temporary.Write(APiece)) WriteError(AFileName, errno, Unchanged);
    });
    Size = Temporary.Size();
    if (Existing) {
      Temporary.CopyRightsFrom(*Existing);
      // Only a file that replaces another needs to reach the disk before
      // its rename: a crash before a new file is flushed loses nothing.
      if (!Temporary.Sync()) WriteError(AFileName, errno, Unchanged);
    }
    if (!Temporary.Close()) WriteError(AFileName, errno, Unchanged);
    if (Temporary.CommitAs(Target, ARule)) return;
    if (!InPlace.IsOpen()) CreateError(AFileName, errno);
    // Its room may be what the in-place write needs.
    Temporary.Discard();
  } else if (!InPlace.IsOpen()) {
    CreateError(AFileName, Temporary.Error());
  }
  WriteInPlace(AFileName, InPlace, AWriteContents, Size ? *Size : ContentSize(AWriteContents));
}

}  // namespace Platform
