// The SHP source text of one shape: a header line, then the definition codes
// with their operands, broken into lines by a running count against the
// line-length limit.
//
// The text is written through a raw pointer into room reserved beforehand
// for the longest text a definition of that length can give.

#include "shape_font/shp/ShapeText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

#include "shape_font/model/ShapeCodes.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shp/OperandText.h"
#include "shape_font/shp/TextBuffer.h"

namespace ShxFont {

namespace {

// The longest item text per definition byte is 6 characters (a code 9 pair,
// "(-128,-128),"), and a line break adds at most 2 more per byte.
constexpr std::size_t MaxTextPerByte = 8;
// "*65535,65535," and CR LF, before the name.
constexpr std::size_t MaxHeaderLength = 16;

char* Put(char* P, std::string_view AText) {
  std::memcpy(P, AText.data(), AText.size());
  return P + AText.size();
}

char* PutNumber(char* P, int AValue) { return std::to_chars(P, P + 8, AValue).ptr; }

using OperandText::ByteTexts;
using OperandText::PutHex;
using OperandText::PutOctant;
using OperandText::PutText;
using OperandText::TByteTexts;

// Writes the definition of one shape item by item. FC is the running count
// of the line, FM the limit.
class TGlyphTextWriter {
public:
  TGlyphTextWriter(char* AOut, std::uint8_t AMaxStrLen) : P(AOut), FM(AMaxStrLen), FTexts(ByteTexts) {}

  // Returns the end of the text written.
  char* Write(std::span<const std::uint8_t> AGlyph, bool AIsUniFont) {
    // The common items are written through locals: a store through a char
    // pointer could alias any member, so members would be reloaded after each.
    const TByteTexts& Texts = FTexts;
    const std::uint8_t Limit = FM;
    char* Out = P;
    std::uint8_t Count = FC;
    TShapeCursor Cursor(AGlyph, AIsUniFont);
    while (!Cursor.AtEnd()) {
      // Vectors, displacements and pen moves make up nearly every item of
      // real fonts; they are written before the general case is looked at.
      const std::uint8_t Code = Cursor.PeekCode();
      if (Code >= FirstVectorCode) {
        Cursor.NextLike<FirstVectorCode>();
        Out = PutText(Out, Texts.Vector[Code]);
      } else if (Code == PenDownCode || Code == PenUpCode) {
        Cursor.NextLike<PenDownCode>();
        *Out++ = static_cast<char>('0' + Code);
        *Out++ = ',';
      } else {
        const TShapeItem Item = Code == DisplacementCode ? Cursor.NextLike<DisplacementCode>() : Cursor.Next();
        if (Code == DisplacementCode && Item.Complete) {
          Out = Put(Out, "8,(");
          Out = PutText(Out, Texts.Signed[Item.Operands[0]]);
          *Out++ = ',';
          Out = PutText(Out, Texts.Signed[Item.Operands[1]]);
          *Out++ = ')';
          *Out++ = ',';
          Count = static_cast<std::uint8_t>(Count + Item.Operands.size());
        } else {
          P = Out;
          FC = Count;
          const bool Whole = WriteSpecial(Item, Cursor.AtEnd());
          Out = P;
          Count = FC;
          if (!Whole) break;  // cut off by the end of the definition: what it had is written
        }
      }
      Count = static_cast<std::uint8_t>(Count + 1);
      if (Count > Limit) {
        *Out++ = '\r';
        *Out++ = '\n';
        Count = 0;
      }
    }
    return Out;
  }

private:
  void CountAndBreak(unsigned AAdded) {
    FC = static_cast<std::uint8_t>(FC + AAdded);
    if (FC > FM) Break();
  }
  void Break() {
    *P++ = '\r';
    *P++ = '\n';
    FC = 0;
  }

  void PutSigned(std::uint8_t AByte) { P = PutText(P, FTexts.Signed[AByte]); }

  // The operand bytes in AOperands, comma separated, each as AKinds says
  // (the last kind stands for any bytes beyond the list of kinds).
  void PutOperands(std::span<const std::uint8_t> AOperands, std::span<const TOperandKind> AKinds) {
    for (std::size_t K = 0; K < AOperands.size(); ++K) {
      if (K > 0) *P++ = ',';
      P = OperandText::PutByte(P, AKinds[std::min(K, AKinds.size() - 1)], AOperands[K]);
    }
  }

  // Returns false for an item cut off by the end of the definition, after
  // writing the code and the operands it has. ALast: the item ends the
  // definition.
  bool WriteSpecial(const TShapeItem& AItem, bool ALast) {
    const std::uint8_t Code = AItem.Code;
    if (Code == EndOfShapeCode) {
      // The final 0 ends the text; an end code before it takes its comma,
      // or it would run into the next value ("0" and "014," read as 0x14).
      *P++ = '0';
      if (!ALast) *P++ = ',';
      return true;
    }
    P = PutText(P, FTexts.Unsigned[Code]);
    *P++ = ',';
    const TShapeCode& Layout = *AItem.Layout;
    if (Layout.List == TOperandList::Pairs) return WritePairs(AItem.Operands, AItem.Complete);
    if (Layout.List == TOperandList::Triples) return WriteTriples(AItem.Operands, AItem.Complete);
    if (Layout.OperandCount == 0) return true;
    const std::span<const TOperandKind> Kinds(Layout.Operands.data(), Layout.OperandCount);
    if (Layout.Operands[0] == TOperandKind::Word) {
      // A 16-bit shape number, high byte first, as one hex value.
      if (!AItem.Complete) {
        // Only the high byte is there: "0" and its two digits.
        if (!AItem.Operands.empty()) {
          *P++ = '0';
          P = PutHex(P, AItem.Operands[0], 2);
        }
        return false;
      }
      P = OperandText::PutWord(P, AItem.Operands[0], AItem.Operands[1]);
      *P++ = ',';
    } else if (Layout.OperandCount == 1) {
      PutOperands(AItem.Operands, Kinds);
      if (!AItem.Complete) return false;
      *P++ = ',';
    } else {
      // Two operands or more are grouped in parentheses.
      if (!AItem.Operands.empty()) *P++ = '(';
      PutOperands(AItem.Operands, Kinds);
      if (!AItem.Complete) return false;
      *P++ = ')';
      *P++ = ',';
    }
    FC = static_cast<std::uint8_t>(FC + Layout.OperandBytes);
    return true;
  }

