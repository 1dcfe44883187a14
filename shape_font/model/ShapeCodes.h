#pragma once

// What each byte of a shape definition means: the codes 0 to 14 and the
// operands each takes, the vectors 15 to 255, and a checked cursor that walks
// a definition item by item. The SHP text writer, the SHP reader and the
// drawer all read definitions through this one table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace ShxFont {

// How an operand is read and written.
enum class TOperandKind : std::uint8_t {
  Unsigned,  // one byte, 0..255, decimal
  Signed,    // one byte, two's complement -128..127, decimal
  Octant,    // one byte: bit 7 clockwise, bits 4-6 start octant, bits 0-2 octant count; "-0SC"
  Word,      // two bytes, high then low: a 16-bit shape number, one hex value "0XXXX"
};

// The bytes an operand of that kind takes.
constexpr std::size_t OperandSize(TOperandKind AKind) { return AKind == TOperandKind::Word ? 2 : 1; }

// A list that follows a code's fixed operands, ended by a (0,0) pair.
enum class TOperandList : std::uint8_t {
  None,
  Pairs,    // code 9: signed (dx, dy) pairs; the (0,0) pair is part of the list
  Triples,  // code 13: signed (dx, dy, bulge) triples, then the (0,0) pair
};

// The bytes of one entry of a list. A list ends with the first entry whose
// first two bytes are both 0: the (0,0) pair, two bytes also in a list of
// triples.
constexpr std::size_t ListEntrySize(TOperandList AList) { return AList == TOperandList::Triples ? 3 : 2; }
constexpr bool EndsList(std::uint8_t AFirst, std::uint8_t ASecond) { return AFirst == 0 && ASecond == 0; }

inline constexpr std::size_t MaxFixedOperands = 5;

// The layout of one item: its code byte and the operands that follow it.
struct TShapeCode {
  std::string_view Meaning;
  std::uint8_t OperandCount = 0;  // fixed operands before any list
  std::array<TOperandKind, MaxFixedOperands> Operands{};
  TOperandList List = TOperandList::None;
  std::uint8_t OperandBytes = 0;  // the bytes the fixed operands take together
};

// Codes from this one on are written as a hex byte "0XX" in SHP text; 15 has
// no effect, 16 to 255 are vectors (length in the high half-byte, direction
// in the low one).
inline constexpr std::uint8_t FirstVectorCode = 15;
// Codes the writers and the drawer single out by number.
inline constexpr std::uint8_t EndOfShapeCode = 0;
inline constexpr std::uint8_t PenDownCode = 1;
inline constexpr std::uint8_t PenUpCode = 2;
inline constexpr std::uint8_t DivideScaleCode = 3;

// The sixteen directions of a vector (its low half-byte), counter-clockwise
// from east, as moves of one unit along the square they lie on, in halves
// of a unit so that they stay whole numbers.
inline constexpr std::array<int, 16> VectorHalfX = {2, 2, 2, 1, 0, -1, -2, -2, -2, -2, -2, -1, 0, 1, 2, 2};
inline constexpr std::array<int, 16> VectorHalfY = {0, 1, 2, 2, 2, 2, 2, 1, 0, -1, -2, -2, -2, -2, -2, -1};
// The longest vector, in its direction's units (its high half-byte).
inline constexpr int MaxVectorLength = 15;

// How many positions codes 5 and 6 keep at once (the pen's position stack).
inline constexpr std::size_t PositionStackDepth = 4;

// The bytes a shape record may take (name, its zero byte and definition):
// the limit most programs that read SHX fonts hold to.
inline constexpr std::size_t MaxShapeRecordBytes = 2000;
inline constexpr std::uint8_t SubshapeCode = 7;
inline constexpr std::uint8_t DisplacementCode = 8;

namespace Detail {

using K = TOperandKind;

constexpr TShapeCode Code(std::string_view AMeaning, std::initializer_list<TOperandKind> AOperands = {},
                          TOperandList AList = TOperandList::None) {
  TShapeCode Result{AMeaning, static_cast<std::uint8_t>(AOperands.size()), {}, AList, 0};
  std::size_t Index = 0;
  for (const TOperandKind Kind : AOperands) {
    Result.Operands[Index++] = Kind;
    Result.OperandBytes = static_cast<std::uint8_t>(Result.OperandBytes + OperandSize(Kind));
  }
  return Result;
}

inline constexpr std::array<TShapeCode, FirstVectorCode> SpecialCodes = {
    Code("end of shape"),
    Code("pen down"),
    Code("pen up"),
    Code("divide scale", {K::Unsigned}),
    Code("multiply scale", {K::Unsigned}),
    Code("push position"),
    Code("pop position"),
    Code("subshape", {K::Unsigned}),
    Code("displacement", {K::Signed, K::Signed}),
    Code("displacements", {}, TOperandList::Pairs),
    Code("octant arc", {K::Unsigned, K::Octant}),
    Code("fractional arc", {K::Unsigned, K::Unsigned, K::Unsigned, K::Unsigned, K::Octant}),
    Code("bulge arc", {K::Signed, K::Signed, K::Signed}),
    Code("bulge arcs", {}, TOperandList::Triples),
    Code("vertical text only"),
};
// In a unifont code 7 names its shape with 16 bits.
inline constexpr std::array<TShapeCode, FirstVectorCode> UniFontCodes = [] {
  auto Codes = SpecialCodes;
  Codes[SubshapeCode] = Code("subshape", {K::Word});
  return Codes;
}();
inline constexpr TShapeCode Vector = Code("vector");

constexpr const TShapeCode* SpecialCodesOf(bool AIsUniFont) {
  return AIsUniFont ? UniFontCodes.data() : SpecialCodes.data();
}

}  // namespace Detail

