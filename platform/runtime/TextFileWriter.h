#pragma once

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
// the old file as it was. Where no temporary file can be made or put in its
// place (a folder the user may not write to) but the target is writable, the
// target is written in place: its old contents are then lost only if that
// write fails, and the message says so. A file that cannot be opened for
// writing is refused as the system refuses it ("Permission denied" for a
// read-only file), also where its folder would let it be replaced.
//
// Errors, the old file left as it was:
//   Cannot create file "<full path>". <system reason>
//   Stream write error                                 (writing the temporary file failed)
// and, writing in place:
//   Stream write error. The old contents of "<full path>" are lost
void SaveBytesToFile(const std::string& AFileName, std::string_view AContents);

}  // namespace Platform
