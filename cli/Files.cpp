#include "cli/Files.h"

#include <sys/stat.h>

#include "cli/Console.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/TextFileWriter.h"

namespace QuillmarkShx {

TInputFile::TInputFile(std::string AName) : FName(std::move(AName)), FBytes(Platform::LoadFileBytes(FName)) {
  struct stat Info {};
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
  if (AOutput == StandardOutputName) return WriteStandardOutput(AContents);
  if (AInput.IsSameFile(AOutput))
    throw Platform::Exception(AOutput + ": not written: it is the input " + AInput.Name());
  Platform::SaveBytesToFile(AOutput, AContents);
}

}  // namespace QuillmarkShx
