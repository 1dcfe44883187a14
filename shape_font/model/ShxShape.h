#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "shape_font/model/GlyphBytes.h"

namespace ShxFont {

class TShxFont;

// One shape of a font: its number, its name and its definition bytes.
class TShxShape {
public:
  TShxShape(TShxFont* AFont, std::uint16_t ANumber, std::uint16_t ABytesCount);
  TShxShape(const TShxShape&) = delete;
  TShxShape& operator=(const TShxShape&) = delete;

  const TShxFont* Font() const { return FFont; }

  std::uint16_t Number() const { return FNumber; }
  void SetNumber(std::uint16_t Value) { FNumber = Value; }

  // Size of the stored block: name, its zero byte and the definition.
  std::uint16_t BytesCount() const { return FBytesCount; }
  void SetBytesCount(std::uint16_t Value) { FBytesCount = Value; }

  const std::string& Name() const { return FName; }
  void SetName(std::string Value) { FName = std::move(Value); }

  std::uint16_t GetGlyphLength() const { return static_cast<std::uint16_t>(FGlyph.Size()); }
  // Resizes the definition, keeping the bytes that remain and zero-filling new ones.
  void SetGlyphLength(std::uint16_t Value) { FGlyph.Resize(Value); }

  // One definition byte; the caller keeps Index below GetGlyphLength().
  std::uint8_t GetGlyph(int Index) const { return FGlyph.View()[static_cast<std::size_t>(Index)]; }
  void SetGlyph(int Index, std::uint8_t Value) { FGlyph.Set(static_cast<std::size_t>(Index), Value); }

  // All definition bytes at once.
  std::span<const std::uint8_t> Glyph() const { return FGlyph.View(); }
  // Replaces the definition with a copy of ABytes (at most 65,535 are kept);
  // ABytes may be this shape's own Glyph().
  void AssignGlyph(std::span<const std::uint8_t> ABytes);
  // Makes the definition ABytes, which lie inside AStore, without copying them.
  void ShareGlyph(std::shared_ptr<const Platform::TFileBytes> AStore, std::span<const std::uint8_t> ABytes);

  // Whether code 7 of this shape names its subshape with 16 bits: true in a unifont.
  bool IsUniFont() const;

  // Index of the last definition byte, as the last formatting of the shape
  // as SHP text recorded it (GetGlyphDefinition in shp/ShapeText.h).
  std::uint16_t GlyphHighIndex() const { return FGlyphHighIndex; }
  void SetGlyphHighIndex(std::uint16_t Value) { FGlyphHighIndex = Value; }

private:
  friend class TShxFont;

  // Makes a used shape new again, as the constructor would, keeping only
  // the memory of its buffers. Never throws.
  void Renew(TShxFont* AFont, std::uint16_t ANumber, std::uint16_t ABytesCount) noexcept;
  // Lets go of the definition and the name, keeping their memory.
  void Release() noexcept;

  TShxFont* FFont;  // not owned
  std::uint16_t FNumber;
  std::uint16_t FBytesCount;
  std::string FName;
  std::uint16_t FGlyphHighIndex = 0;  // working state of the formatter
  TGlyphBytes FGlyph;
};

}  // namespace ShxFont
