/*
 * Checks the form in which byte strings are kept as settings text, in both directions. Ordinary
 * UTF-8 is stored unchanged; other strings get the prefix bytes: and %XX escapes. Decoding leaves
 * alone what encoding would not have written, so the two functions must change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewer/SettingsText.h"

using UfrmMain::DecodeSettingsText;
using UfrmMain::EncodeSettingsText;

namespace {

TEST(SettingsText, PlainTextIsStoredAsItIs) {
  for (const std::string_view Text : {"", "/home/me/fonts/", "D:\\Fonts\\", "café.shx", "шрифт.shx", "a%20b", "bytes",
                                      "x bytes:y", "My Fonts/"}) {
    EXPECT_EQ(EncodeSettingsText(Text), Text);
    EXPECT_EQ(DecodeSettingsText(Text), Text);
  }
}

TEST(SettingsText, OtherBytesAreEscaped) {
  // One byte that needs escaping affects the whole text: the space in My Fonts/ is stored plainly
  // above, but becomes %20 once \xFF is present, while a valid é stays.
  const std::pair<std::string_view, std::string_view> Cases[] = {
      {"caf\xE9.shx", "bytes:caf%E9.shx"},
      {"/home/me/My Fonts\xFF/", "bytes:/home/me/My%20Fonts%FF/"},
      {"café\xE9%.shx", "bytes:café%E9%25.shx"},
      {"line\nbreak.shx", "bytes:line%0Abreak.shx"},
      {" lead.shx", "bytes:%20lead.shx"},
      {"trail.shx\t", "bytes:trail.shx%09"},
      {"bytes:caf.shx", "bytes:bytes:caf.shx"},
      {"\xC3", "bytes:%C3"},
      {"\xED\xA0\x80", "bytes:%ED%A0%80"},  // an encoded surrogate is no UTF-8
  };
  for (const auto& [Bytes, Stored] : Cases) {
    EXPECT_EQ(EncodeSettingsText(Bytes), Stored);
    EXPECT_EQ(DecodeSettingsText(Stored), Bytes) << Stored;
  }
}

// What the program never writes reads as stored, so every file written
// before the escape existed reads as it did.
TEST(SettingsText, TextsWritingNeverMakesReadAsStored) {
  // %C3%A9 spells a valid é, which encoding leaves unescaped, and %e9 has a small letter where
  // encoding writes capitals.
  for (const std::string_view Text : {"bytes:", "bytes:plain.shx", "bytes:caf%C3%A9.shx", "bytes:100%", "bytes:%4",
                                      "bytes:%zz", "bytes:%e9", "bytes:a b"}) {
    EXPECT_EQ(DecodeSettingsText(Text), Text);
  }
}

TEST(SettingsText, EveryByteStringComesBack) {
  std::string Bytes;
  for (int First = 0; First < 0x100; ++First)
    for (const int Second : {0x00, 0x20, 0x25, 0x41, 0x80, 0xA9, 0xBF, 0xC3, 0xE2, 0xFF}) {
      // The braces make exactly two bytes, so a zero byte is kept where a C string would end.
      Bytes = {static_cast<char>(First), static_cast<char>(Second)};
      EXPECT_EQ(DecodeSettingsText(EncodeSettingsText(Bytes)), Bytes);
      Bytes = "bytes:" + Bytes;
      EXPECT_EQ(DecodeSettingsText(EncodeSettingsText(Bytes)), Bytes);
    }
}

}  // namespace
