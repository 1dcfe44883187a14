/*
 * Builds text from a format string and a list of typed arguments in one pass, left to right,
 * appending to a string the caller owns. Arguments are consumed strictly in order, and a directive
 * whose argument is missing or of the wrong kind raises an Exception quoting the whole format. The
 * text before that directive has been appended by then, so AOut can hold a partial result after an
 * error. Arguments left over at the end are ignored.
 */
#include "platform/runtime/Format.h"

#include <charconv>

#include "platform/runtime/Exception.h"

namespace Platform {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// The width counts bytes, not characters, and is a minimum: 42 with width 5 gets three blanks in
// front, while a longer text, or a zero or negative width, gets no padding.
void AppendPadded(std::string& AOut, std::string_view AText, std::int64_t AWidth) {
  if (AWidth > static_cast<std::int64_t>(AText.size()))
    AOut.append(static_cast<std::size_t>(AWidth) - AText.size(), ' ');
  AOut.append(AText);
}

// The result points into ABuffer, so the buffer must outlive it. The longest 64-bit value takes 20
// characters with its sign, so 24 are enough.
std::string_view DecimalText(char (&ABuffer)[24], std::int64_t AValue) {
  const auto Result = std::to_chars(ABuffer, ABuffer + sizeof ABuffer, AValue);
  return {ABuffer, static_cast<std::size_t>(Result.ptr - ABuffer)};
}

void AppendHex(std::string& AOut, std::uint64_t AValue, std::size_t AMinDigits) {
  char Buffer[16];
  std::size_t Count = 0;
  // Digits come out lowest first and are emptied backwards below: 0x2F with four digits wanted
  // stores F, then 2, adds two zeros and gives 002F. Testing at the end of the loop gives zero its
  // one digit.
  do {
    Buffer[Count++] = HexDigits[AValue & 0xF];
    AValue >>= 4;
  } while (AValue != 0 && Count < sizeof Buffer);
  for (std::size_t Pad = Count; Pad < AMinDigits; ++Pad) AOut.push_back('0');
  while (Count > 0) AOut.push_back(Buffer[--Count]);
}

[[noreturn]] void FormatError(std::string_view AFormat) {
  throw Exception("Format '" + std::string(AFormat) + "' invalid or incompatible with argument");
}

}  // namespace

void AppendUtf8(std::string& AOut, char32_t ACodePoint) {
  if (ACodePoint > 0x10FFFF) ACodePoint = 0xFFFD;
  if (ACodePoint < 0x80) {
    AOut.push_back(static_cast<char>(ACodePoint));
  } else if (ACodePoint < 0x800) {
    AOut.push_back(static_cast<char>(0xC0 | (ACodePoint >> 6)));
    AOut.push_back(static_cast<char>(0x80 | (ACodePoint & 0x3F)));
  } else if (ACodePoint < 0x10000) {
    AOut.push_back(static_cast<char>(0xE0 | (ACodePoint >> 12)));
    AOut.push_back(static_cast<char>(0x80 | ((ACodePoint >> 6) & 0x3F)));
    AOut.push_back(static_cast<char>(0x80 | (ACodePoint & 0x3F)));
  } else {
    AOut.push_back(static_cast<char>(0xF0 | (ACodePoint >> 18)));
    AOut.push_back(static_cast<char>(0x80 | ((ACodePoint >> 12) & 0x3F)));
    AOut.push_back(static_cast<char>(0x80 | ((ACodePoint >> 6) & 0x3F)));
    AOut.push_back(static_cast<char>(0x80 | (ACodePoint & 0x3F)));
  }
}

void AppendFormat(std::string& AOut, std::string_view AFormat,
                  std::initializer_list<TFormatArg> AArgs) {
  const TFormatArg* Next = AArgs.begin();
  const auto TakeArg = [&]() -> const TFormatArg& {
    if (Next == AArgs.end()) FormatError(AFormat);
    return *Next++;
  };
  for (std::size_t Pos = 0; Pos < AFormat.size(); ++Pos) {
    const char Ch = AFormat[Pos];
    if (Ch != '%') {
      AOut.push_back(Ch);
      continue;
    }
    if (++Pos >= AFormat.size()) FormatError(AFormat);
    if (AFormat[Pos] == '%') {
      AOut.push_back('%');
      continue;
    }
    std::int64_t Width = 0;
    std::size_t Precision = 0;
    if (AFormat[Pos] == '*') {
      // The width stands before the number in the list: {5, 42} serves one "%*d".
      const TFormatArg& WidthArg = TakeArg();
      if (WidthArg.Kind() != TFormatArg::TKind::Integer) FormatError(AFormat);
      Width = WidthArg.Integer();
      ++Pos;
    }
    if (Pos < AFormat.size() && AFormat[Pos] == '.') {
      ++Pos;
      while (Pos < AFormat.size() && AFormat[Pos] >= '0' && AFormat[Pos] <= '9')
        Precision = Precision * 10 + static_cast<std::size_t>(AFormat[Pos++] - '0');
    }
    if (Pos >= AFormat.size()) FormatError(AFormat);
    const TFormatArg& Arg = TakeArg();
    char Buffer[24];
    switch (AFormat[Pos]) {
      case 'd':
        if (Arg.Kind() != TFormatArg::TKind::Integer) FormatError(AFormat);
        AppendPadded(AOut, DecimalText(Buffer, Arg.Integer()), Width);
        break;
      case 'x':
        if (Arg.Kind() != TFormatArg::TKind::Integer) FormatError(AFormat);
        // Integers are held as 64 bits, so -1 would print sixteen digits; the mask keeps the low
        // 32 bits and gives FFFFFFFF.
        AppendHex(AOut, static_cast<std::uint64_t>(Arg.Integer()) & 0xFFFFFFFFu, Precision);
        break;
      case 's':
        if (Arg.Kind() == TFormatArg::TKind::Text)
          AOut.append(Arg.Text());
        else if (Arg.Kind() == TFormatArg::TKind::Character)
          AppendUtf8(AOut, static_cast<char32_t>(Arg.Integer()));
        else
          FormatError(AFormat);
        break;
      default:
        FormatError(AFormat);
    }
  }
}

std::string Format(std::string_view AFormat, std::initializer_list<TFormatArg> AArgs) {
  std::string Result;
  AppendFormat(Result, AFormat, AArgs);
  return Result;
}

}  // namespace Platform
