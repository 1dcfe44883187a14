// Every file of the SHP fuzz corpus (the seeds, and any input that once made
// the reader fail) holds the reader's promise on every run: it compiles to a
// font that loads back the same from its SHX bytes, or gives errors with
// their places.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/FontCheck.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ShpCorpus, EveryFileCompilesAndLoadsBackOrGivesPlacedErrors) {
  const std::filesystem::path Corpus(QUILLMARK_SHP_CORPUS_DIR);
  ASSERT_TRUE(std::filesystem::is_directory(Corpus)) << Corpus;
  bool Any = false;
  for (const auto& Entry : std::filesystem::directory_iterator(Corpus)) {
    Any = true;
    EXPECT_EQ(TestSupport::CheckShpCompile(TestSupport::ReadText(Entry.path().string())), "") << Entry.path();
  }
  EXPECT_TRUE(Any) << "the corpus folder is empty";
}

}  // namespace
