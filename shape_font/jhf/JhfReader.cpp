/*
 * Turns the text into glyphs in one forward pass, with a single read position shared by all steps.
 * Each record's eight-column head is checked first, then its count decides how many pairs are
 * taken, over line ends if need be. A record's place in the text, not its number, gives the code
 * point. The first record that fails ends the pass, since where the next one starts can't be
 * known; the glyphs before it are kept.
 */
#include "shape_font/jhf/JhfReader.h"

#include <optional>

namespace ShxFont {

namespace {

constexpr std::size_t NumberWidth = 5;
constexpr std::size_t CountWidth = 3;
constexpr int OriginCode = 'R';
constexpr int Baseline = 9;
constexpr char32_t FirstCodePoint = 0x20;
constexpr char32_t LastAsciiCodePoint = 0x7E;
// Code points from U+E000 on, as many as the private-use area holds.
constexpr std::size_t MaxRecords = (LastAsciiCodePoint - FirstCodePoint + 1) + 0x1900;

// A right-aligned number in a field of blanks and digits; nothing when the
// field holds anything else or no digit.
std::optional<int> FieldNumber(std::string_view AField) {
  // "  12" gives 12, while "1 2" and "12 " are refused, as blanks may only come before the digits.
  // The callers pass at most five characters, so the value stays within 99999 and can't overflow
  // an int.
  int Value = 0;
  bool Digits = false;
  for (const char Char : AField) {
    if (Char == ' ') {
      if (Digits) return std::nullopt;
      continue;
    }
    if (Char < '0' || Char > '9') return std::nullopt;
    Value = Value * 10 + (Char - '0');
    Digits = true;
  }
  if (!Digits) return std::nullopt;
  return Value;
}

class TJhfParser {
public:
  TJhfParser(std::string_view AText, TFormatDiagnostics& ADiagnostics) : FText(AText), FDiagnostics(ADiagnostics) {}

  TOutlineFont Parse(std::string AName) {
    TOutlineFont Font;
    Font.Name = std::move(AName);
    while (!FDiagnostics.TooManyErrors()) {
      SkipLineEnds();
      if (FPos >= FText.size()) break;
      // Tested after the end of the text, so a file of exactly MaxRecords records (95 + 6400 =
      // 6495) gives no error.
      if (Font.Glyphs.size() == MaxRecords) {
        FDiagnostics.Error(FLine, Column(), "more records than a font can hold");
        break;
      }
      if (!Record(Font)) break;
    }
    return Font;
  }

private:
  int Column() const { return static_cast<int>(FPos - FLineStart) + 1; }

  bool IsLineEnd(char AChar) const { return AChar == '\n' || AChar == '\r'; }

  void SkipLineEnds() {
    while (FPos < FText.size() && IsLineEnd(FText[FPos])) NewLineAt(FPos++);
  }
  void NewLineAt(std::size_t APos) {
    // Only the LF counts, so a CR LF pair is one line and not two.
    if (FText[APos] == '\n') {
      ++FLine;
      FLineStart = APos + 1;
    }
  }

  // The next character of a record's pairs, which may go on over line ends.
  std::optional<char> PairCharacter() {
    while (FPos < FText.size() && IsLineEnd(FText[FPos])) NewLineAt(FPos++);
    if (FPos >= FText.size()) return std::nullopt;
    return FText[FPos++];
  }

