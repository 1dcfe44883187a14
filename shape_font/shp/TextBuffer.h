#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace ShxFont {

// One growing character buffer that text is written into through a raw
// pointer: a writer asks for room for the most it can write, writes, and
// then marks where it stopped. New room is not initialised.
class TTextBuffer {
public:
  // A pointer to the end of the text with at least AExtra writable characters after it.
  char* Reserve(std::size_t AExtra) {
    if (FCapacity - FSize < AExtra) Grow(AExtra);
    return FData.get() + FSize;
  }
  // Marks AEnd, a pointer within the reserved room, as the new end of the text.
  void SetEnd(const char* AEnd) { FSize = static_cast<std::size_t>(AEnd - FData.get()); }

  void Append(std::string_view AText) {
    char* End = Reserve(AText.size());
    if (!AText.empty()) std::memcpy(End, AText.data(), AText.size());
    FSize += AText.size();
  }

  void Clear() { FSize = 0; }

  std::string_view View() const { return {FData.get(), FSize}; }

private:
  void Grow(std::size_t AExtra) {
    std::size_t Capacity = FCapacity < 256 ? 256 : FCapacity * 2;
    while (Capacity - FSize < AExtra) Capacity *= 2;
    auto Data = std::make_unique_for_overwrite<char[]>(Capacity);
    if (FSize != 0) std::memcpy(Data.get(), FData.get(), FSize);
    FData = std::move(Data);
    FCapacity = Capacity;
  }

  std::unique_ptr<char[]> FData;
  std::size_t FSize = 0;
  std::size_t FCapacity = 0;
};

}  // namespace ShxFont
