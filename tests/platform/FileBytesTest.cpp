#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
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

// A mapped file's bytes are the file's, and stay when its handle is closed.
TEST(FileBytes, AMappedFileOutlivesItsHandle) {
  const TTempDir Dir;
  const std::string Contents(70000, 'm');
  const std::string File = Dir.Write("mapped.shx", Contents);
  const int Handle = ::open(File.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(Handle, 0);
  const Platform::TFileBytes Mapped = Platform::TFileBytes::Map(Handle, Contents.size());
  ::close(Handle);
  EXPECT_TRUE(Mapped.IsMapped());
  EXPECT_EQ(Text(Mapped), Contents);
  EXPECT_FALSE(Platform::TFileBytes::Map(Handle, 0).IsMapped());
  EXPECT_FALSE(Platform::TFileBytes(std::make_unique<std::uint8_t[]>(1), 1).IsMapped());
}

// An open file (a pipe, standard input) is read to its end, never more than
// one byte past the limit, which is then reported.
TEST(FileBytes, AnOpenFileIsReadWithinTheLimit) {
  int Pipe[2];
  ASSERT_EQ(::pipe(Pipe), 0);
  ASSERT_EQ(::write(Pipe[1], "0123456789", 10), 10);
  ::close(Pipe[1]);
  Platform::TFileBytes Bytes;
  bool TooLarge = true;
  EXPECT_TRUE(Platform::ReadOpenFile(Pipe[0], 0, 10, Bytes, TooLarge));
  ::close(Pipe[0]);
  EXPECT_FALSE(TooLarge);
  EXPECT_EQ(Text(Bytes), "0123456789");

  ASSERT_EQ(::pipe(Pipe), 0);
  ASSERT_EQ(::write(Pipe[1], "0123456789", 10), 10);
  EXPECT_TRUE(Platform::ReadOpenFile(Pipe[0], 0, 4, Bytes, TooLarge));  // the writer is still open
  EXPECT_TRUE(TooLarge);
  EXPECT_EQ(Bytes.Size(), 5u);
  ::close(Pipe[0]);
  ::close(Pipe[1]);
}

}  // namespace
