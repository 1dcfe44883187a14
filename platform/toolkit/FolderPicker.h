#pragma once

#include <string>

class QWidget;

namespace Platform {

// Lets the user choose a folder in the toolkit's own folder dialog, owned by
// AOwner and centred on its screen, with APrompt above the folder tree,
// file-system folders only and no button for making a folder. It opens at
// ADirectory (or its own default place when that folder does not exist) and,
// when the user confirms, puts the chosen folder there and returns true.
bool SelectDirectory(const std::string& APrompt, std::string& ADirectory, QWidget* AOwner);

}  // namespace Platform
