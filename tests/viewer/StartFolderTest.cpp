#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TempDir.h"
#include "viewer/StartFolder.h"

namespace {

// A first start opens the installed free fonts where they are, the home
// folder otherwise.
TEST(StartFolder, TheInstalledFontsWhenTheyAreThereElseHome) {
  TestSupport::TTempDir Installed;
  const char* Home = std::getenv("HOME");
  ASSERT_NE(Home, nullptr);
  const std::string HomeFolder = std::filesystem::path(Home).string();
  const std::string Folder = Installed.Path().string();
  EXPECT_EQ(UfrmMain::StartFontsFolder(Folder), Folder + "/");
  EXPECT_EQ(UfrmMain::StartFontsFolder(Folder + "/"), Folder + "/");
  EXPECT_EQ(UfrmMain::StartFontsFolder(Folder + "/absent"), HomeFolder + (HomeFolder.ends_with('/') ? "" : "/"));
  EXPECT_EQ(UfrmMain::StartFontsFolder(""), HomeFolder + (HomeFolder.ends_with('/') ? "" : "/"));
  // A file of that name is no folder of fonts.
  const std::string File = Installed.Write("file", std::string_view("x"));
  EXPECT_EQ(UfrmMain::StartFontsFolder(File), HomeFolder + (HomeFolder.ends_with('/') ? "" : "/"));
  EXPECT_TRUE(UfrmMain::InstalledFontsDir().ends_with("/share/quillmark/fonts"));
}

}  // namespace