// The layout of the item that starts with ACode, in a unifont or not.
constexpr const TShapeCode& ShapeCode(std::uint8_t ACode, bool AIsUniFont) {
  return ACode >= FirstVectorCode ? Detail::Vector : Detail::SpecialCodesOf(AIsUniFont)[ACode];
}

// One item of a definition: a code byte and the operand bytes that belong to
// it. An item cut off by the end of the definition holds the operand bytes
// that are there and is not Complete.
struct TShapeItem {
  std::uint8_t Code = 0;
  const TShapeCode* Layout = nullptr;
  std::span<const std::uint8_t> Operands;  // fixed operands, then the list with its (0,0) pair
  bool Complete = true;

  // The bytes of the whole item, code included.
  std::size_t Size() const { return 1 + Operands.size(); }
};

// Walks a definition item by item, never reading past its end.
class TShapeCursor {
public:
  TShapeCursor(std::span<const std::uint8_t> ADefinition, bool AIsUniFont)
      : FBytes(ADefinition), FSpecialCodes(Detail::SpecialCodesOf(AIsUniFont)) {}

  bool AtEnd() const { return FPos >= FBytes.size(); }
  std::size_t Position() const { return FPos; }

  // The code of the item at the current position; only when !AtEnd().
  std::uint8_t PeekCode() const { return FBytes[FPos]; }

  // The item at the current position, and moves past it; only when !AtEnd().
  TShapeItem Next() {
    const std::size_t Start = FPos;
    const TShapeCode& Layout = ShapeCodeAt(Start);
    std::size_t End = Start + 1 + Layout.OperandBytes;
    if (Layout.List != TOperandList::None) End = ListEnd(End, Layout.List);
    return Item(Start, Layout, End);
  }

  // Next() for an item whose code the caller has already told apart: a
  // code of TLike's layout with a fixed number of operands (any vector for a
  // vector code). The layout is then known when this is compiled, so a walk
  // that dispatches on the code itself pays for no second look-up.
  template <std::uint8_t TLike>
  TShapeItem NextLike() {
    constexpr const TShapeCode& Layout = ShapeCode(TLike, false);
    static_assert(Layout.List == TOperandList::None && (TLike != SubshapeCode));
    return Item(FPos, Layout, FPos + 1 + Layout.OperandBytes);
  }

private:
  const TShapeCode& ShapeCodeAt(std::size_t APos) const {
    const std::uint8_t Code = FBytes[APos];
    return Code >= FirstVectorCode ? Detail::Vector : FSpecialCodes[Code];
  }

  // The item from AStart to AEnd, cut off where the definition ends; moves past it.
  TShapeItem Item(std::size_t AStart, const TShapeCode& ALayout, std::size_t AEnd) {
    const bool Complete = AEnd <= FBytes.size();
    if (!Complete) AEnd = FBytes.size();
    FPos = AEnd;
    return {FBytes[AStart], &ALayout, {FBytes.data() + AStart + 1, AEnd - AStart - 1}, Complete};
  }

  // Where a list that starts at APos ends (just past its (0,0) pair), or
  // past the end of the definition when the list is cut off.
  std::size_t ListEnd(std::size_t APos, TOperandList AList) const {
    const std::size_t Size = FBytes.size();
    const std::uint8_t* Bytes = FBytes.data();
    const std::size_t Step = ListEntrySize(AList);
    for (; APos + 2 <= Size; APos += Step) {
      // Both bytes of the pair at once: the list ends where both are 0.
      std::uint16_t Pair;
      std::memcpy(&Pair, Bytes + APos, sizeof Pair);
      if (Pair == 0) return APos + 2;
    }
    return Size + 1;
  }

  std::span<const std::uint8_t> FBytes;
  const TShapeCode* FSpecialCodes;  // codes 0 to 14 of this kind of font
  std::size_t FPos = 0;
};

}  // namespace ShxFont