  bool Record(TOutlineFont& AFont) {
    const int StartLine = FLine;
    const int StartColumn = Column();
    // Without a further line end, find_first_of gives npos; npos less FPos is still at least what
    // is left, and substr cuts it to the end of the text.
    const std::string_view Line = FText.substr(FPos, FText.find_first_of("\r\n", FPos) - FPos);
    if (Line.size() < NumberWidth + CountWidth) {
      FDiagnostics.Error(FLine, StartColumn, "a record starts with a number in columns 1-5 and a count in 6-8");
      return false;
    }
    const auto Count = FieldNumber(Line.substr(NumberWidth, CountWidth));
    // The glyph's number must be readable but is not used further. A count of 1 is a glyph with
    // bounds and no strokes, such as a space.
    if (!FieldNumber(Line.substr(0, NumberWidth)) || !Count || *Count < 1) {
      FDiagnostics.Error(FLine, StartColumn,
                         "a record starts with a number in columns 1-5 and a count of 1 or more in 6-8");
      return false;
    }
    FPos += NumberWidth + CountWidth;

    const std::size_t Index = AFont.Glyphs.size();
    TOutlineGlyph Glyph;
    // Index 0 is the space, 94 is "~" and 95 is U+E000.
    Glyph.CodePoint = Index <= LastAsciiCodePoint - FirstCodePoint
                          ? FirstCodePoint + static_cast<char32_t>(Index)
                          : JhfExtraCodePoints + static_cast<char32_t>(Index - (LastAsciiCodePoint - FirstCodePoint + 1));
    Glyph.Line = StartLine;
    int Left = 0;
    TOutlineStroke* Stroke = nullptr;
    for (int Pair = 0; Pair < *Count; ++Pair) {
      const int PairLine = FLine;
      const int PairColumn = Column();
      const auto First = PairCharacter();
      // The second character is asked for only after a first, and a line end may fall between the
      // two.
      const auto Second = First ? PairCharacter() : std::nullopt;
      if (!Second) {
        FDiagnostics.Error(PairLine, PairColumn,
                           "the record of glyph " + std::to_string(Index + 1) + " ends after " + std::to_string(Pair) +
                               " of its " + std::to_string(*Count) + " pairs");
        return false;
      }
      const auto Printable = [](char AChar) { return AChar >= ' ' && AChar <= '~'; };
      if (!Printable(*First) || !Printable(*Second)) {
        FDiagnostics.Error(PairLine, PairColumn, "a coordinate pair is two printable characters");
        return false;
      }
      if (*First == ' ' && *Second == 'R') {
        Stroke = nullptr;  // the pen goes up
        continue;
      }
      const int X = *First - OriginCode;
      const int Y = *Second - OriginCode;
      // The pair "MW" gives -5 and 5: Left is -5 and the advance 10.
      if (Pair == 0) {
        Left = X;
        Glyph.Advance = Y - X;
        continue;
      }
      // A stroke is made at its first point, so lifting the pen twice leaves no empty one. The
      // pointer into Strokes stays valid while in use, as the vector grows only when Stroke is
      // null.
      if (Stroke == nullptr) Stroke = &Glyph.Strokes.emplace_back(AFont.NewStroke());
      // With Left at -5, the pair "R[" is x 0 and y 9, and becomes (5, 0), a point on the
      // baseline.
      Stroke->Vertices.push_back({static_cast<double>(X - Left), static_cast<double>(Baseline - Y), 0});
    }
    // A pen that went down on one point only draws a dot.
    for (TOutlineStroke& Each : Glyph.Strokes)
      if (Each.Vertices.size() == 1) Each.Vertices.push_back(Each.Vertices.front());
    // What follows the pairs on their last line is no part of the record.
    while (FPos < FText.size() && !IsLineEnd(FText[FPos])) ++FPos;
    // Added only once all pairs are read, so a record that breaks off leaves no partial glyph in
    // the font.
    AFont.Glyphs.push_back(std::move(Glyph));
    return true;
  }

  std::string_view FText;
  TFormatDiagnostics& FDiagnostics;
  std::size_t FPos = 0;
  std::size_t FLineStart = 0;
  int FLine = 1;
};

}  // namespace

TOutlineFont ReadJhfText(std::string_view AText, std::string AName, TFormatDiagnostics& ADiagnostics) {
  return TJhfParser(AText, ADiagnostics).Parse(std::move(AName));
}

// Looks at the first eight characters only, with no line ends skipped: a text that opens with an
// empty line is not taken for JHF here, though the parser would pass over that line.
bool LooksLikeJhf(std::string_view AText) {
  if (AText.size() < NumberWidth + CountWidth) return false;
  const auto Count = FieldNumber(AText.substr(NumberWidth, CountWidth));
  return FieldNumber(AText.substr(0, NumberWidth)) && Count && *Count >= 1;
}

}  // namespace ShxFont
