#pragma once

// What the text format readers share: lines taken one by one with their
// numbers (LF or CR LF), and numbers read the way people write them in
// those files ("2.5", ".5", "7.", "-3", "1e2").

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ShxFont {

// Coordinates further out than this are no glyph anyone draws; they are
// refused, which also keeps every later computation finite.
inline constexpr double MaxOutlineCoordinate = 1e6;

class TLineScanner {
public:
  // AFirstLine is the number of AText's first line (a part of a text may
  // start further on).
  explicit TLineScanner(std::string_view AText, int AFirstLine = 1) : FText(AText), FLine(AFirstLine - 1) {
    // A byte-order mark says nothing here.
    if (AFirstLine == 1 && FText.starts_with("\xEF\xBB\xBF")) FPos = 3;
  }

  // The next line without its end, or false at the end of the text.
  bool Next(std::string_view& ALine) {
    if (FPos >= FText.size()) return false;
    const std::size_t End = FText.find('\n', FPos);
    const std::size_t Stop = End == std::string_view::npos ? FText.size() : End;
    ALine = FText.substr(FPos, Stop - FPos);
    if (ALine.ends_with('\r')) ALine.remove_suffix(1);
    FPos = End == std::string_view::npos ? FText.size() : End + 1;
    ++FLine;
    return true;
  }
  int Line() const { return FLine; }

private:
  std::string_view FText;
  std::size_t FPos = 0;
  int FLine = 0;
};

namespace Detail {

inline constexpr double PowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Reads the plain forms fonts are full of ("-12", "2.5", ".5", "7.", at
// most 15 digits) from APos on, up to the first character that is none of
// theirs, and moves APos past them: the digits make an exact integer and
// one division by an exact power of ten rounds it correctly. Nothing (and
// APos as it was) when no digit is there or there are too many.
inline std::optional<double> PlainDecimalAt(std::string_view AText, std::size_t& APos) {
  std::size_t Pos = APos;
  bool Negative = false;
  if (Pos < AText.size() && (AText[Pos] == '-' || AText[Pos] == '+')) Negative = AText[Pos++] == '-';
  std::int64_t Digits = 0;
  int Count = 0;
  int Decimals = 0;
  bool Point = false;
  for (; Pos < AText.size(); ++Pos) {
    const char Char = AText[Pos];
    if (Char >= '0' && Char <= '9') {
      if (++Count > 15) return std::nullopt;
      Digits = Digits * 10 + (Char - '0');
      Decimals += Point ? 1 : 0;
    } else if (Char == '.' && !Point) {
      Point = true;
    } else {
      break;
    }
  }
  if (Count == 0) return std::nullopt;
  APos = Pos;
  const double Value = static_cast<double>(Digits) / PowersOfTen[Decimals];
  return Negative ? -Value : Value;
}

// The same for a number filling all of AText.
inline std::optional<double> PlainDecimal(std::string_view AText) {
  std::size_t Pos = 0;
  const auto Value = PlainDecimalAt(AText, Pos);
  if (!Value || Pos != AText.size()) return std::nullopt;
  return Value;
}

}  // namespace Detail

// A decimal number filling all of AText (an optional sign, digits with an
// optional point, an optional exponent), within MaxOutlineCoordinate.
inline std::optional<double> ParseOutlineNumber(std::string_view AText) {
  if (AText.empty()) return std::nullopt;
  if (const auto Plain = Detail::PlainDecimal(AText)) {
    if (!(std::abs(*Plain) <= MaxOutlineCoordinate)) return std::nullopt;
    return Plain;
  }
  if (AText.front() == '+') AText.remove_prefix(1);
  if (AText.empty()) return std::nullopt;
  double Value = 0;
  const auto [End, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), Value);
  if (Error != std::errc() || End != AText.data() + AText.size()) return std::nullopt;
  if (!(std::abs(Value) <= MaxOutlineCoordinate)) return std::nullopt;
  return Value;
}

// Hex digits filling all of AText, at most six of them.
inline std::optional<char32_t> ParseHexCodePoint(std::string_view AText) {
  if (AText.empty() || AText.size() > 6) return std::nullopt;
  char32_t Value = 0;
  for (const char Char : AText) {
    int Digit;
    if (Char >= '0' && Char <= '9') Digit = Char - '0';
    else if (Char >= 'a' && Char <= 'f') Digit = Char - 'a' + 10;
    else if (Char >= 'A' && Char <= 'F') Digit = Char - 'A' + 10;
    else return std::nullopt;
    Value = Value * 16 + static_cast<char32_t>(Digit);
  }
  return Value;
}

}  // namespace ShxFont
