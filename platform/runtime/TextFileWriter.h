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
// Errors, the old file left as it was:
//   Cannot create file "<full path>". <system reason>
//   Stream write error                                 (writing the temporary file failed)
//   Cannot write file "<full path>". Not enough space; the file is unchanged
// and, writing in place:
//   Stream write error. The old contents of "<full path>" are lost
void SaveBytesToFile(const std::string& AFileName, std::string_view AContents);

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
