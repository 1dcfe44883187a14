#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/PathUtils.h"  // FullPathName, which callers of this header use

namespace Platform {

// Writes AContents as the whole new content of AFileName without ever
// destroying the old file: the bytes go to a temporary file beside it, which
// replaces the target only once it is complete. On any failure the temporary
// file is removed, the old file is left as it was, and an Exception is raised:
//   Cannot create file "<full path>". <system reason>   (cannot create or replace)
//   Stream write error                                   (a write failed)
void SaveBytesToFile(const std::string& AFileName, std::string_view AContents);

}  // namespace Platform
