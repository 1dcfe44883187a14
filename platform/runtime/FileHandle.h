#pragma once

#include <unistd.h>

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

}  // namespace Platform
