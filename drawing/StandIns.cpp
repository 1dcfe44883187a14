#include "drawing/StandIns.h"

#include <filesystem>
#include <string>

#include "platform/runtime/FileBytes.h"

namespace Drawing {

namespace {

// A table is a few lines; a larger file is refused rather than read whole.
constexpr std::size_t MaxTableSize = std::size_t{1} << 20;

// Counts "\r" as blank too, so a table with Windows line ends reads the same.
std::string_view Trimmed(std::string_view AText) {
  const std::size_t Start = AText.find_first_not_of(" \t\r");
  if (Start == std::string_view::npos) return {};
  const std::size_t End = AText.find_last_not_of(" \t\r");
  return AText.substr(Start, End - Start + 1);
}

// Reads AFileName into ATable where it is there; a file that is there but
// cannot be read is a message. False when there is no table to read.
bool ReadTableFile(const std::string& AFileName, TStandIns& ATable, std::vector<std::string>& AMessages) {
  std::error_code Error;
  // The error code form does not throw; a path that cannot be examined counts as absent.
  if (!std::filesystem::exists(AFileName, Error)) return false;
  ShxFont::TDiagnostics Diagnostics(AFileName);
  const Platform::TRegularFile File = Platform::OpenRegularFile(AFileName, MaxTableSize, Platform::TFileHolding::Read);
  if (File.Status != Platform::TRegularFile::TStatus::Read) {
    Diagnostics.Warning(0, 0, File.Status == Platform::TRegularFile::TStatus::TooLarge
                                  ? "table of stand-ins too large (more than 1 MiB); not read"
                                  : "the table of stand-ins cannot be read");
  } else {
    const std::span<const std::uint8_t> Bytes = File.Bytes.Bytes();
    ATable.Read(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Diagnostics);
  }
  for (const ShxFont::TDiagnostic& Message : Diagnostics.Messages()) AMessages.push_back(Diagnostics.Text(Message));
  // True even when the file was refused or did not read, so the caller does not fall back on the
  // built-in text in its place.
  return true;
}

}  // namespace

void TStandIns::Read(std::string_view ATable, ShxFont::TDiagnostics& ADiagnostics) {
  int LineNumber = 0;
  for (std::size_t Start = 0; Start < ATable.size();) {
    std::size_t End = ATable.find('\n', Start);
    if (End == std::string_view::npos) End = ATable.size();
    std::string_view Line = ATable.substr(Start, End - Start);
    // Moved on before the line is examined, so the "continue" statements below cannot loop on one
    // line.
    Start = End + 1;
    ++LineNumber;
    // A "#" starts a comment anywhere in the line, so neither name can contain one.
    if (const std::size_t Comment = Line.find('#'); Comment != std::string_view::npos) Line = Line.substr(0, Comment);
    Line = Trimmed(Line);
    if (Line.empty()) continue;
    const std::size_t Equals = Line.find('=');
    const std::string_view Name = Trimmed(Line.substr(0, std::min(Equals, Line.size())));
    const std::string_view StandIn = Equals == std::string_view::npos ? std::string_view() : Trimmed(Line.substr(Equals + 1));
    if (Equals == std::string_view::npos || Name.empty() || StandIn.empty() ||
        StandIn.find('=') != std::string_view::npos) {
      ADiagnostics.Warning(LineNumber, 1, "expected \"name = stand-in\"; the line is passed over");
      continue;
    }
    // Compared as written, before FontKey; the entry it sets is kept apart from the named ones.
    if (Name == AnyFontName)
      FAny = std::string(StandIn);
    else
      FByName.insert_or_assign(FontKey(Name), std::string(StandIn));
  }
}

// A name's own entry goes before the one for any font.
std::optional<std::string> TStandIns::Of(std::string_view AName) const {
  const auto Found = FByName.find(FontKey(AName));
  if (Found != FByName.end()) return Found->second;
  return FAny;
}

// Leaves out the entry for any font: FontNamed asks this to tell a file from a family, and with
// that entry counted every family would pass for a file.
bool TStandIns::Lists(std::string_view AName) const { return FByName.contains(FontKey(AName)); }

std::string PackageStandInsFile(const TFontEnvironment& AEnvironment) {
  return (std::filesystem::path(AEnvironment.PackageDataDir) / "stand-ins.conf").string();
}

std::string UserStandInsFile(const TFontEnvironment& AEnvironment) {
  // A relative path in ConfigHome is ignored like an empty one, and ".config" under Home is used.
  const std::filesystem::path Config = !AEnvironment.ConfigHome.empty() && AEnvironment.ConfigHome.front() == '/'
                                           ? std::filesystem::path(AEnvironment.ConfigHome)
                                           : std::filesystem::path(AEnvironment.Home) / ".config";
  return (Config / "quillmark" / "stand-ins.conf").string();
}

TStandIns LoadStandIns(const TFontEnvironment& AEnvironment, std::vector<std::string>& AMessages) {
  TStandIns Table;
  if (!ReadTableFile(PackageStandInsFile(AEnvironment), Table, AMessages)) {
    ShxFont::TDiagnostics Diagnostics("stand-ins.conf");
    Table.Read(PackageStandInsText(), Diagnostics);
  }
  // Must come after the package's table to override it. The result is not needed, since a user may
  // have no table.
  ReadTableFile(UserStandInsFile(AEnvironment), Table, AMessages);
  return Table;
}

}  // namespace Drawing
