// The SHP source text of one shape: a header line, then the definition codes
// with their operands, broken into lines by a running count against the
// line-length limit.
//
// The text is written through a raw pointer into room reserved beforehand
// for the longest text a definition of that length can give.

#include <algorithm>
#include <charconv>
#include <cstring>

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

// Writes the definition of one shape. FI is the index of the byte being
// written, FC the running count of the line, FM the limit.
class TGlyphTextWriter {
public:
  TGlyphTextWriter(char* AOut, std::span<const std::uint8_t> AGlyph, std::uint8_t AMaxStrLen, bool AIsUniFont)
      : P(AOut), FGlyph(AGlyph), FM(AMaxStrLen), FIsUniFont(AIsUniFont), FTexts(ByteTexts()) {}

  // Returns the end of the text written.
  char* Write() {
    while (FI < FGlyph.size()) {
      // A definition that ends inside an item stops there: what it had is written.
      if (!WriteItem(FGlyph[FI])) break;
      CountAndBreak(1);
      ++FI;
    }
    return P;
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

  // True when the N bytes after the code byte are in the definition.
  bool HasOperands(std::size_t N) const { return FGlyph.size() - FI - 1 >= N; }
  std::uint8_t Operand(std::size_t K) const { return FGlyph[FI + K]; }
  void PutSigned(std::uint8_t AByte) { P = PutText(P, FTexts.Signed[AByte]); }
  void PutUnsigned(std::uint8_t AByte) { P = PutText(P, FTexts.Unsigned[AByte]); }
  void Consume(std::size_t N) {
    FI += N;
    FC = static_cast<std::uint8_t>(FC + N);
  }

  // Writes the operands that exist of a cut-off item, comma separated (after
  // AOpen when there is one), and reports the item as incomplete.
  bool WritePartial(bool ASigned, std::string_view AOpen = "(") {
    if (FI + 1 < FGlyph.size()) P = Put(P, AOpen);
    for (std::size_t K = FI + 1; K < FGlyph.size(); ++K) {
      if (K > FI + 1) *P++ = ',';
      ASigned ? PutSigned(FGlyph[K]) : PutUnsigned(FGlyph[K]);
    }
    FI = FGlyph.size();
    return false;
  }

  // "(a,b,...)," from the N operands: the first AUnsigned of them unsigned,
  // the last one an octant byte when ALastIsOctant.
  bool WriteGroup(std::size_t N, std::size_t AUnsigned, bool ALastIsOctant) {
    if (!HasOperands(N)) return WritePartial(AUnsigned == 0);
    *P++ = '(';
    for (std::size_t K = 1; K <= N; ++K) {
      if (K > 1) *P++ = ',';
      if (ALastIsOctant && K == N)
        P = PutOctant(P, Operand(K));
      else
        K <= AUnsigned ? PutUnsigned(Operand(K)) : PutSigned(Operand(K));
    }
    P = Put(P, "),");
    Consume(N);
    return true;
  }

  bool WriteItem(std::uint8_t ACode) {
    // Vectors and codes 8, 1 and 2 make up nearly every item of real fonts.
    // Tested one by one before the switch: a jump table's single indirect
    // jump predicts badly on such a mix.
    if (ACode >= 15) {
      P = PutText(P, FTexts.Vector[ACode]);
      return true;
    }
    if (ACode == 8) return WriteDisplacement();
    if (ACode == 1 || ACode == 2) {
      *P++ = static_cast<char>('0' + ACode);
      *P++ = ',';
      return true;
    }
    switch (ACode) {
      case 0:
        *P++ = '0';
        return true;
      case 5: case 6: case 14:
        P = PutNumber(P, ACode);
        *P++ = ',';
        return true;
      case 3: case 4:
        return WriteCodeAndByte(ACode);
      case 7:
        return FIsUniFont ? WriteUniSubshape() : WriteCodeAndByte(ACode);
      case 9:
        return WritePairs();
      case 10:
        P = Put(P, "10,");
        return WriteGroup(2, 1, true);
      case 11:
        P = Put(P, "11,");
        return WriteGroup(5, 4, true);
      case 12:
        P = Put(P, "12,");
        return WriteGroup(3, 0, false);
      case 13:
        return WriteTriples();
      default:  // 1, 2, 8 and 15 to 255 are written above
        return true;
    }
  }

  // Code 8: "8,(dx,dy),".
  bool WriteDisplacement() {
    if (!HasOperands(2)) {
      P = Put(P, "8,");
      return WritePartial(true);
    }
    P = Put(P, "8,(");
    PutSigned(Operand(1));
    *P++ = ',';
    PutSigned(Operand(2));
    P = Put(P, "),");
    Consume(2);
    return true;
  }

  bool WriteCodeAndByte(std::uint8_t ACode) {
    P = PutNumber(P, ACode);
    *P++ = ',';
    if (!HasOperands(1)) return WritePartial(false, "");
    PutUnsigned(Operand(1));
    *P++ = ',';
    Consume(1);
    return true;
  }

  // Code 7 of a unifont: a 16-bit shape number, high byte first, in hex.
  bool WriteUniSubshape() {
    P = Put(P, "7,");
    if (!HasOperands(2)) {
      if (HasOperands(1)) {
        *P++ = '0';
        P = PutHex(P, Operand(1), 2);
      }
      FI = FGlyph.size();
      return false;
    }
    *P++ = '0';
    P = PutHex(P, static_cast<unsigned>(Operand(1) << 8 | Operand(2)), 4);
    *P++ = ',';
    Consume(2);
    return true;
  }

  // Code 9: pairs up to and including (0,0); the count is compared after each pair.
  bool WritePairs() {
    P = Put(P, "9,");
    FC = static_cast<std::uint8_t>(FC + 1);
    for (;;) {
      if (!HasOperands(2)) return WritePartial(true);
      const std::uint8_t Dx = Operand(1);
      const std::uint8_t Dy = Operand(2);
      *P++ = '(';
      PutSigned(Dx);
      *P++ = ',';
      PutSigned(Dy);
      P = Put(P, "),");
      FI += 2;
      CountAndBreak(2);
      if (Dx == 0 && Dy == 0) return true;
    }
  }

  // Code 13: triples up to a (0,0) pair; the count as it stood before each
  // triple is compared, so the triple that triggers a break counts on the new line.
  bool WriteTriples() {
    P = Put(P, "13,");
    for (;;) {
      if (!HasOperands(2)) return WritePartial(true);
      if (Operand(1) == 0 && Operand(2) == 0) {
        P = Put(P, "(0,0),");
        FI += 2;
        return true;
      }
      if (!HasOperands(3)) return WritePartial(true);
      *P++ = '(';
      for (std::size_t K = 1; K <= 3; ++K) {
        if (K > 1) *P++ = ',';
        PutSigned(Operand(K));
      }
      P = Put(P, "),");
      if (FC > FM) Break();
      FC = static_cast<std::uint8_t>(FC + 3);
      FI += 3;
    }
  }

  char* P;
  std::span<const std::uint8_t> FGlyph;
  std::uint8_t FM;
  bool FIsUniFont;
  const TByteTexts& FTexts;
  std::size_t FI = 0;
  std::uint8_t FC = 0;
};

}  // namespace

