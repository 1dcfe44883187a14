/*
 * Appends numbers and strings as JSON text to the end of a buffer the caller passes in, and prints
 * finished reports; the commas, colons and brackets between values are left to the caller.
 */
#include "cli/JsonText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "cli/Console.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"

namespace QuillmarkShx {

namespace {

// The longest shortest form of a double ("-2.2250738585072014e-308") and then some.
constexpr std::size_t MaxNumberLength = 32;

constexpr char HexDigits[] = "0123456789abcdef";

}  // namespace

void AppendJsonNumber(ShxFont::TTextBuffer& AOut, double AValue) {
  // The test holds for -0.0 too, and the assignment is what drops its sign.
  if (AValue == 0 || !std::isfinite(AValue)) AValue = 0;
  char* Start = AOut.Reserve(MaxNumberLength);
  // The longest result has 24 characters, so the 32 reserved are enough and the error code is not
  // looked at.
  AOut.SetEnd(std::to_chars(Start, Start + MaxNumberLength, AValue).ptr);
}

void AppendJsonString(ShxFont::TTextBuffer& AOut, std::string_view AText) {
  AOut.Append("\"");
  std::string Character;
  for (std::size_t Pos = 0; Pos < AText.size();) {
    // NextCodePoint moves Pos on; the loop has no step of its own.
    const char32_t CodePoint = Platform::NextCodePoint(AText, Pos);
    switch (CodePoint) {
      case U'"': AOut.Append("\\\""); break;
      case U'\\': AOut.Append("\\\\"); break;
      case U'\n': AOut.Append("\\n"); break;
      case U'\r': AOut.Append("\\r"); break;
      case U'\t': AOut.Append("\\t"); break;
      default:
        if (CodePoint < 0x20) {
          const char Escape[] = {'\\', 'u', '0', '0', HexDigits[CodePoint >> 4], HexDigits[CodePoint & 0xF]};
          AOut.Append(std::string_view(Escape, sizeof Escape));
          break;
        }
        Character.clear();
        Platform::AppendUtf8(Character, CodePoint);
        AOut.Append(Character);
    }
  }
  AOut.Append("\"");
}

void WriteJsonReports(std::string_view AObjects, bool ASeveral, bool ANone) {
  if (ASeveral)
    WriteStandardOutput("[" + std::string(ANone ? "" : "\n  ") + std::string(AObjects) + (ANone ? "]\n" : "\n]\n"));
  else if (!ANone)
    WriteStandardOutput(std::string(AObjects) + "\n");
}

}  // namespace QuillmarkShx
