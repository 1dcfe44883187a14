/*
 * Checks how the settings file's path follows from the executable's path and the folder of
 * installed programs. An executable directly in that folder gets a file under XDG_CONFIG_HOME, or
 * under .config in HOME when that variable gives no absolute path; one elsewhere gets an .ini file
 * beside it. Environment variables belong to the whole process, so scoped objects hold each value
 * for one block.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "viewer/SettingsLocation.h"

using UfrmMain::SettingsFileNameFor;

namespace {

using TEnvironment = TestSupport::TScopedEnvironment;

TEST(SettingsLocation, BesideTheExecutableWhenNotInstalled) {
  EXPECT_EQ(SettingsFileNameFor("/work/build/viewer/Quillmark", "/usr/bin"), "/work/build/viewer/Quillmark.ini");
  EXPECT_EQ(SettingsFileNameFor("/opt/copy/Quillmark.bin", "/usr/bin"), "/opt/copy/Quillmark.ini");
  // Only the folder itself counts as installed, not one below it.
  EXPECT_EQ(SettingsFileNameFor("/usr/bin/tools/Quillmark", "/usr/bin"), "/usr/bin/tools/Quillmark.ini");
  EXPECT_EQ(SettingsFileNameFor("/usr/bin/Quillmark", ""), "/usr/bin/Quillmark.ini");
}

TEST(SettingsLocation, InTheUsersConfigurationFolderWhenInstalled) {
  const TestSupport::TTempDir Home;
  const TEnvironment HomeVar("HOME", Home.Path().c_str());
  {
    const TEnvironment Config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(SettingsFileNameFor("/usr/bin/Quillmark", "/usr/bin"), Home.File(".config/Quillmark/Quillmark.ini"));
    EXPECT_EQ(SettingsFileNameFor("/usr/bin/Quillmark", "/usr/bin/"), Home.File(".config/Quillmark/Quillmark.ini"));
  }
  {
    const TEnvironment Config("XDG_CONFIG_HOME", "/etc/xdg-user");
    EXPECT_EQ(SettingsFileNameFor("/usr/bin/Quillmark", "/usr/bin"), "/etc/xdg-user/Quillmark/Quillmark.ini");
  }
  {
    // A relative XDG_CONFIG_HOME is not valid and is ignored.
    const TEnvironment Config("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(SettingsFileNameFor("/usr/bin/Quillmark", "/usr/bin"), Home.File(".config/Quillmark/Quillmark.ini"));
  }
  // The same folder reached through a link counts as the installed one.
  std::filesystem::create_directory(Home.File("bin"));
  // Both names reach one directory but differ as text, so comparing strings alone would put the
  // file in linked/.
  std::filesystem::create_directory_symlink(Home.File("bin"), Home.File("linked"));
  const TEnvironment Config("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(SettingsFileNameFor(Home.File("linked/Quillmark"), Home.File("bin")), Home.File(".config/Quillmark/Quillmark.ini"));
}

}  // namespace
