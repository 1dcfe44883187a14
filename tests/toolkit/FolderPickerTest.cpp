/*
 * Checks the folder picker in two ways: as an object whose tree and directory are read directly,
 * and through SelectDirectory, where a prepared answer inspects the modal dialog and cancels it.
 * Both work on a fresh temporary folder, so the expected names are known exactly.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>

#include "platform/toolkit/FolderPicker.h"
#include "tests/support/TempDir.h"
#include "tests/viewer/ModalAnswer.h"

using Platform::TFolderPicker;

namespace {

QStringList ChildNames(const QTreeWidgetItem& AItem) {
  QStringList Names;
  for (int Index = 0; Index < AItem.childCount(); ++Index) Names << AItem.child(Index)->text(0);
  return Names;
}

TEST(FolderPicker, ListsFoldersOnlyVisibleOnesFirst) {
  const TestSupport::TTempDir Dir;
  // The byte E9 alone is not valid UTF-8, so this name cannot be shown as it is.
  for (const char* Name : {"b", "A", ".hidden", "c", "caf\xE9"}) std::filesystem::create_directory(Dir.File(Name));
  Dir.Write("file.shx", std::string_view("x"));
  TFolderPicker Picker("Выберите папку:", nullptr);
  ASSERT_TRUE(Picker.SetDirectory(Dir.File("")));
  EXPECT_EQ(Picker.Directory(), Dir.Path().string());
  EXPECT_EQ(Picker.Prompt(), "Выберите папку:");
  auto* Tree = Picker.findChild<QTreeWidget*>();
  QTreeWidgetItem* Current = Tree->currentItem();
  Tree->expandItem(Current);
  EXPECT_EQ(ChildNames(*Current), (QStringList{"A", "b", "c", "caf\uFFFD", ".hidden"}));
  // The way down from the root is open.
  for (const QTreeWidgetItem* Item = Current->parent(); Item != nullptr; Item = Item->parent()) EXPECT_TRUE(Item->isExpanded());
  EXPECT_EQ(Tree->topLevelItem(0)->text(0), "/");

  // Child 3 is the folder with the odd byte. Its label has lost that byte, so the path must come
  // from somewhere other than the shown text.
  Tree->setCurrentItem(Current->child(3));
  EXPECT_EQ(Picker.Directory(), Dir.File("caf\xE9"));
  // A refused folder leaves the earlier choice in place.
  EXPECT_FALSE(Picker.SetDirectory(Dir.File("missing")));
  EXPECT_EQ(Picker.Directory(), Dir.File("caf\xE9"));
  ASSERT_TRUE(Picker.SetDirectory("/"));
  EXPECT_EQ(Picker.Directory(), "/");
}

// The picker opens at the given folder, or at home where there is none; a
// cancelled choice changes nothing.
TEST(FolderPicker, OpensAtTheFolderOrAtHome) {
  const TestSupport::TTempDir Dir;
  const std::string Home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/";
  const std::pair<std::string, std::string> Cases[] = {
      {Dir.File(""), Dir.Path().string()},
      {Dir.File("missing/"), std::filesystem::path(Home).lexically_normal().string()},
  };
  for (const auto& [Start, Opened] : Cases) {
    TestSupport::TModalAnswers Answers;
    std::string Shown;
    // The answer is prepared before the call below, which shows the dialog.
    Answers.Then([&](QWidget& AModal) {
      Shown = dynamic_cast<TFolderPicker&>(AModal).Directory();
      dynamic_cast<QDialog&>(AModal).reject();
    });
    std::string Directory = Start;
    EXPECT_FALSE(Platform::SelectDirectory("?", Directory, nullptr));
    // Start ends in a slash while the picker reports none, so even a mere tidying of the path
    // would show here.
    EXPECT_EQ(Directory, Start);
    EXPECT_EQ(Shown, Opened) << Start;
  }
}

}  // namespace
