/*
 * Checks the helpers that split and rebuild path strings, by exact result.
 */
#include <gtest/gtest.h>

#include "platform/runtime/PathUtils.h"

namespace {

TEST(PathUtils, Helpers) {
  using namespace Platform;
  EXPECT_EQ(ChangeFileExt("/fonts/sample.shx", ".shp"), "/fonts/sample.shp");
  EXPECT_EQ(ChangeFileExt("/fonts/sample.shx", ""), "/fonts/sample");
  // The dot in fonts.d belongs to the folder, so the name has no extension and .shp is appended;
  // in a.b.shx only the last dot counts.
  EXPECT_EQ(ChangeFileExt("/fonts.d/sample", ".shp"), "/fonts.d/sample.shp");
  EXPECT_EQ(ChangeFileExt("a.b.shx", ".shp"), "a.b.shp");
  EXPECT_EQ(ExtractFileName("/fonts/sample.shx"), "sample.shx");
  EXPECT_EQ(ExtractFileName("sample.shx"), "sample.shx");
  EXPECT_EQ(ExtractFilePath("/fonts/sample.shx"), "/fonts/");
  EXPECT_EQ(ExtractFilePath("sample.shx"), "");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/fonts"), "/fonts/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/fonts/"), "/fonts/");
}

}  // namespace
