#include "platform/toolkit/SaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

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

}  // namespace

bool TSaveDialog::Execute(QWidget* AOwner) {
  QFileDialog Dialog(AOwner);
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setOption(QFileDialog::DontConfirmOverwrite, !Options.testFlag(ofOverwritePrompt));
  Dialog.setSizeGripEnabled(Options.testFlag(ofEnableSizing));
  Dialog.setNameFilters(NameFilters(QString::fromStdString(Filter)));
  Dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
  if (!InitialDir.empty()) Dialog.setDirectory(QString::fromStdString(InitialDir));
  Dialog.selectFile(QString::fromStdString(FileName));
  for (;;) {
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
    const QString Chosen = Dialog.selectedFiles().constFirst();
    const QFileInfo Info(Chosen);
    if (Options.testFlag(ofPathMustExist) && !Info.absoluteDir().exists()) {
      QMessageBox::warning(&Dialog, Dialog.windowTitle(),
                           Chosen + QStringLiteral("\nThe folder does not exist.\nCheck the folder name and try again."));
      continue;
    }
    if (Options.testFlag(ofNoReadOnlyReturn) && Info.exists() && !Info.isWritable()) {
      QMessageBox::warning(&Dialog, Dialog.windowTitle(),
                           Chosen + QStringLiteral("\nThis file is read-only.\nTry again with a different file name."));
      continue;
    }
    FileName = Chosen.toStdString();
    return true;
  }
}

}  // namespace Platform
