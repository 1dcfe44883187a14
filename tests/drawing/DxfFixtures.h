#pragma once

// Small drawings for the tests, written group by group: ASCII DXF as the
// pairs of lines it is, binary DXF from its layout (the sentinel, then each
// group code and its value in the type the test names).

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/DxfReader.h"
#include "shape_font/format/Diagnostics.h"

namespace DxfFixtures {

using TPair = std::pair<int, std::string_view>;

// Each pair as its two lines, LF ended.
inline std::string Groups(std::initializer_list<TPair> APairs) {
  std::string Text;
  for (const auto& [Code, Value] : APairs) {
    Text += std::to_string(Code);
    Text += '\n';
    Text += Value;
    Text += '\n';
  }
  return Text;
}

// The entities given as the ENTITIES section of a drawing with no header.
inline std::string EntitiesDrawing(std::string_view AEntities) {
  return Groups({{0, "SECTION"}, {2, "ENTITIES"}}) + std::string(AEntities) + Groups({{0, "ENDSEC"}, {0, "EOF"}});
}

inline std::span<const std::uint8_t> BytesOf(std::string_view AText) {
  return {reinterpret_cast<const std::uint8_t*>(AText.data()), AText.size()};
}

// A reading: the drawing (none with errors) and the messages.
struct TRead {
  std::optional<Drawing::TDrawing> Drawing;
  std::string Messages;
  ShxFont::TDiagnostics Diagnostics{"f.dxf"};
};

inline TRead ReadText(std::string_view AText) {
  TRead Result;
  Result.Drawing = Drawing::ReadDxf(BytesOf(AText), Result.Diagnostics);
  Result.Messages = Result.Diagnostics.Text();
  return Result;
}

// Binary DXF, group by group; AShortCodes for R12's codes of one byte.
class TBinaryDxf {
public:
  explicit TBinaryDxf(bool AShortCodes = false) : FShortCodes(AShortCodes) {
    Raw(std::string_view("AutoCAD Binary DXF\r\n\x1a\0", 22));
  }

  TBinaryDxf& String(int ACode, std::string_view AText) {
    Code(ACode);
    Raw(AText);
    FBytes.push_back(0);
    return *this;
  }
  TBinaryDxf& Real(int ACode, double AValue) {
    Code(ACode);
    std::uint64_t Bits;
    std::memcpy(&Bits, &AValue, sizeof Bits);
    Little(Bits, 8);
    return *this;
  }
  TBinaryDxf& Int16(int ACode, std::int16_t AValue) {
    Code(ACode);
    Little(static_cast<std::uint16_t>(AValue), 2);
    return *this;
  }
  TBinaryDxf& Int32(int ACode, std::int32_t AValue) {
    Code(ACode);
    Little(static_cast<std::uint32_t>(AValue), 4);
    return *this;
  }
  TBinaryDxf& Boolean(int ACode, bool AValue) {
    Code(ACode);
    FBytes.push_back(AValue ? 1 : 0);
    return *this;
  }
  TBinaryDxf& Chunk(int ACode, std::string_view ABytes) {
    Code(ACode);
    FBytes.push_back(static_cast<std::uint8_t>(ABytes.size()));
    Raw(ABytes);
    return *this;
  }
  // Bytes as they are, for damaged files.
  TBinaryDxf& Raw(std::string_view ABytes) {
    FBytes.insert(FBytes.end(), ABytes.begin(), ABytes.end());
    return *this;
  }
  TBinaryDxf& Code(int ACode) {
    if (FShortCodes && ACode < 255) {
      FBytes.push_back(static_cast<std::uint8_t>(ACode));
      return *this;
    }
    if (FShortCodes) FBytes.push_back(255);
    Little(static_cast<std::uint16_t>(ACode), 2);
    return *this;
  }

  std::size_t Size() const { return FBytes.size(); }
  std::string_view View() const { return {reinterpret_cast<const char*>(FBytes.data()), FBytes.size()}; }

private:
  void Little(std::uint64_t AValue, int ABytes) {
    for (int Byte = 0; Byte < ABytes; ++Byte) FBytes.push_back(static_cast<std::uint8_t>(AValue >> (8 * Byte)));
  }

  bool FShortCodes;
  std::vector<std::uint8_t> FBytes;
};

}  // namespace DxfFixtures
