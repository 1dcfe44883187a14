#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace Platform {

// The folder picker: a prompt above a tree of the file system's folders,
// from "/" down, and OK and Cancel; no button for making a folder. Folder
// names are the system's bytes: the tree shows them with the replacement
// character where they are not UTF-8 and chooses the bytes, so that every
// folder can be chosen (the toolkit's own file dialog leaves such folders
// out). Hidden folders come after the others. A folder's subfolders are
// read when it is first opened.
class TFolderPicker : public QDialog {
public:
  TFolderPicker(const std::string& APrompt, QWidget* AOwner);

  QString Prompt() const;
  // The chosen folder, without a trailing separator ("/" for the root);
  // empty when none is chosen.
  std::string Directory() const;
  // Opens the tree down to ADirectory and chooses it; false, changing
  // nothing, when it is not an existing folder.
  bool SetDirectory(const std::string& ADirectory);

private:
  void ListSubfolders(QTreeWidgetItem& AItem);

  QLabel* FPrompt;
  QTreeWidget* FTree;
};

// Lets the user choose a folder in the folder picker, owned by AOwner and
// centred on its screen, with APrompt above the tree. It opens at ADirectory
// (or at the home folder when that folder does not exist) and, when the
// user confirms, puts the chosen folder's path there and returns true.
bool SelectDirectory(const std::string& APrompt, std::string& ADirectory, QWidget* AOwner);

}  // namespace Platform
