/*
 * Turns typed text into the index of a shape by trying number readings first and names last. Each
 * number reading yields an optional shape number, and both the number test and the name test go
 * through FindFrom, which walks the font once round from a starting index. A reading that gives no
 * number, or one that no shape has, falls through to the next.
 */
#include "viewer/GlyphSearch.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Utf8Text.h"
#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/ShxFont.h"
#include "shape_font/draw/TextLayout.h"
#include "viewer/QtUtf8.h"

namespace UfrmMain {

namespace {

std::string_view Trimmed(std::string_view AText) {
  const auto First = AText.find_first_not_of(" \t");
  if (First == std::string_view::npos) return {};
  return AText.substr(First, AText.find_last_not_of(" \t") - First + 1);
}

// APrefix must be in lower case: setting bit 0x20 turns U (0x55) into u (0x75) and leaves 0, x and
// + as they are.
bool StartsWithNoCase(std::string_view AText, std::string_view APrefix) {
  if (AText.size() < APrefix.size()) return false;
  for (std::size_t Index = 0; Index < APrefix.size(); ++Index)
    if ((AText[Index] | 0x20) != APrefix[Index]) return false;
  return true;
}

std::optional<std::uint16_t> HexNumber(std::string_view AText) {
  for (const std::string_view Prefix : {std::string_view("0x"), std::string_view("u+")})
    if (StartsWithNoCase(AText, Prefix)) return ShxFont::ShapeNumberFromDigits(AText.substr(Prefix.size()), 16);
  return std::nullopt;
}

// The shape number of a text of one character, as the font sets it.
std::optional<std::uint16_t> CharacterNumber(const ShxFont::TShxFont& AFont, std::string_view AText) {
  std::size_t Pos = 0;
  const char32_t CodePoint = Platform::NextCodePoint(AText, Pos);
  if (AText.empty() || Pos != AText.size()) return std::nullopt;
  return ShxFont::CharacterShapeNumber(AFont, CodePoint);
}

// The first shape from AFrom on, round past the end, that AMatches; or -1.
int FindFrom(const ShxFont::TShxFont& AFont, int AFrom, const std::function<bool(const ShxFont::TShxShape&)>& AMatches) {
  const int Count = AFont.Count();
  if (Count == 0) return -1;
  // A start outside the font, such as one past the last shape, becomes 0. With 5 shapes and AFrom
  // 3 the order is 3, 4, 0, 1, 2.
  const int Start = AFrom >= 0 && AFrom < Count ? AFrom : 0;
  for (int Step = 0; Step < Count; ++Step) {
    const int Index = (Start + Step) % Count;
    if (AMatches(AFont[Index])) return Index;
  }
  return -1;
}

int FindNumber(const ShxFont::TShxFont& AFont, int AFrom, std::optional<std::uint16_t> ANumber) {
  if (!ANumber) return -1;
  return FindFrom(AFont, AFrom, [Number = *ANumber](const ShxFont::TShxShape& AShape) { return AShape.Number() == Number; });
}

}  // namespace

int FindShape(const ShxFont::TShxFont& AFont, std::string_view AQuery, int AFrom) {
  const std::string_view Text = Trimmed(AQuery);
  // For a lone blank Text is empty, so the untrimmed query goes to CharacterNumber; two blanks are
  // refused there as more than one character.
  for (const std::optional<std::uint16_t> Number :
       {ShxFont::ShapeNumberFromDigits(Text, 10), HexNumber(Text), CharacterNumber(AFont, Text.empty() ? AQuery : Text)})
    if (const int Found = FindNumber(AFont, AFrom, Number); Found >= 0) return Found;
  // An empty part would be found in every name.
  if (Text.empty()) return -1;
  const QString Part = ToQString(Text);
  return FindFrom(AFont, AFrom, [&Part](const ShxFont::TShxShape& AShape) {
    return !AShape.Name().empty() &&
           ToQString(AShape.Name()).contains(Part, Qt::CaseInsensitive);
  });
}

}  // namespace UfrmMain
