#pragma once

// The shape font library: the in-memory model of a compiled shape font
// (shape file, shape font or unifont), its SHX reader, the SHP text of each
// shape and the SHP writer.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/ObjectList.h"
#include "shape_font/ShxFontKind.h"
#include "shape_font/ShxShape.h"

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
  const std::string& FontName() const { return FFontName; }
  TShxFontKind FontKind() const { return FFontKind; }
  bool IsFont() const { return FIsFont; }
  std::uint8_t Above() const { return FAbove; }
  std::uint8_t Below() const { return FBelow; }
  std::uint8_t Modes() const { return FModes; }
  std::uint8_t UniEncoding() const { return FUniEncoding; }
  std::uint8_t UniType() const { return FUniType; }

  std::uint8_t MaxStrLen() const { return FMaxStrLen; }
  // Stores Value clamped to 8..128.
  void SetMaxStrLen(std::uint8_t Value);

  TShxShape& GetShape(int Index) const { return Get(Index); }
  void SetShape(int Index, std::unique_ptr<TShxShape> ASample) { Set(Index, std::move(ASample)); }
  TShxShape& operator[](int Index) const { return GetShape(Index); }

  // Position of the shape with that number by a lower-bound binary search
  // that assumes ascending numbers (the first of equal ones), or -1.
  int GetShapeIndex(std::uint16_t ShapeNumber) const;

  // Loads an SHX file. Every failure is raised as Platform::Exception and
  // leaves the font exactly as it was; true otherwise.
  bool LoadFromFile(const std::string& AFileName);

  // Writes the font as an SHP file (ANSI code page, CR LF). Does nothing
  // when the font has no shapes. An existing file is replaced only once the
  // new one is complete.
  void ExportToShpFile(const std::string& AFileName) const;

private:
  void ResetFontInfo();
  void TakeFontInfoFrom(const TShxFont& ASource);
  // A new shape of this font, made from a spare one when there is one.
  std::unique_ptr<TShxShape> NewShape(std::uint16_t ANumber, std::uint16_t ABytesCount);
  // Keeps the shapes of AList, which are done with, for the next load.
  void KeepAsSpares(TObjectList<TShxShape>& AList);

  std::string FFontFileName;
  std::string FFontName;
  TShxFontKind FFontKind = fkUnknown;
  bool FIsFont = false;
  std::uint8_t FAbove = 0;
  std::uint8_t FBelow = 0;
  std::uint8_t FModes = 0;
  std::uint8_t FUniEncoding = 0;
  std::uint8_t FUniType = 0;
  std::uint8_t FMaxStrLen = DefaultMaxStrLen;
  // Shapes of an earlier load, reused by the next one: switching between
  // fonts then costs no allocation per shape.
  std::vector<std::unique_ptr<TShxShape>> FSpareShapes;
};

// The octant byte of codes 10 and 11 as text: "-" for a clockwise arc (bit 7),
// then "0", the start octant (bits 4-6) and the octant count (bits 0-2) as hex digits.
std::string OctantToStr(std::uint8_t B);

// The program's one font, made on first use and destroyed at exit.
TShxFont& CurrentFont();

}  // namespace ShxFont
