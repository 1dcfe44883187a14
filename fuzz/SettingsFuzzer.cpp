// Arbitrary bytes as the settings file that people edit by hand, as the
// text of a whole number, and as a name to store: reading never fails, a
// number read is the number written, and every stored name reads back to
// the same bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/IntegerParsing.h"
#include "viewer/SettingsText.h"

namespace {

constexpr std::string_view Section = "Main";
constexpr std::size_t MaxValueCharacters = 2047;

void Check(bool ACondition) {
  if (!ACondition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const std::string FileName = "/tmp/quillmark-settings-fuzz-" + std::to_string(::getpid()) + ".ini";
  const std::string_view Bytes(reinterpret_cast<const char*>(AData), ASize);

  // The file as the window reads it.
  Platform::TIniFile Ini = Platform::TIniFile::FromText(FileName, Bytes);
  for (const char* Key : {"FontsDirPath", "FontFileName"})
    UfrmMain::DecodeSettingsText(Ini.ReadString(Section, Key, "default"));
  for (const char* Key : {"ShapeIndex", "MaxStrLen"}) Ini.ReadInteger(Section, Key, 0);

  // A number read is the number written.
  if (const auto Number = Platform::TryStrToInt(Bytes)) Check(Platform::TryStrToInt(std::to_string(*Number)) == Number);

  // Any bytes stored as a name come back as the same bytes, also when the
  // file around them is the input.
  const std::string Stored = UfrmMain::EncodeSettingsText(Bytes);
  Check(UfrmMain::DecodeSettingsText(Stored) == Bytes);
  if (Stored.size() <= MaxValueCharacters) {
    Ini.WriteString(Section, "FontFileName", Stored);
    const Platform::TIniFile Reread = Platform::TIniFile::FromText(FileName, Ini.Text());
    Check(Reread.ReadString(Section, "FontFileName", "") == Stored);
  }
  ::unlink(FileName.c_str());
  return 0;
}
