/*
 * Checks, pair by pair, which characters VisibleText replaces and which it leaves alone.
 */
#include <gtest/gtest.h>

#include "platform/toolkit/VisibleText.h"

namespace {

TEST(VisibleText, ControlCharactersBecomePicturesOrReplacementCharacters) {
  // Controls below 0x20 move up by 0x2400, so a line feed (0x0A) becomes U+240A; 0x7F has its own
  // picture, U+2421. Later controls, lone surrogates and noncharacters become U+FFFD, one for each
  // character: U+1FFFE takes two UTF-16 units but yields a single replacement.
  const std::pair<QString, QString> Cases[] = {
      {QStringLiteral("0 \n[  10 0x000A] "), QStringLiteral("0 \u240A[  10 0x000A] ")},
      {QString(QChar(0)), QStringLiteral("\u2400")},
      {QStringLiteral("\u0001\u001F"), QStringLiteral("\u2401\u241F")},
      {QStringLiteral("\u007F"), QStringLiteral("\u2421")},
      {QStringLiteral("a\u0080\u009Cb"), QStringLiteral("a\uFFFD\uFFFDb")},
      {QString(QChar(0xD800)) + u'x', QStringLiteral("\uFFFDx")},
      {QStringLiteral("x") + QChar(0xDC00), QStringLiteral("x\uFFFD")},
      {QStringLiteral("\uFDD0\uFDEF\uFFFE\uFFFF"), QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD")},
      {QStringLiteral("\U0001FFFE"), QStringLiteral("\uFFFD")},
      // Everything else stays: letters, the replacement character itself,
      // characters beyond the first plane, private characters.
      {QStringLiteral(" A\u00A0\u4E00\uFFFD\U0001F600\uE000"), QStringLiteral(" A\u00A0\u4E00\uFFFD\U0001F600\uE000")},
  };
  for (const auto& [Text, Shown] : Cases) EXPECT_EQ(Platform::VisibleText(Text), Shown) << Text.toStdString();
}

}  // namespace
