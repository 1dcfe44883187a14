#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/PathUtils.h"  // FullPathName, which callers of this header use

namespace Platform {

// Writes AContents as the whole new content of AFileName.
//
// A symbolic link is followed: its target takes the text and the link stays.
// Only a regular file (or a new one) is written. The bytes go to a temporary
// file beside the target, which replaces it only once complete and keeps its
// rights (and, where the system allows, its owner), so that a failure leaves
// the old file as it was. A file that replaces another is flushed to the
// disk (fsync) before its rename, so that a crash leaves the old contents
// or the new ones, never an empty file; a new file is not.
//
// Where no temporary file can be made or put in its place (a folder the
// user may not write to) but the target is writable, the target is written
// in place: the new size is reserved first (a full disk or a quota fails
// there, the old contents untouched), then the contents are written from
// the start and the file cut to their size. The old contents are lost only
// if a write fails after that, and the message says so. A file that cannot
// be opened for writing is refused as the system refuses it ("Permission
// denied" for a read-only file), also where its folder would let it be
// replaced.
//
// Errors:
//   Cannot create file "<full path>". <system reason>
//   Cannot write file "<full path>". <reason>; <what became of the file>
// with the reason as WriteFailureReason words it ("Not enough space" for a
// full disk) and after it "nothing is written" for a new file, "the file is
// unchanged" where the old file is left as it was (also where the space for
// an in-place write could not be reserved), and "its old contents are lost"
// where an in-place write failed after it began.
void SaveBytesToFile(const std::string& AFileName, std::string_view AContents);

// What a write that failed with the system's error number AError says of
// its cause, in plain words: "Not enough space" for a full disk, "Not
// enough space (disk quota exceeded)", "Not enough space (file size limit
// exceeded)", "Input/output error (the disk or device failed)", "Broken pipe
// (the program reading it has stopped)", else the system's own text.
std::string WriteFailureReason(int AError);

// Raises Cannot write file "<full path>". <reason>; AConsequence, the
// reason as WriteFailureReason gives it for AError; no "; AConsequence"
// when it is empty.
[[noreturn]] void WriteError(const std::string& AFileName, int AError, std::string_view AConsequence);

// The consequences the messages name, for the writers of other outputs too.
inline constexpr std::string_view NothingWritten = "nothing is written";
inline constexpr std::string_view FileUnchanged = "the file is unchanged";
inline constexpr std::string_view OldContentsLost = "its old contents are lost";
inline constexpr std::string_view OutputIncomplete = "the output is incomplete";  // a device or pipe written in part

// The call that flushes an open file's bytes to the disk, as fsync does:
// 0 when it did, else -1 with errno set.
using TFileSync = int (*)(int AHandle);
// Puts ASync in the place of fsync for every file written from now on
// (nullptr: fsync again) and returns the one it replaces, so that a test
// sees which file is flushed and when (before the rename, not after).
TFileSync SetFileSync(TFileSync ASync);

// Takes each piece of a file's contents, in order.
using TByteSink = std::function<void(std::string_view)>;
// Writes a file's whole contents into the sink it is given, piece by piece.
// It may be called a second time, when a file that could not be replaced is
// written in place; it must then give the same bytes again.
using TContentWriter = std::function<void(const TByteSink&)>;

// What becomes of a file that is already there.
enum class TExistingFile {
  Replace,  // it is replaced
  Keep,     // it stays, and the save fails: Cannot create file "<full path>". File exists
};

// Runs AWriteContents with its pieces gathered into writes of about
// GatheredWriteSize bytes to ASink, the last one when it returns: contents
// made a little at a time (a shape, a line) then cost a system call a
// buffer, not one a piece. A piece as large as a buffer goes on whole.
inline constexpr std::size_t GatheredWriteSize = 256 * 1024;
void WriteGathered(const TContentWriter& AWriteContents, const TByteSink& ASink);

// SaveBytesToFile for contents made while they are written, so that a large
// file need not be held in memory whole: the same rules and messages. With
// ARule Keep a file that exists, or comes to exist while the new one is
// written, is never replaced.
void SaveToFile(const std::string& AFileName, const TContentWriter& AWriteContents,
                TExistingFile ARule = TExistingFile::Replace);

}  // namespace Platform
