#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileBytes.h"
#include "tests/support/TempDir.h"

using Platform::ReadFileBytes;
using TestSupport::TTempDir;

namespace {

std::string Text(const Platform::TFileBytes& ABytes) {
  return {reinterpret_cast<const char*>(ABytes.Bytes().data()), ABytes.Size()};
}

TEST(FileBytes, ReadsAWholeFile) {
  const TTempDir Dir;
  const std::string Contents(100000, 'x');
  EXPECT_EQ(Text(ReadFileBytes(Dir.Write("big.shx", Contents))), Contents);
  EXPECT_EQ(Text(ReadFileBytes(Dir.Write("empty.shx", std::string_view()))), "");
  EXPECT_EQ(ReadFileBytes(Dir.File("missing.shx")).Size(), 0u);
}

// Whatever is not a regular file reads as no bytes, at once: a named pipe
// with no writer, an endless device behind a link, a folder.
TEST(FileBytes, OnlyRegularFilesAreRead) {
  const TTempDir Dir;
  const std::string Fifo = Dir.File("fifo.shx");
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", Dir.File("zero.shx"));
  std::filesystem::create_directory(Dir.File("folder.shx"));
  for (const char* Name : {"fifo.shx", "zero.shx", "folder.shx"}) {
    EXPECT_EQ(ReadFileBytes(Dir.File(Name)).Size(), 0u) << Name;
    EXPECT_EQ(ReadFileBytes(Dir.File(Name), 1000).Size(), 0u) << Name;
  }
  // A link to a regular file is read as that file.
  Dir.Write("real.shx", std::string_view("abc"));
  std::filesystem::create_symlink(Dir.File("real.shx"), Dir.File("link.shx"));
  EXPECT_EQ(Text(ReadFileBytes(Dir.File("link.shx"), 3)), "abc");
}

TEST(FileBytes, AFileLargerThanTheLimitIsRefused) {
  const TTempDir Dir;
  const std::string File = Dir.Write("large.shx", std::string(1001, 'x'));
  EXPECT_EQ(ReadFileBytes(File, 1001).Size(), 1001u);
  try {
    ReadFileBytes(File, 1000);
    FAIL() << "no error";
  } catch (const Platform::Exception& Error) {
    EXPECT_EQ(std::string(Error.what()), "File \"" + File + "\" is too large (1001 bytes; at most 1000)");
  }
  // The limit 0 admits only an empty file.
  EXPECT_EQ(ReadFileBytes(Dir.Write("empty.shx", std::string_view()), 0).Size(), 0u);
  EXPECT_THROW(ReadFileBytes(File, 0), Platform::Exception);
}

// A file whose size says nothing (as in /proc) is read to its end, and the
// limit still holds.
TEST(FileBytes, FilesWithoutAKnownSizeAreReadToTheirEndWithinTheLimit) {
  const Platform::TFileBytes Status = ReadFileBytes("/proc/self/status");
  ASSERT_GT(Status.Size(), 0u);
  EXPECT_NE(Text(Status).find("Name:"), std::string::npos);
  EXPECT_THROW(ReadFileBytes("/proc/self/status", 10), Platform::Exception);
}

}  // namespace
