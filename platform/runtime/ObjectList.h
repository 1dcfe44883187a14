#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"

namespace Platform {

// An ordered list that owns its items: removing, replacing or clearing an
// item destroys it, and so does destroying the list.
template <typename T>
class TObjectList {
public:
  TObjectList() = default;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  TObjectList(TObjectList&&) noexcept = default;
  TObjectList& operator=(TObjectList&&) noexcept = default;
  ~TObjectList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }

  int Add(std::unique_ptr<T> AItem) {
    FItems.push_back(std::move(AItem));
    return Count() - 1;
  }

  void Insert(int Index, std::unique_ptr<T> AItem) {
    if (Index < 0 || Index > Count()) IndexError(Index);
    FItems.insert(FItems.begin() + Index, std::move(AItem));
  }

  void Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
  }

  void Clear() { FItems.clear(); }

  const T& Get(int Index) const {
    CheckIndex(Index);
    return *FItems[static_cast<std::size_t>(Index)];
  }
  T& Get(int Index) {
    CheckIndex(Index);
    return *FItems[static_cast<std::size_t>(Index)];
  }

  // Puts AItem at Index and destroys the item it replaces. Handing back the
  // object already there changes nothing (and does not destroy it).
  void Set(int Index, std::unique_ptr<T> AItem) {
    CheckIndex(Index);
    auto& Slot = FItems[static_cast<std::size_t>(Index)];
    if (Slot.get() == AItem.get()) {
      static_cast<void>(AItem.release());
      return;
    }
    Slot = std::move(AItem);
  }

  void Reserve(int ACapacity) { FItems.reserve(static_cast<std::size_t>(ACapacity)); }

  // Takes every item out of the list, which is left empty; the caller owns them.
  std::vector<std::unique_ptr<T>> ExtractAll() { return std::exchange(FItems, {}); }

  // Swaps the whole contents with another list in one step.
  void Swap(TObjectList& AOther) noexcept { FItems.swap(AOther.FItems); }

private:
  void CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
  }
  [[noreturn]] static void IndexError(int Index) {
    throw Exception(Format("List index out of bounds (%d)", {Index}));
  }

  std::vector<std::unique_ptr<T>> FItems;
};

}  // namespace Platform
