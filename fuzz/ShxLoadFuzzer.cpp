// Feeds arbitrary bytes to the SHX reader as a file; whatever loads is
// written out as SHP text at both line-length limits, drawn, and exported.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Exception.h"
#include "shape_font/GlyphDrawing.h"
#include "shape_font/ShxFont.h"

namespace {

// An in-memory file reachable by path, so LoadFromFile reads it as any file.
class TMemoryFile {
public:
  TMemoryFile() : FHandle(memfd_create("shx", MFD_CLOEXEC)), FPath("/proc/self/fd/" + std::to_string(FHandle)) {}
  ~TMemoryFile() { ::close(FHandle); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  const std::string& Fill(const std::uint8_t* AData, std::size_t ASize) {
    if (::ftruncate(FHandle, 0) != 0 || ::pwrite(FHandle, AData, ASize, 0) != static_cast<ssize_t>(ASize)) __builtin_trap();
    return FPath;
  }

private:
  int FHandle;
  std::string FPath;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static TMemoryFile Input;
  static const std::string Output = "/tmp/quillmark-fuzz-" + std::to_string(::getpid()) + ".shp";
  ShxFont::TShxFont Font;
  try {
    Font.LoadFromFile(Input.Fill(AData, ASize));
  } catch (const Platform::Exception&) {
    return 0;
  }
  const ShxFont::TGlyphDrawer Drawer(Font);
  for (int Index = 0; Index < Font.Count(); ++Index) {
    Font[Index].GetGlyphDefinition(8);
    Font[Index].GetGlyphDefinition(128);
    Drawer.Draw(Index);
  }
  Font.ExportToShpFile(Output);
  ::unlink(Output.c_str());
  return 0;
}
