#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/TextFileWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using Platform::SaveBytesToFile;
using TestSupport::FileNamesIn;
using TestSupport::ReadText;
using TestSupport::RunInChild;
using TestSupport::TTempDir;

namespace fs = std::filesystem;

namespace {

// The message of the error SaveBytesToFile raises, or "" when it succeeds.
std::string SaveError(const std::string& AFileName, std::string_view AContents) {
  try {
    SaveBytesToFile(AFileName, AContents);
    return {};
  } catch (const Platform::Exception& Error) {
    return Error.what();
  }
}

fs::perms Mode(const std::string& AFileName) { return fs::status(AFileName).permissions(); }

// A folder the child may read but not write, holding files the child owns.
class TLockedFolder {
public:
  TLockedFolder() {
    fs::permissions(FDir.Path(), fs::perms(0755));
    TestSupport::GiveToChild(FDir.Path());
  }
  std::string ChildFile(std::string_view AName, std::string_view AText, fs::perms AMode) const {
    const std::string Name = FDir.Write(AName, AText);
    TestSupport::GiveToChild(Name);
    fs::permissions(Name, AMode);
    return Name;
  }
  // The child may no longer make files here.
  void Lock() const {
    if (::chown(FDir.Path().c_str(), 0, 0) != 0 && ::geteuid() == 0) ADD_FAILURE() << "chown";
    fs::permissions(FDir.Path(), fs::perms(0555));
  }
  ~TLockedFolder() { fs::permissions(FDir.Path(), fs::perms(0755)); }
  const TTempDir& Dir() const { return FDir; }

private:
  TTempDir FDir;
};

TEST(TextFileWriter, ReplacesAFileAndKeepsItsRights) {
  const TTempDir Dir;
  EXPECT_EQ(SaveError(Dir.File("new.shp"), "first"), "");
  EXPECT_EQ(ReadText(Dir.File("new.shp")), "first");
  fs::permissions(Dir.File("new.shp"), fs::perms(0640));
  EXPECT_EQ(SaveError(Dir.File("new.shp"), "second"), "");
  EXPECT_EQ(ReadText(Dir.File("new.shp")), "second");
  EXPECT_EQ(Mode(Dir.File("new.shp")), fs::perms(0640));
  EXPECT_EQ(FileNamesIn(Dir.Path()), std::vector<std::string>{"new.shp"});
}

TEST(TextFileWriter, ALongNameNeedsNoLongerTemporaryName) {
  const TTempDir Dir;
  const std::string Name = Dir.File(std::string(250, 'n') + ".shp");
  EXPECT_EQ(SaveError(Name, "text"), "");
  EXPECT_EQ(ReadText(Name), "text");
}

// A symbolic link is written through: the target takes the text, and the
// link stays a link. A link to nothing makes its target.
TEST(TextFileWriter, LinksAreWrittenThrough) {
  const TTempDir Dir;
  fs::create_directory(Dir.File("real"));
  Dir.Write("real/target.shp", std::string_view("old"));
  fs::create_symlink("real/target.shp", Dir.File("link.shp"));
  fs::create_symlink("link.shp", Dir.File("link-to-link.shp"));
  fs::create_symlink("real/missing.shp", Dir.File("dangling.shp"));
  EXPECT_EQ(SaveError(Dir.File("link-to-link.shp"), "new"), "");
  EXPECT_EQ(ReadText(Dir.File("real/target.shp")), "new");
  EXPECT_TRUE(fs::is_symlink(Dir.File("link.shp")));
  EXPECT_TRUE(fs::is_symlink(Dir.File("link-to-link.shp")));
  EXPECT_EQ(SaveError(Dir.File("dangling.shp"), "made"), "");
  EXPECT_TRUE(fs::is_symlink(Dir.File("dangling.shp")));
  EXPECT_EQ(ReadText(Dir.File("real/missing.shp")), "made");
  EXPECT_EQ(FileNamesIn(Dir.File("real")), (std::vector<std::string>{"missing.shp", "target.shp"}));

  fs::create_symlink("loop-b", Dir.File("loop-a"));
  fs::create_symlink("loop-a", Dir.File("loop-b"));
  EXPECT_EQ(SaveError(Dir.File("loop-a"), "x"),
            "Cannot create file \"" + Dir.File("loop-a") + "\". Too many levels of symbolic links");
}

// Only regular files are written: a folder or a pipe (here behind a link) is
// refused and stays what it is.
TEST(TextFileWriter, OnlyRegularFilesAreWritten) {
  const TTempDir Dir;
  fs::create_directory(Dir.File("folder.shp"));
  ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", Dir.File("fifo.shp"));
  EXPECT_EQ(SaveError(Dir.File("folder.shp"), "x"), "Cannot create file \"" + Dir.File("folder.shp") + "\". Is a directory");
  EXPECT_EQ(SaveError(Dir.File("fifo.shp"), "x"), "Cannot create file \"" + Dir.File("fifo.shp") + "\". Not a regular file");
  EXPECT_TRUE(fs::is_fifo(Dir.File("fifo")));
  EXPECT_TRUE(fs::is_directory(Dir.File("folder.shp")));
}

// A writable file in a folder the user may not write to is written in place;
// a new file there cannot be made.
TEST(TextFileWriter, AWritableFileInALockedFolderIsWrittenInPlace) {
  const TLockedFolder Folder;
  const std::string File = Folder.ChildFile("settings.ini", "old", fs::perms(0644));
  Folder.Lock();
  EXPECT_EQ(RunInChild([&] { return SaveError(File, "new text"); }), "");
  EXPECT_EQ(ReadText(File), "new text");
  EXPECT_EQ(FileNamesIn(Folder.Dir().Path()), std::vector<std::string>{"settings.ini"});
  const std::string Fresh = Folder.Dir().File("fresh.shp");
  EXPECT_EQ(RunInChild([&] { return SaveError(Fresh, "x"); }), "Cannot create file \"" + Fresh + "\". Permission denied");
}

// A read-only file is refused, also where its folder would let it be replaced.
TEST(TextFileWriter, AReadOnlyFileIsRefused) {
  const TLockedFolder Folder;
  const std::string File = Folder.ChildFile("export.shp", "old", fs::perms(0444));
  EXPECT_EQ(RunInChild([&] { return SaveError(File, "new"); }), "Cannot create file \"" + File + "\". Permission denied");
  EXPECT_EQ(ReadText(File), "old");
  EXPECT_EQ(Mode(File), fs::perms(0444));
  EXPECT_EQ(FileNamesIn(Folder.Dir().Path()), std::vector<std::string>{"export.shp"});
}

// The child may write no more than 4 bytes into any file.
std::string SaveWithSmallFileLimit(const std::string& AFileName, std::string_view AContents) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit Limit{4, 4};
  if (::setrlimit(RLIMIT_FSIZE, &Limit) != 0) return "setrlimit";
  return SaveError(AFileName, AContents);
}

