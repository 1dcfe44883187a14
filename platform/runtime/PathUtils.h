#pragma once

#include <string>
#include <string_view>

namespace Platform {

inline constexpr char PathDelim = '/';

// AFileName with its extension (from the last "." of the name part on)
// replaced by AExtension; an empty AExtension removes it.
std::string ChangeFileExt(std::string_view AFileName, std::string_view AExtension);
// The name part: everything after the last separator.
std::string ExtractFileName(std::string_view AFileName);
// The folder part, with its trailing separator; empty when there is none.
std::string ExtractFilePath(std::string_view AFileName);
// APath with a separator appended when it does not end with one.
std::string IncludeTrailingPathDelimiter(std::string_view APath);
// The absolute form of a path, as shown in messages.
std::string FullPathName(const std::string& AFileName);

}  // namespace Platform
