#include "cli/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/Console.h"
#include "platform/runtime/Exception.h"

namespace QuillmarkShx {

TInputFile::TMapping::~TMapping() { ::munmap(const_cast<void*>(FData), FSize); }

TInputFile::TInputFile(std::string AName) : FName(std::move(AName)) {
  // Mapped pages of the page cache cost less than copying the file into
  // fresh memory, page by page, with a fault for each.
  const int Handle = ::open(FName.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat Info {};
  if (Handle >= 0 && ::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size > 0) {
    const auto Size = static_cast<std::size_t>(Info.st_size);
    void* const Data = ::mmap(nullptr, Size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, Handle, 0);
    if (Data != MAP_FAILED) FMapping = std::make_unique<TMapping>(Data, Size);
  }
  if (Handle >= 0) ::close(Handle);
  // Anything else is read whole, which also says why a file cannot be read.
  if (!FMapping) FBytes = Platform::LoadFileBytes(FName);
  if (::stat(FName.c_str(), &Info) == 0) {
    FIdentified = true;
    FDevice = Info.st_dev;
    FInode = Info.st_ino;
  }
}

std::string_view TInputFile::Text() const {
  const auto Data = Bytes();
  return {reinterpret_cast<const char*>(Data.data()), Data.size()};
}

bool TInputFile::IsSameFile(const std::string& APath) const {
  struct stat Info {};
  return FIdentified && ::stat(APath.c_str(), &Info) == 0 && Info.st_dev == FDevice && Info.st_ino == FInode;
}

void WriteOutput(const std::string& AOutput, std::string_view AContents, const TInputFile& AInput) {
  WriteOutput(AOutput, [AContents](const Platform::TByteSink& ASink) { ASink(AContents); }, AInput);
}

void WriteOutput(const std::string& AOutput, const Platform::TContentWriter& AWriteContents, const TInputFile& AInput) {
  if (AOutput == StandardOutputName) return AWriteContents([](std::string_view APiece) { WriteStandardOutput(APiece); });
  if (AInput.IsSameFile(AOutput))
    throw Platform::Exception(AOutput + ": not written: it is the input " + AInput.Name());
  Platform::SaveToFile(AOutput, AWriteContents);
}

}  // namespace QuillmarkShx