  // Code 9: pairs up to and including (0,0); the count is compared after
  // each pair, on top of one more for the code.
  bool WritePairs(std::span<const std::uint8_t> AList, bool AComplete) {
    FC = static_cast<std::uint8_t>(FC + 1);
    std::size_t K = 0;
    for (; K + 2 <= AList.size(); K += 2) {
      *P++ = '(';
      PutSigned(AList[K]);
      *P++ = ',';
      PutSigned(AList[K + 1]);
      *P++ = ')';
      *P++ = ',';
      CountAndBreak(2);
    }
    return AComplete || WritePartial(AList.subspan(K));
  }

  // Code 13: triples up to a (0,0) pair; the count as it stood before each
  // triple is compared, so the triple that triggers a break counts on the
  // new line, and the (0,0) pair adds nothing.
  bool WriteTriples(std::span<const std::uint8_t> AList, bool AComplete) {
    std::size_t K = 0;
    for (; K + 3 <= AList.size(); K += 3) {
      *P++ = '(';
      PutOperands(AList.subspan(K, 3), SignedKinds);
      *P++ = ')';
      *P++ = ',';
      if (FC > FM) Break();
      FC = static_cast<std::uint8_t>(FC + 3);
    }
    if (!AComplete) return WritePartial(AList.subspan(K));
    P = Put(P, "(0,0),");
    return true;
  }

  // The bytes of a list entry cut off by the end of the definition.
  bool WritePartial(std::span<const std::uint8_t> ABytes) {
    if (!ABytes.empty()) {
      *P++ = '(';
      PutOperands(ABytes, SignedKinds);
    }
    return false;
  }

  static constexpr TOperandKind SignedKinds[] = {TOperandKind::Signed};

  char* P;
  std::uint8_t FM;
  const TByteTexts& FTexts;
  std::uint8_t FC = 0;
};

}  // namespace

std::string OctantToStr(std::uint8_t B) {
  char Text[4];
  return {Text, PutOctant(Text, B)};
}

namespace {

// The most characters the text of a shape with that name and definition can take.
std::size_t MaxTextLength(std::string_view AName, std::span<const std::uint8_t> AGlyph) {
  return MaxHeaderLength + AName.size() + MaxTextPerByte * AGlyph.size();
}

// Writes the whole text of AShape at P, with ANameText as its name; returns its end.
char* WriteGlyphDefinition(char* P, const TShxShape& AShape, std::uint8_t AMaxStrLen, std::string_view ANameText) {
  const std::uint8_t Limit = std::clamp(AMaxStrLen, MinMaxStrLen, MaxMaxStrLen);
  *P++ = '*';
  P = PutNumber(P, AShape.Number());
  *P++ = ',';
  P = PutNumber(P, AShape.GetGlyphLength());
  if (!ANameText.empty()) {
    *P++ = ',';
    P = Put(P, ANameText);
  }
  P = Put(P, "\r\n");
  return TGlyphTextWriter(P, Limit).Write(AShape.Glyph(), AShape.IsUniFont());
}

}  // namespace

void AppendShapeText(TTextBuffer& AOut, const TShxShape& AShape, std::uint8_t AMaxStrLen, std::string_view ANameText) {
  char* P = AOut.Reserve(MaxTextLength(ANameText, AShape.Glyph()));
  AOut.SetEnd(WriteGlyphDefinition(P, AShape, AMaxStrLen, ANameText));
}

std::string ShapeText(const TShxShape& AShape, std::uint8_t AMaxStrLen) {
  // Most shapes' text fits a buffer on the stack, so a call costs only the
  // result's allocation.
  constexpr std::size_t StackRoom = 4096;
  const std::size_t Room = MaxTextLength(AShape.Name(), AShape.Glyph());
  if (Room <= StackRoom) {
    char Text[StackRoom];
    return {Text, WriteGlyphDefinition(Text, AShape, AMaxStrLen, AShape.Name())};
  }
  const auto Text = std::make_unique_for_overwrite<char[]>(Room);
  return {Text.get(), WriteGlyphDefinition(Text.get(), AShape, AMaxStrLen, AShape.Name())};
}

std::string GetGlyphDefinition(TShxShape& AShape, std::uint8_t AMaxStrLen) {
  AShape.SetGlyphHighIndex(static_cast<std::uint16_t>(AShape.GetGlyphLength() - 1));
  return ShapeText(AShape, AMaxStrLen);
}

}  // namespace ShxFont
