#pragma once

// The model of a loaded shape font (shape file, shape font or unifont): its
// shapes in file order and its header values. The formats read into it and
// write from it through the functions of their folders (shx/, shp/).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ObjectList.h"
#include "shape_font/model/ShxFontInfo.h"
#include "shape_font/model/ShxFontKind.h"
#include "shape_font/model/ShxShape.h"

namespace ShxFont {

// Bounds of the line-length limit of the SHP text.
inline constexpr std::uint8_t MinMaxStrLen = 8;
inline constexpr std::uint8_t MaxMaxStrLen = 128;
inline constexpr std::uint8_t DefaultMaxStrLen = 10;

// A loaded font: its shapes in file order (owned) and its header values.
class TShxFont : public Platform::TObjectList<TShxShape> {
public:
  TShxFont();
  // Shapes point back at their font, so a font stays where it was made.
  TShxFont(const TShxFont&) = delete;
  TShxFont& operator=(const TShxFont&) = delete;

  const std::string& FontFileName() const { return FFontFileName; }
  const std::string& FontName() const { return FInfo.FontName; }
  TShxFontKind FontKind() const { return FInfo.FontKind; }
  bool IsFont() const { return FInfo.IsFont; }
  std::uint8_t Above() const { return FInfo.Above; }
  std::uint8_t Below() const { return FInfo.Below; }
  std::uint8_t Modes() const { return FInfo.Modes; }
  std::uint8_t UniEncoding() const { return FInfo.UniEncoding; }
  std::uint8_t UniType() const { return FInfo.UniType; }
  TShapesVersion ShapesVersion() const { return FInfo.ShapesVersion; }
  // All header values at once.
  const TShxFontInfo& Info() const { return FInfo; }
  // A unifont: code 7 takes a 16-bit shape number, and names are Unicode.
  bool IsUniFont() const { return FInfo.IsUniFont(); }

  std::uint8_t MaxStrLen() const { return FMaxStrLen; }
  // Stores Value clamped to 8..128.
  void SetMaxStrLen(std::uint8_t Value);

  const TShxShape& GetShape(int Index) const { return Get(Index); }
  TShxShape& GetShape(int Index) { return Get(Index); }
  void SetShape(int Index, std::unique_ptr<TShxShape> ASample) { Set(Index, std::move(ASample)); }
  const TShxShape& operator[](int Index) const { return GetShape(Index); }
  TShxShape& operator[](int Index) { return GetShape(Index); }

  // Position of the shape with that number by a lower-bound binary search
  // that assumes ascending numbers (the first of equal ones), or -1. On a
  // font whose numbers are not sorted the answer is whatever the search
  // reaches; TShapeLookup finds the first shape of a number in any font.
  int GetShapeIndex(std::uint16_t ShapeNumber) const;

  // What the readers of every format build a font with. A reader fills a
  // font of its own with shapes made by the font it loads into (NewShape),
  // then hands it over with TakeOver; a failure on the way leaves the
  // target as it was.
  void SetInfo(const TShxFontInfo& AInfo) { FInfo = AInfo; }
  void SetFontFileName(std::string AFileName) { FFontFileName = std::move(AFileName); }
  // A new shape of this font, made from a spare one when there is one.
  std::unique_ptr<TShxShape> NewShape(std::uint16_t ANumber, std::uint16_t ABytesCount);
  // Takes over the shapes, header values and file name of ALoaded, which
  // gets this font's old shapes. Raises only before anything is changed.
  void TakeOver(TShxFont& ALoaded);

private:
  void ResetFontInfo();
  // Room for this font's shapes among the spares, so that Commit need not
  // allocate.
  void ReserveSpares();
  void Commit(TShxFont& ALoaded) noexcept;

  std::string FFontFileName;
  TShxFontInfo FInfo;
  std::uint8_t FMaxStrLen = DefaultMaxStrLen;
  // Shapes of an earlier load, reused by the next one: switching between
  // fonts then costs no allocation per shape. Spares hold no bytes.
  std::vector<std::unique_ptr<TShxShape>> FSpareShapes;
};

}  // namespace ShxFont
