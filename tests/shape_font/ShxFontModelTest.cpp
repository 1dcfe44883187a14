/*
 * Exercises the font as an in-memory list: its defaults, the clamped line limit, lookup by number,
 * bounds and order, signature detection and the storage of definition bytes. Shapes are built by
 * hand, without an SHX file, and handed over as unique_ptr, so the font owns them from then on. A
 * shape's bytes are either its own or a view into a shared store, and the store's reference count
 * shows who still holds it.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileBytes.h"
#include "shape_font/ShxFont.h"

using namespace ShxFont;

namespace {

using TGlyph = std::vector<std::uint8_t>;

std::unique_ptr<TShxShape> Shape(TShxFont& AFont, std::uint16_t ANumber) {
  return std::make_unique<TShxShape>(&AFont, ANumber, 0);
}

// A font holding shapes of these numbers, in this order.
class TNumberedFont : public TShxFont {
public:
  // The base font is complete by the time this body runs, so the shapes can take its address.
  // Numbers are added as given, neither sorted nor freed of duplicates.
  TNumberedFont(std::initializer_list<std::uint16_t> ANumbers) {
    for (const auto Number : ANumbers) Add(Shape(*this, Number));
  }
};

void ExpectIndexError(const std::function<void()>& AAction, const std::string& AMessage) {
  try {
    AAction();
    // FAIL returns from the enclosing function, so this helper has to return void.
    FAIL() << "no error raised, expected " << AMessage;
  } catch (const Platform::Exception& Error) {
    EXPECT_EQ(Error.what(), AMessage);
  }
}

TEST(ShxFontModel, NewFontHasTheDefaults) {
  const TShxFont Font;
  EXPECT_EQ(Font.Count(), 0);
  EXPECT_EQ(Font.Above(), 10);
  EXPECT_EQ(Font.Below(), 3);
  EXPECT_EQ(Font.Modes(), 0);
  EXPECT_EQ(Font.UniEncoding(), 2);
  EXPECT_EQ(Font.UniType(), 0);
  EXPECT_EQ(Font.MaxStrLen(), 10);
  EXPECT_EQ(Font.FontKind(), fkUnknown);
  EXPECT_FALSE(Font.IsFont());
  EXPECT_EQ(Font.FontName(), "");
  EXPECT_EQ(Font.FontFileName(), "");
}

TEST(ShxFontModel, SetMaxStrLenClampsToEightToHundredTwentyEight) {
  // The cases are ints so that a failure prints numbers; a uint8_t would print as a character.
  const std::pair<int, int> Cases[] = {{0, 8}, {7, 8}, {8, 8}, {9, 9}, {127, 127}, {128, 128}, {129, 128}, {255, 128}};
  for (const auto& [Given, Stored] : Cases) {
    TShxFont Font;
    Font.SetMaxStrLen(static_cast<std::uint8_t>(Given));
    EXPECT_EQ(Font.MaxStrLen(), Stored) << "given " << Given;
  }
}

TEST(ShxFontModel, GetShapeIndexIsALowerBoundSearch) {
  // The numbers ascend, as a lower-bound search needs. Of the two 65s the first is found, at index
  // 1. For 66 the search lands on 97 at index 3, which is no match, so the answer is -1.
  const TNumberedFont Font{32, 65, 65, 97};
  EXPECT_EQ(Font.GetShapeIndex(65), 1);
  EXPECT_EQ(Font.GetShapeIndex(97), 3);
  EXPECT_EQ(Font.GetShapeIndex(32), 0);
  EXPECT_EQ(Font.GetShapeIndex(66), -1);
  EXPECT_EQ(Font.GetShapeIndex(0), -1);
  EXPECT_EQ(Font.GetShapeIndex(65535), -1);
  EXPECT_EQ(TShxFont().GetShapeIndex(65), -1);
  EXPECT_EQ(TNumberedFont{7}.GetShapeIndex(7), 0);
}

TEST(ShxFontModel, GlyphLengthKeepsBytesAndZeroFills) {
  TShxShape Shape(nullptr, 65, 0);
  Shape.SetGlyphLength(3);
  for (int Index = 0; Index < 3; ++Index) Shape.SetGlyph(Index, static_cast<std::uint8_t>(0xA0 + Index));
  Shape.SetGlyphLength(5);
  EXPECT_EQ(std::vector<std::uint8_t>(Shape.Glyph().begin(), Shape.Glyph().end()),
            (std::vector<std::uint8_t>{0xA0, 0xA1, 0xA2, 0, 0}));
  Shape.SetGlyphLength(0);
  EXPECT_EQ(Shape.GetGlyphLength(), 0);
}

TEST(ShxFontModel, ListKeepsOrderAndOwnsItsShapes) {
  TNumberedFont Font{1, 2, 3};
  Font.Insert(0, Shape(Font, 10));
  Font.Insert(Font.Count(), Shape(Font, 20));
  // The list goes from 1, 2, 3 to 10, 1, 2, 3 and, as inserting at Count() appends, to 10, 1, 2,
  // 3, 20. Index 2 then holds shape 2.
  Font.Delete(2);
  std::vector<int> Numbers;
  for (int Index = 0; Index < Font.Count(); ++Index) Numbers.push_back(Font[Index].Number());
  EXPECT_EQ(Numbers, (std::vector<int>{10, 1, 3, 20}));

  Font.SetShape(1, Shape(Font, 99));
  EXPECT_EQ(Font[1].Number(), 99);
  // Handing back the shape that is already there keeps it alive.
  TShxShape* Same = &Font[1];
  // For the length of this call two owners hold one pointer. Freeing the old shape before storing
  // the new one would leave the list with a dangling pointer.
  Font.SetShape(1, std::unique_ptr<TShxShape>(Same));
  EXPECT_EQ(&Font[1], Same);
  EXPECT_EQ(Font[1].Number(), 99);

  Font.Clear();
  EXPECT_EQ(Font.Count(), 0);
}

TEST(ShxFontModel, IndexOutsideTheListIsRefused) {
  TNumberedFont Font{1, 2};
  ExpectIndexError([&] { Font.GetShape(2); }, "List index out of bounds (2)");
  ExpectIndexError([&] { Font.GetShape(-1); }, "List index out of bounds (-1)");
  ExpectIndexError([&] { Font.SetShape(5, Shape(Font, 1)); }, "List index out of bounds (5)");
  // An insert may go at index Count(), here 2, but not past it.
  ExpectIndexError([&] { Font.Insert(3, Shape(Font, 1)); }, "List index out of bounds (3)");
  ExpectIndexError([&] { Font.Delete(-2); }, "List index out of bounds (-2)");
  EXPECT_EQ(Font.Count(), 2);
}

TEST(ShxFontModel, DetectFontKindFindsTheSignatureAnywhere) {
  const std::pair<std::string_view, TShxFontKind> Cases[] = {
      {"AutoCAD-86 shapes 1.0\r\n\x1a", fkShpFont},
      {"AutoCAD-86 shapes 1.1\r\n\x1a", fkShpFont},
      {"AutoCAD-86 unifont 1.0\r\n\x1a", fkUniFont},
      {"AutoCAD-86 bigfont 1.0\r\n\x1a", fkBigFont},
      {"xx AutoCAD-86 shapes 1.1", fkShpFont},
      {"autocad-86 shapes 1.0", fkUnknown},
      {"AutoCAD-86 shapes 1.2", fkUnknown},
      {"", fkUnknown},
  };
  for (const auto& [Header, Kind] : Cases) EXPECT_EQ(DetectFontKind(Header), Kind) << Header;
}

TEST(ShxFontModel, ShapeTakesACopyOfItsOwnBytes) {
  // Owned bytes handed back to the same shape, and bytes shared with a file.
  const TGlyph Bytes = {0x10, 0x20, 0};
  TShxShape Shape(nullptr, 1, 0);
  Shape.AssignGlyph(Bytes);
  // The source is a view of the very bytes being replaced, so they have to be copied before the
  // old storage goes.
  Shape.AssignGlyph(Shape.Glyph());
  EXPECT_EQ(TGlyph(Shape.Glyph().begin(), Shape.Glyph().end()), Bytes);

  auto Data = std::make_unique<std::uint8_t[]>(Bytes.size());
  std::copy(Bytes.begin(), Bytes.end(), Data.get());
  auto Store = std::make_shared<const Platform::TFileBytes>(std::move(Data), Bytes.size());
  Shape.ShareGlyph(Store, Store->Bytes());
  EXPECT_EQ(Shape.Glyph().data(), Store->Bytes().data());
  EXPECT_EQ(Store.use_count(), 2);
  Shape.AssignGlyph(Shape.Glyph());
  EXPECT_EQ(Store.use_count(), 1);  // the file's bytes are let go
  EXPECT_EQ(TGlyph(Shape.Glyph().begin(), Shape.Glyph().end()), Bytes);
}

TEST(ShxFontModel, ChangingASharedDefinitionLeavesTheFileBytesAlone) {
  const TGlyph Bytes = {0x10, 0x20, 0};
  auto Data = std::make_unique<std::uint8_t[]>(Bytes.size());
  std::copy(Bytes.begin(), Bytes.end(), Data.get());
  auto Store = std::make_shared<const Platform::TFileBytes>(std::move(Data), Bytes.size());
  TShxShape First(nullptr, 1, 0), Second(nullptr, 2, 0);
  First.ShareGlyph(Store, Store->Bytes());
  Second.ShareGlyph(Store, Store->Bytes());
  First.SetGlyph(0, 0x44);
  // Both a write and a change of length detach a shape from the store: its count falls from 3 to 2
  // at the line above and to 1 here.
  Second.SetGlyphLength(5);
  EXPECT_EQ(TGlyph(First.Glyph().begin(), First.Glyph().end()), (TGlyph{0x44, 0x20, 0}));
  EXPECT_EQ(TGlyph(Second.Glyph().begin(), Second.Glyph().end()), (TGlyph{0x10, 0x20, 0, 0, 0}));
  EXPECT_EQ(TGlyph(Store->Bytes().begin(), Store->Bytes().end()), Bytes);
  EXPECT_EQ(Store.use_count(), 1);
}

// A const font hands out only const shapes.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<const TShxFont&>()[0])>>);
// is_const is false for a reference type, so the reference is stripped first. declval is not
// evaluated here, so no empty font is indexed.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<const TShxFont&>().GetShape(0))>>);
static_assert(!std::is_const_v<std::remove_reference_t<decltype(std::declval<TShxFont&>()[0])>>);

}  // namespace
