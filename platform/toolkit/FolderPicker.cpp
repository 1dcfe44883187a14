#include "platform/toolkit/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QScreen>
#include <QWidget>

namespace Platform {

bool SelectDirectory(const std::string& APrompt, std::string& ADirectory, QWidget* AOwner) {
  QFileDialog Dialog(AOwner);
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  Dialog.setOption(QFileDialog::ShowDirsOnly);
  Dialog.setOption(QFileDialog::ReadOnly);  // no folder making, renaming or deleting
  Dialog.setFileMode(QFileDialog::Directory);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setSizeGripEnabled(true);
  Dialog.setLabelText(QFileDialog::LookIn, QString::fromStdString(APrompt));
  const QString Start = QString::fromStdString(ADirectory);
  if (!Start.isEmpty() && QDir(Start).exists()) Dialog.setDirectory(Start);

  Dialog.adjustSize();
  if (const QScreen* Screen = AOwner != nullptr ? AOwner->screen() : nullptr) {
    QRect Frame = Dialog.frameGeometry();
    Frame.moveCenter(Screen->availableGeometry().center());
    Dialog.move(Frame.topLeft());
  }
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
  ADirectory = QDir::toNativeSeparators(Dialog.selectedFiles().constFirst()).toStdString();
  return true;
}

}  // namespace Platform
