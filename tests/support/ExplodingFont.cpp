#include "tests/support/ExplodingFont.h"

#include <stdexcept>

#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/shp/ShpReader.h"

namespace TestSupport {

namespace {

// 62 diamonds of four 8-unit vectors, then 8 right and back: 250 vectors,
// a closed path, so that every copy of it lies on the one before.
constexpr int Diamonds = 62;
constexpr const char* Diamond[] = {"082", "08E", "08A", "086"};
constexpr const char* Closing[] = {"080", "088"};

// "*0NNNN,BYTES,NAME" and the definition's items, each on a line.
void AppendShape(std::string& AOut, std::uint16_t ANumber, int ABytes, const std::string& AItems) {
  AOut += "*0" + ShxFont::HexShapeNumber(ANumber) + "," + std::to_string(ABytes) + ",s" + ShxFont::HexShapeNumber(ANumber) + "\n" + AItems + "0\n";
}

}  // namespace

std::string ExplodingFontShp() {
  std::string Text = "*UNIFONT,6,exploding\n32,0,2,0,0,0\n";
  std::string Path;
  for (int Index = 0; Index < Diamonds; ++Index)
    for (const char* Vector : Diamond) Path += std::string(Vector) + "\n";
  for (const char* Vector : Closing) Path += std::string(Vector) + "\n";
  AppendShape(Text, ExplodingBaseShape, 4 * Diamonds + 2 + 1, Path);
  // In a unifont code 7 takes the subshape's number as one 16-bit word.
  const auto Call = [](int ANumber) { return "7," + std::to_string(ANumber) + "\n"; };
  for (std::uint16_t Number = ExplodingBaseShape + 1; Number <= ExplodingTopShape; ++Number)
    AppendShape(Text, Number, 7, Call(Number - 1) + Call(Number - 1));
  for (int Number = ExplodingTopShape + 1; Number <= ExplodingShapeCount; ++Number)
    AppendShape(Text, static_cast<std::uint16_t>(Number), 4, Call(ExplodingTopShape));
  return Text;
}

void LoadExplodingFont(ShxFont::TShxFont& AFont) {
  const ShxFont::TDiagnostics Diagnostics = ShxFont::ReadShpText(AFont, ExplodingFontShp(), "exploding.shp");
  if (!Diagnostics.Ok()) throw std::runtime_error("the exploding font does not compile");
}

}  // namespace TestSupport
