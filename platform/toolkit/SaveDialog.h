#pragma once

#include <QFlags>

#include <string>

class QWidget;

namespace Platform {

// A save-file dialog: the toolkit's own (not the desktop's), so it behaves
// the same everywhere.
class TSaveDialog {
public:
  enum TOpenOption {
    ofOverwritePrompt = 0x1,   // ask before replacing an existing file
    ofHideReadOnly = 0x2,      // no read-only check box (there is none here)
    ofPathMustExist = 0x4,     // the folder must exist
    ofNoReadOnlyReturn = 0x8,  // refuse a file that cannot be written
    ofEnableSizing = 0x10,     // resizable (always so here)
  };
  using TOpenOptions = QFlags<TOpenOption>;

  // Pairs of description and mask separated by "|", e.g. "Text (*.txt)|*.txt".
  std::string Filter;
  // Added to a chosen name that has no extension.
  std::string DefaultExt;
  // The proposed name; after Execute, the chosen file's full path.
  std::string FileName;
  std::string InitialDir;
  TOpenOptions Options;

  // Shows the dialog owned by AOwner; true when the user chose a file.
  bool Execute(QWidget* AOwner);
};

}  // namespace Platform

Q_DECLARE_OPERATORS_FOR_FLAGS(Platform::TSaveDialog::TOpenOptions)
