#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace Platform {

// Owns an open file descriptor and closes it.
class TFileHandle {
public:
  explicit TFileHandle(int AHandle = -1) : FHandle(AHandle) {}
  ~TFileHandle() { Close(); }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;

  bool IsOpen() const { return FHandle >= 0; }
  int Get() const { return FHandle; }
  void Reset(int AHandle) {
    Close();
    FHandle = AHandle;
  }
  // Closes the file; false when closing reports an error (data not written).
  bool Close() {
    if (FHandle < 0) return true;
    return ::close(std::exchange(FHandle, -1)) == 0;
  }

private:
  int FHandle;
};

// Writes all of AContents to the open file AHandle, going on after
// interruptions and short writes; false when a write fails (errno says why).
inline bool WriteAll(int AHandle, std::string_view AContents) {
  while (!AContents.empty()) {
    const ssize_t Written = ::write(AHandle, AContents.data(), AContents.size());
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    AContents.remove_prefix(static_cast<std::size_t>(Written));
  }
  return true;
}

}  // namespace Platform
