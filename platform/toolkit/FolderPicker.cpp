/*
 * Builds the folder tree on demand and keeps the bytes of an item's path beside its shown text, so
 * a choice does not depend on how a name is displayed. Expanding an item runs ListSubfolders,
 * which reads that folder once; SetDirectory calls it too while walking down to a given folder.
 * SelectDirectory presets a folder, waits in exec and takes the result from Directory. The tree's
 * current item is the only record of the choice, and OK follows it.
 */
#include "platform/toolkit/FolderPicker.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "platform/runtime/DirectorySearch.h"
#include "platform/runtime/UserPaths.h"

namespace Platform {

namespace {

constexpr int PathRole = Qt::UserRole;  // an item's folder, as bytes
constexpr int StartWidth = 340;
constexpr int StartHeight = 420;
const QString Title = QStringLiteral("Browse For Folder");
const std::string RootFolder = "/";

QString ShownName(const std::string& AName) {
  return QString::fromUtf8(AName.data(), static_cast<qsizetype>(AName.size()));
}

std::string ItemPath(const QTreeWidgetItem& AItem) { return AItem.data(0, PathRole).toByteArray().toStdString(); }

// ShowIndicator gives the item its expand arrow before its subfolders are known. It is also the
// mark, tested in ListSubfolders, that they have not been read yet.
QTreeWidgetItem* NewItem(const std::string& AName, const std::string& APath) {
  auto* Item = new QTreeWidgetItem(QStringList{ShownName(AName)});
  Item->setData(0, PathRole, QByteArray::fromStdString(APath));
  Item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return Item;
}

// The root already ends in the separator: "/" and "usr" give "/usr", while "/usr" and "lib" give
// "/usr/lib".
std::string ChildPath(const std::string& AFolder, const std::string& AName) {
  return AFolder == RootFolder ? RootFolder + AName : AFolder + "/" + AName;
}

// Visible folders before hidden ones; by their shown names without letter case.
bool ComesBefore(const std::string& A, const std::string& B) {
  const bool AHidden = A.starts_with('.'), BHidden = B.starts_with('.');
  if (AHidden != BHidden) return BHidden;
  const int Order = ShownName(A).compare(ShownName(B), Qt::CaseInsensitive);
  // Names that differ only in case, such as "Docs" and "docs", fall back to byte order ("Docs"
  // first), so their order does not vary between listings.
  return Order != 0 ? Order < 0 : A < B;
}

// Compares the stored paths, not the shown texts: two names with different invalid bytes can look
// alike in the tree. Null when no child matches.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem& AParent, const std::string& AName) {
  const std::string Path = ChildPath(ItemPath(AParent), AName);
  for (int Index = 0; Index < AParent.childCount(); ++Index)
    if (ItemPath(*AParent.child(Index)) == Path) return AParent.child(Index);
  return nullptr;
}

}  // namespace

TFolderPicker::TFolderPicker(const std::string& APrompt, QWidget* AOwner)
    : QDialog(AOwner), FPrompt(new QLabel(ShownName(APrompt), this)), FTree(new QTreeWidget(this)) {
  setWindowTitle(Title);
  setSizeGripEnabled(true);
  FTree->setHeaderHidden(true);
  FTree->setColumnCount(1);
  FTree->setUniformRowHeights(true);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(FPrompt);
  Layout->addWidget(FTree);
  Layout->addWidget(Buttons);
  FPrompt->setBuddy(FTree);

  QPushButton* Ok = Buttons->button(QDialogButtonBox::Ok);
  Ok->setEnabled(false);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FTree, &QTreeWidget::currentItemChanged, Ok, [Ok](QTreeWidgetItem* ACurrent) { Ok->setEnabled(ACurrent != nullptr); });
  connect(FTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* AItem) { ListSubfolders(*AItem); });

  FTree->addTopLevelItem(NewItem(RootFolder, RootFolder));
  resize(StartWidth, StartHeight);
}

QString TFolderPicker::Prompt() const { return FPrompt->text(); }

std::string TFolderPicker::Directory() const {
  const QTreeWidgetItem* Current = FTree->currentItem();
  return Current != nullptr ? ItemPath(*Current) : std::string();
}

// Once per folder: later changes on disk show when the picker opens again.
void TFolderPicker::ListSubfolders(QTreeWidgetItem& AItem) {
  // SetDirectory calls this directly and then again through itemExpanded; without this test the
  // second call would add the children twice.
  if (AItem.childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) return;
  const std::string Folder = ItemPath(AItem);
  std::vector<std::string> Names = FindSubfolders(Folder);
  std::sort(Names.begin(), Names.end(), ComesBefore);
  QList<QTreeWidgetItem*> Children;
  Children.reserve(static_cast<qsizetype>(Names.size()));
  for (const std::string& Name : Names) Children << NewItem(Name, ChildPath(Folder, Name));
  AItem.addChildren(Children);
  // Marks the folder as read, and drops the arrow if it turned out to have no subfolders.
  AItem.setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool TFolderPicker::SetDirectory(const std::string& ADirectory) {
  std::error_code Error;
  if (ADirectory.empty() || !std::filesystem::is_directory(ADirectory, Error)) return false;
  // Makes a relative path absolute and folds "." and "..", so that each part names one level of
  // the tree: "/usr/./lib/" becomes "/usr/lib/", whose last part is empty. For "/" the loop below
  // has no parts and the root item itself is chosen.
  const std::filesystem::path Path = std::filesystem::absolute(ADirectory, Error).lexically_normal();
  if (Error) return false;
  QTreeWidgetItem* Item = FTree->topLevelItem(0);
  for (const auto& Part : Path.relative_path()) {
    const std::string Name = Part.string();
    if (Name.empty()) continue;  // after a trailing separator
    // Has to run before the search, which sees only children already in the tree.
    ListSubfolders(*Item);
    QTreeWidgetItem* Child = ChildNamed(*Item, Name);
    if (Child == nullptr) {
      // A folder that may be entered but not read lists nothing; its
      // subfolders on the way are still reached.
      Child = NewItem(Name, ChildPath(ItemPath(*Item), Name));
      Item->addChild(Child);
    }
    Item->setExpanded(true);
    Item = Child;
  }
  FTree->setCurrentItem(Item);
  FTree->scrollToItem(Item);
  return true;
}

bool SelectDirectory(const std::string& APrompt, std::string& ADirectory, QWidget* AOwner) {
  TFolderPicker Picker(APrompt, AOwner);
  if (!Picker.SetDirectory(ADirectory)) Picker.SetDirectory(HomeDirectory());
  if (const QScreen* Screen = AOwner != nullptr ? AOwner->screen() : nullptr) {
    QRect Frame = Picker.frameGeometry();
    Frame.moveCenter(Screen->availableGeometry().center());
    Picker.move(Frame.topLeft());
  }
  if (Picker.exec() != QDialog::Accepted || Picker.Directory().empty()) return false;
  // Written only after confirmation, so a cancelled dialog leaves the caller's folder as it was.
  ADirectory = Picker.Directory();
  return true;
}

}  // namespace Platform