std::string OctantToStr(std::uint8_t B) {
  char Text[4];
  return {Text, PutOctant(Text, B)};
}

void TShxShape::AppendGlyphDefinition(TTextBuffer& AOut, std::uint8_t AMaxStrLen, std::string_view ANameText) const {
  const std::uint8_t Limit = std::clamp(AMaxStrLen, MinMaxStrLen, MaxMaxStrLen);
  const std::span<const std::uint8_t> Glyph = this->Glyph();
  char* P = AOut.Reserve(MaxHeaderLength + ANameText.size() + MaxTextPerByte * Glyph.size());
  *P++ = '*';
  P = PutNumber(P, FNumber);
  *P++ = ',';
  P = PutNumber(P, GetGlyphLength());
  if (!ANameText.empty()) {
    *P++ = ',';
    P = Put(P, ANameText);
  }
  P = Put(P, "\r\n");
  FGlyphHighIndex = static_cast<std::uint16_t>(GetGlyphLength() - 1);
  const bool IsUniFont = FFont != nullptr && FFont->FontKind() == fkUniFont;
  AOut.SetEnd(TGlyphTextWriter(P, Glyph, Limit, IsUniFont).Write());
}

std::string TShxShape::GetGlyphDefinition(std::uint8_t AMaxStrLen) const {
  // One scratch buffer per thread, so a call costs only the result's allocation.
  thread_local TTextBuffer Text;
  Text.Clear();
  AppendGlyphDefinition(Text, AMaxStrLen, FName);
  return std::string(Text.View());
}

}  // namespace ShxFont
