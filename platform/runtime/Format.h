#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

// One argument of Format: an integer, a text, or a single character (a
// Unicode code point, written out as UTF-8).
class TFormatArg {
public:
  enum class TKind : std::uint8_t { Integer, Text, Character };

  template <typename TInt>
    requires(std::is_integral_v<TInt> && !std::is_same_v<TInt, bool> &&
             !std::is_same_v<TInt, char> && !std::is_same_v<TInt, char32_t>)
  TFormatArg(TInt AValue) : FKind(TKind::Integer), FInteger(static_cast<std::int64_t>(AValue)) {}
  TFormatArg(std::string_view AText) : FKind(TKind::Text), FText(AText) {}
  TFormatArg(const char* AText) : FKind(TKind::Text), FText(AText) {}
  TFormatArg(const std::string& AText) : FKind(TKind::Text), FText(AText) {}
  TFormatArg(char32_t ACharacter) : FKind(TKind::Character), FInteger(ACharacter) {}

  TKind Kind() const { return FKind; }
  std::int64_t Integer() const { return FInteger; }
  std::string_view Text() const { return FText; }

private:
  TKind FKind;
  std::int64_t FInteger = 0;
  std::string_view FText;
};

// Formats the subset of printf notation the program's texts use: "%d",
// "%s" (a text, or one character), "%*d" (width taken from the preceding
// argument), "%.Nx" (upper-case hex, zero-padded to N digits) and "%%".
// Appends to AOut, so many rows can share one growing buffer.
void AppendFormat(std::string& AOut, std::string_view AFormat,
                  std::initializer_list<TFormatArg> AArgs);

std::string Format(std::string_view AFormat, std::initializer_list<TFormatArg> AArgs);

// Appends one code point as UTF-8 (a value outside Unicode becomes U+FFFD).
void AppendUtf8(std::string& AOut, char32_t ACodePoint);

}  // namespace Platform