// A write that fails names the file and the cause, and says what became of
// the file: an old one is left as it was, a new one is not made.
TEST(TextFileWriter, AFailedWriteLeavesTheOldFile) {
  const TLockedFolder Folder;
  const std::string File = Folder.ChildFile("export.shp", "old", fs::perms(0644));
  const std::string Fresh = Folder.Dir().File("fresh.shp");
  EXPECT_EQ(RunInChild([&] { return SaveWithSmallFileLimit(File, "longer text"); }),
            "Cannot write file \"" + File + "\". Not enough space (file size limit exceeded); the file is unchanged");
  EXPECT_EQ(RunInChild([&] { return SaveWithSmallFileLimit(Fresh, "longer text"); }),
            "Cannot write file \"" + Fresh + "\". Not enough space (file size limit exceeded); nothing is written");
  EXPECT_EQ(ReadText(File), "old");
  EXPECT_EQ(FileNamesIn(Folder.Dir().Path()), std::vector<std::string>{"export.shp"});
}

// The in-place write reserves the whole new size before it touches the old
// contents: a full disk or a quota (here a limit on the file size) fails
// there, and the file is left byte for byte.
TEST(TextFileWriter, AReservationThatFailsLeavesTheOldFileByteForByte) {
  const TLockedFolder Folder;
  const std::string File = Folder.ChildFile("settings.ini", "old", fs::perms(0644));
  Folder.Lock();
  EXPECT_EQ(RunInChild([&] { return SaveWithSmallFileLimit(File, "longer text"); }),
            "Cannot write file \"" + File + "\". Not enough space (file size limit exceeded); the file is unchanged");
  EXPECT_EQ(ReadText(File), "old");
  EXPECT_EQ(FileNamesIn(Folder.Dir().Path()), std::vector<std::string>{"settings.ini"});
}

