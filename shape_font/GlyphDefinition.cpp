// The SHP source text of one shape: a header line, then the definition codes
// with their operands, broken into lines by a running count against the
// line-length limit.
//
// The text is written through a raw pointer into room reserved beforehand
// for the longest text a definition of that length can give.

#include <algorithm>
#include <charconv>
#include <cstring>

#include "shape_font/ShapeCodes.h"
#include "shape_font/ShxFont.h"
#include "shape_font/TextBuffer.h"

namespace ShxFont {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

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

// The decimal texts of all byte values, read as signed and as unsigned, made
// once with std::to_chars: an operand is then one fixed-size copy.
struct TByteText {
  char Text[4];
  std::uint8_t Length;
};

struct TByteTexts {
  TByteText Signed[256];
  TByteText Unsigned[256];
  TByteText Vector[256];  // "0XX," for codes 15 to 255
  TByteTexts() {
    for (int Byte = 0; Byte < 256; ++Byte) {
      Fill(Signed[Byte], static_cast<std::int8_t>(Byte));
      Fill(Unsigned[Byte], Byte);
      Vector[Byte] = {{'0', HexDigits[Byte >> 4], HexDigits[Byte & 0xF], ','}, 4};
    }
  }
  static void Fill(TByteText& AText, int AValue) {
    AText.Length = static_cast<std::uint8_t>(std::to_chars(AText.Text, AText.Text + 4, AValue).ptr - AText.Text);
  }
};

const TByteTexts& ByteTexts() {
  static const TByteTexts Texts;
  return Texts;
}

char* PutText(char* P, const TByteText& AText) {
  std::memcpy(P, AText.Text, sizeof AText.Text);
  return P + AText.Length;
}

char* PutHex(char* P, unsigned AValue, int ADigits) {
  for (int Shift = (ADigits - 1) * 4; Shift >= 0; Shift -= 4) *P++ = HexDigits[(AValue >> Shift) & 0xF];
  return P;
}

char* PutOctant(char* P, std::uint8_t B) {
  if (B & 0x80) *P++ = '-';
  *P++ = '0';
  *P++ = HexDigits[(B >> 4) & 0x7];
  *P++ = HexDigits[B & 0x7];
  return P;
}

// Writes the definition of one shape item by item. FC is the running count
// of the line, FM the limit.
class TGlyphTextWriter {
public:
  TGlyphTextWriter(char* AOut, std::uint8_t AMaxStrLen) : P(AOut), FM(AMaxStrLen), FTexts(ByteTexts()) {}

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
          const bool Whole = WriteSpecial(Item);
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
  void PutUnsigned(std::uint8_t AByte) { P = PutText(P, FTexts.Unsigned[AByte]); }

  // The operand bytes in AOperands, comma separated, each as AKinds says
  // (the last kind stands for any bytes beyond the list of kinds).
  void PutOperands(std::span<const std::uint8_t> AOperands, std::span<const TOperandKind> AKinds) {
    for (std::size_t K = 0; K < AOperands.size(); ++K) {
      if (K > 0) *P++ = ',';
      switch (AKinds[std::min(K, AKinds.size() - 1)]) {
        case TOperandKind::Signed: PutSigned(AOperands[K]); break;
        case TOperandKind::Octant: P = PutOctant(P, AOperands[K]); break;
        default: PutUnsigned(AOperands[K]); break;
      }
    }
  }

  // Returns false for an item cut off by the end of the definition, after
  // writing the code and the operands it has.
  bool WriteSpecial(const TShapeItem& AItem) {
    const std::uint8_t Code = AItem.Code;
    if (Code == EndOfShapeCode) {
      *P++ = '0';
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
      if (!AItem.Operands.empty()) *P++ = '0';
      if (!AItem.Complete) {
        if (!AItem.Operands.empty()) P = PutHex(P, AItem.Operands[0], 2);
        return false;
      }
      P = PutHex(P, static_cast<unsigned>(AItem.Operands[0] << 8 | AItem.Operands[1]), 4);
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

void TShxShape::AppendGlyphDefinition(TTextBuffer& AOut, std::uint8_t AMaxStrLen, std::string_view ANameText) const {
  char* P = AOut.Reserve(MaxTextLength(ANameText, Glyph()));
  AOut.SetEnd(WriteGlyphDefinition(P, *this, AMaxStrLen, ANameText));
}

std::string TShxShape::GetGlyphDefinition(std::uint8_t AMaxStrLen) {
  FGlyphHighIndex = static_cast<std::uint16_t>(GetGlyphLength() - 1);
  // Most shapes' text fits a buffer on the stack, so a call costs only the
  // result's allocation.
  constexpr std::size_t StackRoom = 4096;
  const std::size_t Room = MaxTextLength(FName, Glyph());
  if (Room <= StackRoom) {
    char Text[StackRoom];
    return {Text, WriteGlyphDefinition(Text, *this, AMaxStrLen, FName)};
  }
  const auto Text = std::make_unique_for_overwrite<char[]>(Room);
  return {Text.get(), WriteGlyphDefinition(Text.get(), *this, AMaxStrLen, FName)};
}

}  // namespace ShxFont
