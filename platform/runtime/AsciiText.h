#pragma once

#include <string>
#include <string_view>

namespace Platform {

// ASCII letter case, for names the program compares without it (INI
// sections and keys, file name masks).
constexpr char AsciiLower(char ACh) { return (ACh >= 'A' && ACh <= 'Z') ? static_cast<char>(ACh - 'A' + 'a') : ACh; }

// AText with its ASCII letters lower-cased: a key for names compared
// without case.
inline std::string AsciiLowered(std::string_view AText) {
  std::string Text(AText);
  for (char& Ch : Text) Ch = AsciiLower(Ch);
  return Text;
}

constexpr bool SameTextAscii(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (AsciiLower(A[I]) != AsciiLower(B[I])) return false;
  return true;
}

}  // namespace Platform