// Both ways to the in-place write, a folder that takes no new file and a
// rename the system refuses (a sticky folder, as /tmp, where the file is
// another user's but writable), leave the new contents alone: shorter ones
// leave no tail of the old, and the file keeps its owner and rights.
TEST(TextFileWriter, TheInPlaceWriteLeavesNoOldTail) {
  const std::string Old = "old contents, much longer than the new ones";
  const TLockedFolder Locked;
  const std::string InLocked = Locked.ChildFile("locked.shp", Old, fs::perms(0644));
  Locked.Lock();
  EXPECT_EQ(RunInChild([&] { return SaveError(InLocked, "new"); }), "");
  EXPECT_EQ(ReadText(InLocked), "new");
  EXPECT_EQ(FileNamesIn(Locked.Dir().Path()), std::vector<std::string>{"locked.shp"});

  if (::geteuid() != 0) GTEST_SKIP() << "a file the child may write but not replace needs another owner (root)";
  const TTempDir Sticky;
  fs::permissions(Sticky.Path(), fs::perms(01777));
  const std::string Shared = Sticky.Write("shared.shp", Old);  // root's
  fs::permissions(Shared, fs::perms(0666));
  EXPECT_EQ(RunInChild([&] { return SaveError(Shared, "new text"); }), "");
  EXPECT_EQ(ReadText(Shared), "new text");
  struct stat Info {};
  ASSERT_EQ(::stat(Shared.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_uid, 0u);
  EXPECT_EQ(Mode(Shared), fs::perms(0666));
  EXPECT_EQ(FileNamesIn(Sticky.Path()), std::vector<std::string>{"shared.shp"});
}

// With TExistingFile::Keep a file that is there stays, also one that comes
// to be there while the new contents are written; a new file is made.
TEST(TextFileWriter, KeepNeverReplacesAFile) {
  const TTempDir Dir;
  const auto Text = [](std::string_view AText) { return [AText](const Platform::TByteSink& ASink) { ASink(AText); }; };
  const auto KeepError = [](const std::string& AFileName, const Platform::TContentWriter& AWriter) {
    try {
      Platform::SaveToFile(AFileName, AWriter, Platform::TExistingFile::Keep);
      return std::string();
    } catch (const Platform::Exception& Error) {
      return std::string(Error.what());
    }
  };
  const std::string Kept = Dir.Write("kept.shp", std::string_view("mine"));
  EXPECT_EQ(KeepError(Kept, Text("new")), "Cannot create file \"" + Kept + "\". File exists");
  EXPECT_EQ(ReadText(Kept), "mine");
  EXPECT_EQ(KeepError(Dir.File("new.shp"), Text("made")), "");
  EXPECT_EQ(ReadText(Dir.File("new.shp")), "made");

  const std::string Raced = Dir.File("raced.shp");
  const auto Racing = [&](const Platform::TByteSink& ASink) {
    ASink("half");
    Dir.Write("raced.shp", std::string_view("theirs"));
    ASink(" and the rest");
  };
  EXPECT_EQ(KeepError(Raced, Racing), "Cannot create file \"" + Raced + "\". File exists");
  EXPECT_EQ(ReadText(Raced), "theirs");
  EXPECT_EQ(FileNamesIn(Dir.Path()), (std::vector<std::string>{"kept.shp", "new.shp", "raced.shp"}));
}

}  // namespace

