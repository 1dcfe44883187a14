// Enter in the limit box of the main window applies the limit at once and
// shows the chosen shape's text anew.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/QtPrinting.h"

using namespace TestSupport;

namespace {

class LimitBox : public TMainWindowTest {};

TEST_F(LimitBox, EnterAppliesItAtOnce) {
  std::vector<TShxRecord> Records = {{0, "LONG", {21, 7, 2, 0}}};
  std::vector<std::uint8_t> Long(40, 0x14);
  Long.push_back(0);
  Records.push_back({65, "", Long});
  Fonts.Write("long.shx", BuildShpFont(Records));
  OpenOn("long.shx");
  auto* Limit = Control<QLineEdit>("edMaxStrLen");
  // With no shape chosen, Enter applies the limit and shows nothing.
  Limit->setText(QStringLiteral("5"));
  QTest::keyClick(Limit, Qt::Key_Return);
  EXPECT_EQ(Limit->text(), "8");
  EXPECT_EQ(Font.MaxStrLen(), 8);
  EXPECT_EQ(GlyphText(), "");

  ClickRow(ShapeNum(), 0);
  const auto Codes = [](int ACount) { return QStringLiteral("014,").repeated(ACount); };
  const QString Lines8 = Codes(9) + u'\n' + Codes(9) + u'\n' + Codes(9) + u'\n' + Codes(9) + u'\n' + Codes(4) + u'0';
  EXPECT_EQ(GlyphText(), "*65,41\n" + Lines8);
  const std::pair<const char*, QString> Cases[] = {{"300", "*65,41\n" + Codes(40) + u'0'}, {"8", "*65,41\n" + Lines8}};
  for (const auto& [Typed, Text] : Cases) {
    Limit->setText(QString::fromLatin1(Typed));
    QTest::keyClick(Limit, Qt::Key_Return);
    EXPECT_EQ(GlyphText(), Text) << Typed;
  }
  EXPECT_EQ(Limit->text(), "8");
}

}  // namespace
