#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/runtime/FileBytes.h"

namespace ShxFont {

// The definition bytes of one shape. Bytes read from a file are shared with
// that file's bytes, which stay alive as long as any shape holds them; the
// first change gives the shape a copy of its own. Either way View() is the
// definition, and nothing points into memory the object does not keep.
class TGlyphBytes {
public:
  TGlyphBytes() = default;
  // Shares ABytes, which lie inside AStore.
  TGlyphBytes(std::shared_ptr<const Platform::TFileBytes> AStore, std::span<const std::uint8_t> ABytes) noexcept
      : FStore(std::move(AStore)), FShared(ABytes) {}

  std::span<const std::uint8_t> View() const noexcept {
    return FStore ? FShared : std::span<const std::uint8_t>(FOwned);
  }
  std::size_t Size() const noexcept { return View().size(); }

  // A copy of ABytes becomes the definition; ABytes may be this object's own view.
  void Assign(std::span<const std::uint8_t> ABytes) {
    std::vector<std::uint8_t> Copy(ABytes.begin(), ABytes.end());
    FOwned.swap(Copy);
    FStore.reset();
    FShared = {};
  }
  // Keeps the first bytes, zero-filling new ones.
  void Resize(std::size_t ASize) { Own().resize(ASize); }
  void Set(std::size_t AIndex, std::uint8_t AValue) { Own()[AIndex] = AValue; }

  // Empties the definition, keeping the memory of owned bytes for reuse.
  void Clear() noexcept {
    FStore.reset();
    FShared = {};
    FOwned.clear();
  }

private:
  std::vector<std::uint8_t>& Own() {
    if (FStore) {
      FOwned.assign(FShared.begin(), FShared.end());
      FStore.reset();
      FShared = {};
    }
    return FOwned;
  }

  std::shared_ptr<const Platform::TFileBytes> FStore;  // set while the bytes are shared
  std::span<const std::uint8_t> FShared;               // inside *FStore
  std::vector<std::uint8_t> FOwned;
};

}  // namespace ShxFont