namespace {

// Contents made while they are written arrive whole and in order, in place
// as through a temporary file; a maker that fails leaves the old file.
TEST(TextFileWriter, ContentsWrittenPieceByPiece) {
  const auto Pieces = [](const Platform::TByteSink& ASink) {
    ASink("first,");
    ASink("");
    ASink(std::string(300'000, 'x'));
    ASink(",last");
  };
  const std::string Expected = "first," + std::string(300'000, 'x') + ",last";
  const TTempDir Dir;
  const std::string File = Dir.Write("out.shp", "old");
  Platform::SaveToFile(File, Pieces);
  EXPECT_TRUE(ReadText(File) == Expected);

  const TLockedFolder Folder;
  const std::string InPlace = Folder.ChildFile("in-place.shp", "old", fs::perms(0644));
  Folder.Lock();
  EXPECT_EQ(RunInChild([&] {
              Platform::SaveToFile(InPlace, Pieces);
              return std::string();
            }),
            "");
  EXPECT_TRUE(ReadText(InPlace) == Expected);

  const auto Failing = [](const Platform::TByteSink& ASink) {
    ASink("half of it");
    throw Platform::Exception("no more");
  };
  EXPECT_THROW(Platform::SaveToFile(File, Failing), Platform::Exception);
  EXPECT_TRUE(ReadText(File) == Expected);
  EXPECT_EQ(FileNamesIn(Dir.Path()), std::vector<std::string>{"out.shp"});
}

// Small pieces reach the file in few large writes, in their order; a piece
// as large as a buffer is passed on whole, after what was gathered before it.
TEST(TextFileWriter, SmallPiecesAreGatheredIntoFewWrites) {
  const std::string Large(Platform::GatheredWriteSize + 5, 'L');
  std::string Expected;
  std::vector<std::size_t> Writes;
  std::string Written;
  Platform::WriteGathered(
      [&](const Platform::TByteSink& ASink) {
        for (int Piece = 0; Piece < 100000; ++Piece) {
          const std::string Text = std::to_string(Piece) + ",";
          Expected += Text;
          ASink(Text);
          if (Piece == 50000) {
            Expected += Large;
            ASink(Large);
          }
        }
      },
      [&](std::string_view APiece) {
        Writes.push_back(APiece.size());
        Written += APiece;
      });
  EXPECT_TRUE(Written == Expected);
  EXPECT_LE(Writes.size(), 6u);
  EXPECT_NE(std::find(Writes.begin(), Writes.end(), Large.size()), Writes.end());
  for (const std::size_t Size : Writes) EXPECT_TRUE(Size <= Platform::GatheredWriteSize || Size == Large.size());
}

}  // namespace

namespace {

// What the writer's sync found when it was called: the file it flushed
// (its inode, 0 for a handle that is no open file, and its size) and the
// file the target's name led to at that moment (0: none).
struct TSyncCall {
  ino_t Flushed = 0;
  off_t Size = -1;
  ino_t Target = 0;
};

// The sync is a plain function: what it looks at and what it found are
// the test's own globals, set by TRecordedSync.
std::string SyncTarget;
std::vector<TSyncCall> SyncCalls;
int SyncFailure = 0;  // the error number the sync fails with, 0 for none

ino_t Inode(const std::string& AFileName) {
  struct stat Info {};
  return ::stat(AFileName.c_str(), &Info) == 0 ? Info.st_ino : 0;
}

int RecordingSync(int AHandle) {
  TSyncCall Call;
  struct stat Info {};
  if (::fstat(AHandle, &Info) == 0) {
    Call.Flushed = Info.st_ino;
    Call.Size = Info.st_size;
  }
  Call.Target = Inode(SyncTarget);
  SyncCalls.push_back(Call);
  if (SyncFailure == 0) return ::fsync(AHandle);
  errno = SyncFailure;
  return -1;
}

// RecordingSync in the place of fsync for as long as it lives.
class TRecordedSync {
public:
  explicit TRecordedSync(const std::string& ATarget, int AFailure = 0) {
    SyncTarget = ATarget;
    SyncCalls.clear();
    SyncFailure = AFailure;
    FOld = Platform::SetFileSync(RecordingSync);
  }
  ~TRecordedSync() { Platform::SetFileSync(FOld); }
  TRecordedSync(const TRecordedSync&) = delete;
  TRecordedSync& operator=(const TRecordedSync&) = delete;

private:
  Platform::TFileSync FOld = nullptr;
};

// A file that replaces another is flushed whole while the old one still
// stands under the name, and it is the flushed file that then takes the
// name: a crash leaves the old contents or the new ones. A new file is not
// flushed; a crash loses nothing that was there.
TEST(TextFileWriter, TheNewContentsReachTheDiskBeforeTheyReplaceTheOld) {
  const TTempDir Dir;
  const std::string File = Dir.Write("font.shp", std::string_view("old"));
  const ino_t Old = Inode(File);
  const TRecordedSync Sync(File);
  EXPECT_EQ(SaveError(File, "new contents"), "");
  ASSERT_EQ(SyncCalls.size(), 1u);
  EXPECT_EQ(SyncCalls[0].Target, Old);
  EXPECT_NE(SyncCalls[0].Flushed, Old);
  EXPECT_EQ(SyncCalls[0].Size, 12);
  EXPECT_EQ(SyncCalls[0].Flushed, Inode(File));
  EXPECT_EQ(ReadText(File), "new contents");

  SyncCalls.clear();
  EXPECT_EQ(SaveError(Dir.File("new.shp"), "made"), "");
  EXPECT_TRUE(SyncCalls.empty());
}

// Written in place, the file itself is flushed once its new contents are
// whole and cut to their size.
TEST(TextFileWriter, AFileWrittenInPlaceIsFlushedWhole) {
  const TLockedFolder Folder;
  const std::string File = Folder.ChildFile("settings.ini", "old contents, longer than the new", fs::perms(0644));
  Folder.Lock();
  const TRecordedSync Sync(File);
  EXPECT_EQ(RunInChild([&] {
              const std::string Error = SaveError(File, "new text");
              std::string Seen = Error + std::to_string(SyncCalls.size()) + " flush";
              for (const TSyncCall& Call : SyncCalls)
                Seen += Call.Flushed == Call.Target ? " of the file, " + std::to_string(Call.Size) + " bytes" : " of another file";
              return Seen;
            }),
            "1 flush of the file, 8 bytes");
  EXPECT_EQ(ReadText(File), "new text");
}

// A disk that does not take the bytes at the flush (an I/O error) is named
// with the file: a replaced file is left as it was and the temporary file
// goes; written in place, the old contents are gone and the message says so.
TEST(TextFileWriter, AFailedFlushNamesTheFileAndWhatBecameOfIt) {
  const TTempDir Dir;
  const std::string File = Dir.Write("font.shp", std::string_view("old"));
  {
    const TRecordedSync Sync(File, EIO);
    EXPECT_EQ(SaveError(File, "new contents"),
              "Cannot write file \"" + File + "\". Input/output error (the disk or device failed); the file is unchanged");
  }
  EXPECT_EQ(ReadText(File), "old");
  EXPECT_EQ(FileNamesIn(Dir.Path()), std::vector<std::string>{"font.shp"});

  const TLockedFolder Folder;
  const std::string InPlace = Folder.ChildFile("settings.ini", "old", fs::perms(0644));
  Folder.Lock();
  const TRecordedSync Sync(InPlace, EIO);
  EXPECT_EQ(RunInChild([&] { return SaveError(InPlace, "new text"); }),
            "Cannot write file \"" + InPlace + "\". Input/output error (the disk or device failed); its old contents are lost");
}

}  // namespace
