#include "shape_font/model/ShxFont.h"

#include <algorithm>


namespace ShxFont {

namespace {

// No more spares than a file can hold shapes.
constexpr std::size_t MaxSpareShapes = UINT16_MAX;

}  // namespace

TShxFont::TShxFont() {
  ResetFontInfo();
  SetMaxStrLen(DefaultMaxStrLen);
  FInfo.FontKind = fkUnknown;
}

void TShxFont::ResetFontInfo() {
  const TShxFontKind Kind = FInfo.FontKind;
  FInfo = TShxFontInfo{};
  FInfo.FontKind = Kind;
  FFontFileName.clear();
}

void TShxFont::SetMaxStrLen(std::uint8_t Value) { FMaxStrLen = std::clamp(Value, MinMaxStrLen, MaxMaxStrLen); }

std::unique_ptr<TShxShape> TShxFont::NewShape(std::uint16_t ANumber, std::uint16_t ABytesCount) {
  if (FSpareShapes.empty()) return std::make_unique<TShxShape>(this, ANumber, ABytesCount);
  std::unique_ptr<TShxShape> Shape = std::move(FSpareShapes.back());
  FSpareShapes.pop_back();
  Shape->Renew(this, ANumber, ABytesCount);
  return Shape;
}

void TShxFont::ReserveSpares() {
  FSpareShapes.reserve(std::min(MaxSpareShapes, FSpareShapes.size() + static_cast<std::size_t>(Count())));
}

void TShxFont::TakeOver(TShxFont& ALoaded) {
  ReserveSpares();
  Commit(ALoaded);
}

void TShxFont::Commit(TShxFont& ALoaded) noexcept {
  Swap(ALoaded);
  std::swap(FInfo, ALoaded.FInfo);
  std::swap(FFontFileName, ALoaded.FFontFileName);
  // The previous font's shapes become spares, as far as the room reserved
  // for them goes; the rest are destroyed with ALoaded.
  std::vector<std::unique_ptr<TShxShape>> Old = ALoaded.ExtractAll();
  for (auto& Shape : Old) {
    if (FSpareShapes.size() == FSpareShapes.capacity()) break;
    Shape->Release();  // lets the previous file's bytes go now
    FSpareShapes.push_back(std::move(Shape));
  }
}

int TShxFont::GetShapeIndex(std::uint16_t ShapeNumber) const {
  if (Count() == 0) return -1;
  int Low = 0;
  int High = Count() - 1;
  while (High > Low) {
    const int Middle = Low + (High - Low) / 2;
    if (GetShape(Middle).Number() < ShapeNumber)
      Low = Middle + 1;
    else
      High = Middle;
  }
  return GetShape(High).Number() == ShapeNumber ? High : -1;
}

}  // namespace ShxFont
