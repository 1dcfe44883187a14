// The thumbnail's budget of work, which holds for the whole picture
// whatever the font: file managers make thumbnails unasked.

#include <gtest/gtest.h>

#include "cli/Thumbnail.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ExplodingFont.h"
#include "tests/support/TempDir.h"

namespace {

using QuillmarkShx::FontThumbnail;
using QuillmarkShx::MaxThumbnailWork;
using QuillmarkShx::TThumbnail;

TEST(Thumbnail, TheBudgetIsWhatStopsTheExplodingFont) {
  ShxFont::TShxFont Font;
  TestSupport::LoadExplodingFont(Font);
  const ShxFont::TGlyphDrawer Drawer(Font);
  for (const int Size : {128, 256}) {
    const TThumbnail Thumbnail = FontThumbnail(Drawer, Size);
    ASSERT_TRUE(Thumbnail.Image) << Size;
    EXPECT_EQ(std::max(Thumbnail.Image->Width(), Thumbnail.Image->Height()), Size);
    EXPECT_TRUE(Thumbnail.OutOfWork) << Size;
    EXPECT_LE(Thumbnail.Work, MaxThumbnailWork) << Size;
    // Given more, it takes more: the budget, not each shape's own cap, stopped it.
    EXPECT_GT(FontThumbnail(Drawer, Size, 4 * MaxThumbnailWork).Work, MaxThumbnailWork) << Size;
  }
}

TEST(Thumbnail, RealFontsShowAaWellWithinTheBudget) {
  const auto Dir = TestSupport::SharedFontsDir();
  if (Dir.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  for (const char* Name : {"iso3098.shx", "kst32b.shx"}) {
    ShxFont::TShxFont Font;
    ASSERT_TRUE(LoadFromFile(Font, (Dir / Name).string())) << Name;
    const TThumbnail Thumbnail = FontThumbnail(ShxFont::TGlyphDrawer(Font), 128);
    ASSERT_TRUE(Thumbnail.Image) << Name;
    EXPECT_FALSE(Thumbnail.OutOfWork) << Name;
    EXPECT_LT(Thumbnail.Work, MaxThumbnailWork / 10) << Name;
  }
}

}  // namespace
