#include "platform/toolkit/SaveDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/PathUtils.h"

namespace Platform {

namespace {

// "Desc (*.shp)|*.shp" becomes the toolkit's "Desc (*.shp)".
QStringList NameFilters(const QString& AFilter) {
  QStringList Filters;
  const QStringList Parts = AFilter.split(u'|');
  for (qsizetype Index = 0; Index + 1 < Parts.size(); Index += 2) {
    const QString& Description = Parts[Index];
    const QString Masks = QString(Parts[Index + 1]).replace(u';', u' ');
    Filters << (Description.contains(u'(' + Masks + u')') ? Description : Description + QStringLiteral(" (") + Masks + u')');
  }
  return Filters;
}

// A path as the dialog shows it, with the replacement character where its
// bytes are not UTF-8; and the bytes of a path the dialog gives back.
QString ShownPath(const std::string& APath) { return QFile::decodeName(QByteArray::fromStdString(APath)); }
std::string PathBytes(const QString& APath) { return QFile::encodeName(APath).toStdString(); }

bool IsFolder(const std::string& APath) {
  struct stat Info {};
  return ::stat(APath.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool Exists(const std::string& APath) {
  struct stat Info {};
  return ::stat(APath.c_str(), &Info) == 0;
}

// Whether this user may write the file, as opening it for writing would find.
bool IsWritable(const std::string& APath) { return ::faccessat(AT_FDCWD, APath.c_str(), W_OK, AT_EACCESS) == 0; }

}  // namespace

bool TSaveDialog::Execute(QWidget* AOwner) {
  QFileDialog Dialog(AOwner);
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  // Replacing is asked below, about the file that is really meant.
  Dialog.setOption(QFileDialog::DontConfirmOverwrite);
  Dialog.setSizeGripEnabled(Options.testFlag(ofEnableSizing));
  Dialog.setNameFilters(NameFilters(QString::fromStdString(Filter)));
  Dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
  if (!InitialDir.empty()) Dialog.setDirectory(ShownPath(InitialDir));
  Dialog.selectFile(ShownPath(FileName));
  // Where the proposal's bytes are not UTF-8, the dialog can only show it;
  // choosing what it shows chooses the proposal's own bytes.
  const std::string Proposed = FullPathName(IncludeTrailingPathDelimiter(InitialDir.empty() ? "." : InitialDir) + FileName);
  for (;;) {
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
    const QString Chosen = Dialog.selectedFiles().constFirst();
    const std::string Path = Chosen == QDir::cleanPath(ShownPath(Proposed)) ? Proposed : PathBytes(Chosen);
    const QString Shown = ShownPath(Path);
    if (Options.testFlag(ofPathMustExist) && !IsFolder(ExtractFilePath(Path))) {
      QMessageBox::warning(&Dialog, Dialog.windowTitle(),
                           Shown + QStringLiteral("\nThe folder does not exist.\nCheck the folder name and try again."));
      continue;
    }
    const bool Existing = Exists(Path);
    if (Options.testFlag(ofNoReadOnlyReturn) && Existing && !IsWritable(Path)) {
      QMessageBox::warning(&Dialog, Dialog.windowTitle(),
                           Shown + QStringLiteral("\nThis file is read-only.\nTry again with a different file name."));
      continue;
    }
    if (Options.testFlag(ofOverwritePrompt) && Existing &&
        QMessageBox::warning(&Dialog, Dialog.windowTitle(),
                             ShownPath(ExtractFileName(Path)) + QStringLiteral(" already exists.\nDo you want to replace it?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      continue;
    FileName = Path;
    return true;
  }
}

}  // namespace Platform
