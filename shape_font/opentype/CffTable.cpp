#include "shape_font/opentype/CffTable.h"

#include <cstdint>
#include <vector>

#include "shape_font/opentype/FontTables.h"
#include "shape_font/opentype/SfntTables.h"

namespace ShxFont {

namespace {

// The strings CFF itself knows; a font's own are numbered after them.
constexpr int StandardStrings = 391;
// Arguments a charstring operator takes at most from the stack.
constexpr std::size_t MaxArguments = 48;

// Charstring operators.
constexpr std::uint8_t RLineTo = 5;
constexpr std::uint8_t RRCurveTo = 8;
constexpr std::uint8_t EndChar = 14;
constexpr std::uint8_t RMoveTo = 21;
// Top DICT operators.
constexpr std::uint8_t VersionOp = 0, NoticeOp = 1, FullNameOp = 2, FamilyNameOp = 3, WeightOp = 4, FontBBoxOp = 5,
                       CharsetOp = 15, CharStringsOp = 17, PrivateOp = 18;
// Private DICT operators.
constexpr std::uint8_t DefaultWidthXOp = 20, NominalWidthXOp = 21;

// The one- and two-byte forms of an integer that charstrings and DICTs
// share, for -1131 to 1131; false for a value outside them.
bool ShortCffNumber(TByteWriter& AOut, int AValue) {
  if (AValue >= -107 && AValue <= 107) {
    AOut.U8(static_cast<std::uint8_t>(AValue + 139));
  } else if (AValue >= 108 && AValue <= 1131) {
    const int V = AValue - 108;
    AOut.U8(static_cast<std::uint8_t>(247 + V / 256));
    AOut.U8(static_cast<std::uint8_t>(V % 256));
  } else if (AValue >= -1131 && AValue <= -108) {
    const int V = -AValue - 108;
    AOut.U8(static_cast<std::uint8_t>(251 + V / 256));
    AOut.U8(static_cast<std::uint8_t>(V % 256));
  } else {
    return false;
  }
  return true;
}

// A charstring integer, in the shortest of its forms.
void CharstringNumber(TByteWriter& AOut, int AValue) {
  if (ShortCffNumber(AOut, AValue)) return;
  AOut.U8(28);
  AOut.I16(static_cast<std::int16_t>(AValue));
}

// A DICT integer; AFixed gives the five-byte form whatever the value, for
// offsets written before they are known.
void DictNumber(TByteWriter& AOut, int AValue, bool AFixed = false) {
  if (AFixed || AValue < -32768 || AValue > 32767) {
    AOut.U8(29);
    AOut.I32(AValue);
  } else if (!ShortCffNumber(AOut, AValue)) {
    AOut.U8(28);
    AOut.I16(static_cast<std::int16_t>(AValue));
  }
}

// An INDEX of AItems: count, offset size, offsets from 1, data.
std::string Index(const std::vector<std::string>& AItems) {
  TByteWriter Out;
  Out.U16(static_cast<std::uint16_t>(AItems.size()));
  if (AItems.empty()) return Out.Take();
  std::size_t Total = 1;
  for (const std::string& Item : AItems) Total += Item.size();
  const std::uint8_t OffSize = Total <= 0xFF ? 1 : Total <= 0xFFFF ? 2 : Total <= 0xFFFFFF ? 3 : 4;
  Out.U8(OffSize);
  std::size_t Offset = 1;
  const auto Write = [&](std::size_t AValue) {
    for (int Byte = OffSize - 1; Byte >= 0; --Byte) Out.U8(static_cast<std::uint8_t>(AValue >> (8 * Byte)));
  };
  Write(Offset);
  for (const std::string& Item : AItems) {
    Offset += Item.size();
    Write(Offset);
  }
  for (const std::string& Item : AItems) Out.Bytes(Item);
  return Out.Take();
}

// ASpan's operands under one operator, as many at a time as the stack
// takes (a whole number of groups of AGroup).
void FlushOperands(TByteWriter& AOut, std::vector<int>& AOperands, std::uint8_t AOperator, std::size_t AGroup) {
  const std::size_t Chunk = MaxArguments / AGroup * AGroup;
  for (std::size_t Start = 0; Start < AOperands.size(); Start += Chunk) {
    const std::size_t End = std::min(AOperands.size(), Start + Chunk);
    for (std::size_t I = Start; I < End; ++I) CharstringNumber(AOut, AOperands[I]);
    AOut.U8(AOperator);
  }
  AOperands.clear();
}

std::string Charstring(const TOpenTypeGlyph& AGlyph) {
  TByteWriter Out;
  // The width before the first operator, as its difference from
  // nominalWidthX (0); none where it is defaultWidthX (0).
  bool WidthPending = AGlyph.Advance != 0;
  int X = 0, Y = 0;
  const auto Delta = [&](TPathPoint APoint, std::vector<int>& AOperands) {
    const int PX = static_cast<int>(APoint.X), PY = static_cast<int>(APoint.Y);
    AOperands.push_back(PX - X);
    AOperands.push_back(PY - Y);
    X = PX;
    Y = PY;
  };
  std::vector<int> Operands;
  for (const TGlyphContour& Contour : AGlyph.Contours) {
    if (WidthPending) Operands.push_back(AGlyph.Advance);
    WidthPending = false;
    Delta(Contour.Start, Operands);
    for (const int Value : Operands) CharstringNumber(Out, Value);
    Out.U8(RMoveTo);
    Operands.clear();
    // Lines and curves each gathered under one operator while they last.
    std::uint8_t Pending = 0;
    for (const TContourSegment& Segment : Contour.Segments) {
      const std::uint8_t Operator = Segment.Kind == TContourSegment::TKind::Line ? RLineTo : RRCurveTo;
      if (Pending != 0 && Operator != Pending) FlushOperands(Out, Operands, Pending, Pending == RLineTo ? 2 : 6);
      Pending = Operator;
      if (Operator == RRCurveTo) {
        Delta(Segment.Control1, Operands);
        Delta(Segment.Control2, Operands);
      }
      Delta(Segment.To, Operands);
    }
    if (Pending != 0) FlushOperands(Out, Operands, Pending, Pending == RLineTo ? 2 : 6);
    if (Contour.Segments.empty()) {
      // A single point: a line of no length, so that it is a contour.
      Operands = {0, 0};
      FlushOperands(Out, Operands, RLineTo, 2);
    }
  }
  if (WidthPending) CharstringNumber(Out, AGlyph.Advance);
  Out.U8(EndChar);
  return Out.Take();
}

}  // namespace

std::string CffTable(const TOpenTypeFont& AFont) {
  // The font's own strings: its names, then the glyph names after .notdef.
  std::vector<std::string> Strings = {std::string(FontVersionText), AFont.Description,
                                      AFont.FamilyName + " Regular", AFont.FamilyName, "Regular"};
  const int FirstGlyphString = StandardStrings + static_cast<int>(Strings.size());
  for (std::size_t Index = 1; Index < AFont.Glyphs.size(); ++Index) Strings.push_back(AFont.Glyphs[Index].Name);

  std::vector<std::string> Charstrings;
  Charstrings.reserve(AFont.Glyphs.size());
  for (const TOpenTypeGlyph& Glyph : AFont.Glyphs) Charstrings.push_back(Charstring(Glyph));

  TByteWriter Charset;
  if (AFont.Glyphs.size() > 1) {
    // Format 2: one range of the glyph names, in order.
    Charset.U8(2);
    Charset.U16(static_cast<std::uint16_t>(FirstGlyphString));
    Charset.U16(static_cast<std::uint16_t>(AFont.Glyphs.size() - 2));
  } else {
    Charset.U8(0);
  }
  TByteWriter Private;
  DictNumber(Private, 0);
  Private.U8(DefaultWidthXOp);
  DictNumber(Private, 0);
  Private.U8(NominalWidthXOp);

  const std::string Header = {1, 0, 4, 4};
  const std::string NameIndex = Index({AFont.PostScriptName});
  const std::string StringIndex = Index(Strings);
  const std::string GlobalSubrs = Index({});
  // The Top DICT, its offsets in the fixed form, so that its size is
  // known before they are.
  const auto TopDict = [&](int ACharset, int ACharstrings, int APrivate) {
    TByteWriter Dict;
    const std::pair<int, std::uint8_t> Names[] = {{StandardStrings, VersionOp},     {StandardStrings + 1, NoticeOp},
                                                  {StandardStrings + 2, FullNameOp}, {StandardStrings + 3, FamilyNameOp},
                                                  {StandardStrings + 4, WeightOp}};
    for (const auto& [String, Operator] : Names) {
      DictNumber(Dict, String);
      Dict.U8(Operator);
    }
    for (const int Value : {AFont.Box.XMin, AFont.Box.YMin, AFont.Box.XMax, AFont.Box.YMax}) DictNumber(Dict, Value);
    Dict.U8(FontBBoxOp);
    DictNumber(Dict, ACharset, true);
    Dict.U8(CharsetOp);
    DictNumber(Dict, ACharstrings, true);
    Dict.U8(CharStringsOp);
    DictNumber(Dict, static_cast<int>(Private.Size()), true);
    DictNumber(Dict, APrivate, true);
    Dict.U8(PrivateOp);
    return Index({Dict.Take()});
  };
  const std::size_t Before =
      Header.size() + NameIndex.size() + TopDict(0, 0, 0).size() + StringIndex.size() + GlobalSubrs.size();
  const std::string CharstringIndex = Index(Charstrings);
  const auto CharsetAt = static_cast<int>(Before);
  const auto CharstringsAt = static_cast<int>(Before + Charset.Size());
  const auto PrivateAt = static_cast<int>(Before + Charset.Size() + CharstringIndex.size());

  TByteWriter Table;
  Table.Bytes(Header);
  Table.Bytes(NameIndex);
  Table.Bytes(TopDict(CharsetAt, CharstringsAt, PrivateAt));
  Table.Bytes(StringIndex);
  Table.Bytes(GlobalSubrs);
  Table.Bytes(Charset.Text());
  Table.Bytes(CharstringIndex);
  Table.Bytes(Private.Text());
  return Table.Take();
}

}  // namespace ShxFont
