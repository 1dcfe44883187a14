#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The names (without folder) of the entries that match a search pattern
// such as "/home/user/fonts/*.shx": the folder part says where to look, the
// name part is a mask with "*" and "?" that matches without letter case.
// Every kind of entry counts (folders and hidden files too), in the order the
// system lists them. A folder that cannot be read gives no names.
std::vector<std::string> FindFiles(std::string_view APattern);

// The names of the folders in AFolder (links to folders too), in the order
// the system lists them; none when it cannot be read.
std::vector<std::string> FindSubfolders(const std::string& AFolder);

// Whether AName matches AMask ("*" any run, "?" one character), ignoring
// the case of ASCII letters.
bool MatchesMask(std::string_view AName, std::string_view AMask);

}  // namespace Platform
