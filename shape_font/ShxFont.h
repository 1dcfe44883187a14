#pragma once

// The shape font library: the in-memory model of a compiled shape font
// (shape file, shape font or unifont), its SHX reader and writer, the SHP
// text of each shape, and the SHP reader and writer.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ObjectList.h"
#include "shape_font/ShpDiagnostics.h"
#include "shape_font/ShxFontInfo.h"
#include "shape_font/ShxFontKind.h"
#include "shape_font/ShxShape.h"

namespace Platform {
class TFileBytes;
}

namespace ShxFont {

// Bounds of the line-length limit of the SHP text.
inline constexpr std::uint8_t MinMaxStrLen = 8;
inline constexpr std::uint8_t MaxMaxStrLen = 128;
inline constexpr std::uint8_t DefaultMaxStrLen = 10;

// The signature a shape file or shape font is written with: "AutoCAD-86
// shapes 1.0" or "1.1". A unifont has one signature only.
enum TShapesVersion : std::uint8_t { sv10, sv11 };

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

  // Loads an SHX file: the file is read once, then parsed as LoadFromBytes
  // does. Every failure is raised as Platform::Exception and leaves the font
  // exactly as it was; true otherwise.
  bool LoadFromFile(const std::string& AFileName);
  // Loads the bytes of an SHX file; AFileName is the path it is known by
  // (the font's FontFileName, and its name when the file names none).
  bool LoadFromBytes(std::span<const std::uint8_t> ABytes, const std::string& AFileName);

  // Reads SHP source text, as ExportToShpFile writes it at any limit or as
  // people write it by hand, in one pass. AFileName names the source in the
  // diagnostics and becomes FontFileName. Without errors the font takes the
  // text's shapes, in the text's order, and its header values; with errors
  // (all of them, up to 50) the font is left exactly as it was.
  [[nodiscard]] TShpDiagnostics LoadFromShpText(std::string_view AText, const std::string& AFileName);
  // Reads an SHP file as LoadFromShpText reads its text. A file that cannot
  // be read raises Platform::Exception and leaves the font as it was.
  [[nodiscard]] TShpDiagnostics LoadFromShpFile(const std::string& AFileName);

  // Writes the font as an SHP file (ANSI code page, CR LF). Does nothing
  // when the font has no shapes. An existing file is replaced only once the
  // new one is complete.
  void ExportToShpFile(const std::string& AFileName) const;
  // The bytes ExportToShpFile writes; empty when the font has no shapes.
  std::string ExportToShpText() const;

  // The font as a compiled SHX file: a unifont in the unifont layout, any
  // other font as a shape file (no information record unless IsFont) with
  // the signature of AVersion. The information record comes first, then the
  // shapes in ascending number order. Empty when the font has no shapes; a
  // shape whose record would not fit the layout raises Platform::Exception.
  std::vector<std::uint8_t> ExportToShxBytes(TShapesVersion AVersion = sv11) const;
  // Writes those bytes as the file AFileName; does nothing when the font has
  // no shapes. An existing file is replaced only once the new one is complete.
  void ExportToShxFile(const std::string& AFileName, TShapesVersion AVersion = sv11) const;

private:
  void ResetFontInfo();
  bool Load(const std::shared_ptr<const Platform::TFileBytes>& AFile, const std::string& AFileName);
  // Room for this font's shapes among the spares, so that Commit need not
  // allocate.
  void ReserveSpares();
  // Takes over the shapes and header values of ALoaded, which gets this
  // font's old shapes. Never throws.
  void Commit(TShxFont& ALoaded) noexcept;
  // A new shape of this font, made from a spare one when there is one.
  std::unique_ptr<TShxShape> NewShape(std::uint16_t ANumber, std::uint16_t ABytesCount);
  // The SHP text of the whole font, appended to AOut.
  void AppendShpText(TTextBuffer& AOut) const;

  std::string FFontFileName;
  TShxFontInfo FInfo;
  std::uint8_t FMaxStrLen = DefaultMaxStrLen;
  // Shapes of an earlier load, reused by the next one: switching between
  // fonts then costs no allocation per shape. Spares hold no bytes.
  std::vector<std::unique_ptr<TShxShape>> FSpareShapes;
};

// The octant byte of codes 10 and 11 as text: "-" for a clockwise arc (bit 7),
// then "0", the start octant (bits 4-6) and the octant count (bits 0-2) as hex digits.
std::string OctantToStr(std::uint8_t B);

// The program's one font, made on first use and destroyed at exit.
TShxFont& CurrentFont();

}  // namespace ShxFont
