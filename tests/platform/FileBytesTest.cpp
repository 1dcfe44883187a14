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

// The one opening of a regular file that both the reading above and the
// command-line tool's inputs go through: what it found, the file's
// identity, and its bytes read or mapped as asked.
TEST(FileBytes, ARegularFileIsOpenedWithItsIdentityAndWhatWentWrong) {
  using TStatus = Platform::TRegularFile::TStatus;
  const TTempDir Dir;
  const std::string Font = Dir.Write("font.shx", std::string(5000, 'f'));
  Dir.Write("empty.shx", std::string_view());
  ASSERT_EQ(::mkfifo(Dir.File("fifo.shx").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", Dir.File("zero.shx"));
  std::filesystem::create_directory(Dir.File("folder.shx"));
  std::filesystem::create_symlink("font.shx", Dir.File("link.shx"));
  const struct {
    std::string Name;
    std::size_t Limit;
    Platform::TFileHolding Holding;
    TStatus Status;
    std::size_t Bytes;
    bool Mapped;
  } Cases[] = {
      {"font.shx", 5000, Platform::TFileHolding::Mapped, TStatus::Read, 5000, true},
      {"font.shx", 5000, Platform::TFileHolding::Read, TStatus::Read, 5000, false},
      {"link.shx", 5000, Platform::TFileHolding::Mapped, TStatus::Read, 5000, true},
      {"empty.shx", 0, Platform::TFileHolding::Mapped, TStatus::Read, 0, false},
      {"font.shx", 4999, Platform::TFileHolding::Mapped, TStatus::TooLarge, 0, false},
      {"fifo.shx", 5000, Platform::TFileHolding::Mapped, TStatus::NotRegular, 0, false},
      {"zero.shx", 5000, Platform::TFileHolding::Read, TStatus::NotRegular, 0, false},
      {"folder.shx", 5000, Platform::TFileHolding::Read, TStatus::Folder, 0, false},
      {"missing.shx", 5000, Platform::TFileHolding::Read, TStatus::Failed, 0, false},
  };
  struct stat Info {};
  ASSERT_EQ(::stat(Font.c_str(), &Info), 0);
  for (const auto& Case : Cases) {
    const Platform::TRegularFile File = Platform::OpenRegularFile(Dir.File(Case.Name), Case.Limit, Case.Holding);
    EXPECT_EQ(File.Status, Case.Status) << Case.Name;
    EXPECT_EQ(File.Bytes.Size(), Case.Bytes) << Case.Name;
    EXPECT_EQ(File.Bytes.IsMapped(), Case.Mapped) << Case.Name;
    if (Case.Status == TStatus::Read && Case.Bytes > 0) {
      EXPECT_EQ(Text(File.Bytes), std::string(5000, 'f')) << Case.Name;
      EXPECT_EQ(File.Device, Info.st_dev) << Case.Name;
      EXPECT_EQ(File.Inode, Info.st_ino) << Case.Name;
    }
  }
  EXPECT_EQ(Platform::OpenRegularFile(Font, 4999, Platform::TFileHolding::Mapped).Size, 5000u);
  EXPECT_EQ(Platform::OpenRegularFile(Dir.File("missing.shx"), 1, Platform::TFileHolding::Read).Error, ENOENT);
  // A file whose size says nothing has no pages to map: it is read to its end.
  const Platform::TRegularFile Status =
      Platform::OpenRegularFile("/proc/self/status", 1 << 20, Platform::TFileHolding::Mapped);
  EXPECT_EQ(Status.Status, TStatus::Read);
  EXPECT_NE(Text(Status.Bytes).find("Name:"), std::string::npos);
  EXPECT_EQ(Platform::OpenRegularFile("/proc/self/status", 10, Platform::TFileHolding::Mapped).Status, TStatus::TooLarge);
}

}  // namespace
