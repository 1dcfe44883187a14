#include "cli/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/Console.h"
#include "drawing/DxfReader.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileHandle.h"
#include "platform/runtime/PathUtils.h"
#include "shape_font/shp/ShpLayout.h"
#include "shape_font/shx/ShxLayout.h"

namespace QuillmarkShx {

namespace {

std::size_t MaxSize(TInputKind AKind) {
  switch (AKind) {
    case TInputKind::ShapeFont: return ShxFont::ShxLayout::MaxFileSize;
    case TInputKind::ShapeSource: return ShxFont::ShpLayout::MaxFileSize;
    case TInputKind::Drawing: return Drawing::MaxDxfFileSize;
  }
  return 0;
}

std::string_view KindName(TInputKind AKind) {
  switch (AKind) {
    case TInputKind::ShapeFont: return "shape font";
    case TInputKind::ShapeSource: return "shape source";
    case TInputKind::Drawing: return "drawing";
  }
  return "file";
}

// "NAME: MESSAGE" (PrintError makes the name safe to print).
[[noreturn]] void FileError(std::string_view AName, std::string_view AMessage) {
  throw Platform::Exception(std::string(AName) + ": " + std::string(AMessage));
}

[[noreturn]] void TooLargeError(std::string_view AName, TInputKind AKind, std::string_view ASize) {
  FileError(AName, "too large for a " + std::string(KindName(AKind)) + " (" + std::string(ASize) + ")");
}

std::string SizeText(std::size_t ASize, TInputKind AKind) {
  return std::to_string(ASize) + " bytes, at most " + std::to_string(MaxSize(AKind));
}

std::size_t FileSize(const struct stat& AInfo) { return AInfo.st_size > 0 ? static_cast<std::size_t>(AInfo.st_size) : 0; }

// Whether the open file AHandle is the file AInfo describes.
bool IsOpenFile(int AHandle, const struct stat& AInfo) {
  struct stat Open {};
  return ::fstat(AHandle, &Open) == 0 && Open.st_dev == AInfo.st_dev && Open.st_ino == AInfo.st_ino;
}

}  // namespace

TInputFile::TInputFile(std::string AName, TInputKind AKind) : FName(std::move(AName)) {
  const std::size_t Limit = MaxSize(AKind);
  Platform::TFileBytes Bytes;
  if (IsStandardInput()) {
    struct stat Info {};
    const bool Regular = ::fstat(STDIN_FILENO, &Info) == 0 && S_ISREG(Info.st_mode);
    if (Regular && FileSize(Info) > Limit) TooLargeError(FName, AKind, SizeText(FileSize(Info), AKind));
    // Read into memory: a pipe has no pages to map, and where standard
    // input is a file it is read from where it stands.
    bool TooLarge = false;
    if (!Platform::ReadOpenFile(STDIN_FILENO, Regular ? FileSize(Info) : 0, Limit, Bytes, TooLarge))
      FileError(FName, "cannot read standard input (" + std::string(std::strerror(errno)) + ")");
    if (TooLarge) TooLargeError(FName, AKind, "more than " + std::to_string(Limit) + " bytes");
    FIdentified = Regular;
    FDevice = Info.st_dev;
    FInode = Info.st_ino;
  } else {
    // Mapped, the bytes are held once: the reader's shapes share them.
    Platform::TRegularFile File = Platform::OpenRegularFile(FName, Limit, Platform::TFileHolding::Mapped);
    switch (File.Status) {
      case Platform::TRegularFile::TStatus::Read: break;
      case Platform::TRegularFile::TStatus::Failed:
        throw Platform::Exception("Cannot open file \"" + Platform::FullPathName(FName) + "\". " +
                                  std::strerror(File.Error));
      case Platform::TRegularFile::TStatus::Folder:
      case Platform::TRegularFile::TStatus::NotRegular: FileError(FName, "not a regular file");
      case Platform::TRegularFile::TStatus::TooLarge: TooLargeError(FName, AKind, SizeText(File.Size, AKind));
    }
    Bytes = std::move(File.Bytes);
    FIdentified = true;
    FDevice = File.Device;
    FInode = File.Inode;
  }
  FBytes = std::make_shared<const Platform::TFileBytes>(std::move(Bytes));
}

std::string_view TInputFile::Text() const {
  const auto Data = Bytes();
  return {reinterpret_cast<const char*>(Data.data()), Data.size()};
}

bool TInputFile::IsSameFile(const std::string& APath) const {
  struct stat Info {};
  return FIdentified && ::stat(APath.c_str(), &Info) == 0 && Info.st_dev == FDevice && Info.st_ino == FInode;
}

namespace {

// Writes to an existing file that is not a regular one (a device, a named
// pipe), opened without creating or truncating anything; false when it
// turns out to be a regular file after all, to be written as one.
bool WriteDirectly(const std::string& AName, bool AIsPipe, const Platform::TContentWriter& AWriteContents) {
  // Without blocking first: a named pipe with no reader would otherwise
  // keep the open waiting for one, forever.
  Platform::TFileHandle File(::open(AName.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!File.IsOpen()) {
    if (errno == ENXIO && AIsPipe) FileError(AName, "no program reads from the pipe; nothing is written");
    throw Platform::Exception("Cannot create file \"" + Platform::FullPathName(AName) + "\". " + std::strerror(errno));
  }
  struct stat Info {};
  if (::fstat(File.Get(), &Info) != 0 || S_ISREG(Info.st_mode)) return false;
  // A reader is there: the writes may now wait for it as any pipe's do.
  const int Flags = ::fcntl(File.Get(), F_GETFL);
  if (Flags >= 0) ::fcntl(File.Get(), F_SETFL, Flags & ~O_NONBLOCK);
  // What has gone out cannot be taken back: once a piece has, the message
  // says the output is incomplete.
  bool Began = false;
  const auto Failed = [&] { Platform::WriteError(AName, errno, Began ? Platform::OutputIncomplete : ""); };
  Platform::WriteGathered(AWriteContents, [&](std::string_view APiece) {
    if (!Platform::WriteAll(File.Get(), APiece)) Failed();
    Began = Began || !APiece.empty();
  });
  if (!File.Close()) Failed();
  return true;
}

}  // namespace

void WriteOutput(const TOutputFile& AOutput, std::string_view AContents, const TInputFile& AInput) {
  WriteOutput(AOutput, [AContents](const Platform::TByteSink& ASink) { ASink(AContents); }, AInput);
}

void WriteOutput(const TOutputFile& AOutput, const Platform::TContentWriter& AWriteContents, const TInputFile& AInput) {
  const std::string& Name = AOutput.Name;
  if (Name == StandardOutputName) return Platform::WriteGathered(AWriteContents, WriteStandardOutput);
  if (AInput.IsSameFile(Name))
    FileError(Name, "not written: it is the input " + AInput.Name());
  struct stat Info {};
  if (::stat(Name.c_str(), &Info) == 0) {
    if (!AOutput.MayReplace)
      throw Platform::Exception(Name + " exists; not replaced (use --force to replace it)");
    // /dev/stdout and its like, where standard output is a file: written
    // as standard output, since a file put in its place would be lost to
    // whoever reads it.
    if (IsOpenFile(STDOUT_FILENO, Info))
      return Platform::WriteGathered(AWriteContents, WriteStandardOutput);
    if (!S_ISREG(Info.st_mode) && !S_ISDIR(Info.st_mode) && WriteDirectly(Name, S_ISFIFO(Info.st_mode), AWriteContents))
      return;
  }
  Platform::SaveToFile(Name, AWriteContents,
                       AOutput.MayReplace ? Platform::TExistingFile::Replace : Platform::TExistingFile::Keep);
}

}  // namespace QuillmarkShx
