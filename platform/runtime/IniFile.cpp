/*
 * Keeps an INI file in memory as a list of lines and answers reads and writes by scanning that
 * list, with no separate index of keys. Parsing takes off the byte order mark and the line ends
 * but remembers their form, and Text puts them back for saving. Reads go through Value and writes
 * through WriteString, and both rely on Find to locate the section and key. Each write saves the
 * whole file at once.
 */
#include "platform/runtime/IniFile.h"

#include <string>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileBytes.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IntegerParsing.h"
#include "platform/runtime/TextFileWriter.h"

namespace Platform {

namespace {

constexpr std::size_t MaxValueCharacters = 2047;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineFeed = "\n";

std::string_view Trim(std::string_view AText) {
  const std::size_t First = AText.find_first_not_of(" \t");
  // A text of blanks only has no position to cut from, and substr would throw for npos.
  if (First == std::string_view::npos) return {};
  const std::size_t Last = AText.find_last_not_of(" \t");
  return AText.substr(First, Last - First + 1);
}

// The section name of a "[Name]" line, or false for any other line.
bool SectionName(std::string_view ALine, std::string_view& AName) {
  const std::string_view Line = Trim(ALine);
  if (Line.empty() || Line.front() != '[') return false;
  const std::size_t Close = Line.find(']');
  if (Close == std::string_view::npos) return false;
  // Close is at least 1 because the line starts with a bracket, so the length cannot wrap.
  // Whatever follows the closing bracket is ignored: "[ Fonts ] x" names Fonts.
  AName = Trim(Line.substr(1, Close - 1));
  return true;
}

bool IsComment(std::string_view ALine) {
  const std::string_view Line = Trim(ALine);
  return Line.empty() || Line.front() == ';' || Line.front() == '#';
}

// The first AMax characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view AText, std::size_t AMax) {
  std::size_t Count = 0;
  for (std::size_t Pos = 0; Pos < AText.size(); ++Pos) {
    // Continuation bytes are not counted, so the cut falls on the first byte of a character and
    // does not split one: with AMax 2, "aéb" is cut at byte 3 and gives "aé".
    if ((static_cast<unsigned char>(AText[Pos]) & 0xC0) == 0x80) continue;
    if (Count++ == AMax) return AText.substr(0, Pos);
  }
  return AText;
}

}  // namespace

TIniFile::TIniFile(std::string AFileName) : FFileName(std::move(AFileName)) {
  const TFileBytes File = ReadFileBytes(FFileName);
  Parse({reinterpret_cast<const char*>(File.Bytes().data()), File.Size()});
}

TIniFile TIniFile::FromText(std::string AFileName, std::string_view AText) {
  TIniFile Ini;
  Ini.FFileName = std::move(AFileName);
  Ini.Parse(AText);
  return Ini;
}

void TIniFile::Parse(std::string_view AText) {
  std::string_view Text = AText;
  if (Text.starts_with(ByteOrderMark)) {
    FHasByteOrderMark = true;
    Text.remove_prefix(ByteOrderMark.size());
  }
  const std::size_t FirstBreak = Text.find('\n');
  // The first line break decides for the whole file, so mixed breaks become uniform at the next
  // write. A text with no break keeps the CR LF default.
  if (FirstBreak != std::string_view::npos && (FirstBreak == 0 || Text[FirstBreak - 1] != '\r')) FLineBreak = LineFeed;
  while (!Text.empty()) {
    const std::size_t Break = Text.find('\n');
    std::string_view Line = Text.substr(0, Break);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    FLines.emplace_back(Line);
    if (Break == std::string_view::npos) break;
    Text.remove_prefix(Break + 1);
  }
}

TIniFile::TLocation TIniFile::Find(std::string_view ASection, std::string_view AKey) const {
  TLocation Location{std::string::npos, std::string::npos, FLines.size()};
  bool InSection = false;
  for (std::size_t Index = 0; Index < FLines.size(); ++Index) {
    std::string_view Name;
    if (SectionName(FLines[Index], Name)) {
      // Only the first section of a given name is searched; a later one with the same name is not
      // reached.
      if (InSection) break;  // the section ends here
      InSection = SameTextAscii(Name, ASection) && Location.SectionLine == std::string::npos;
      if (InSection) {
        Location.SectionLine = Index;
        Location.InsertLine = Index + 1;
      }
      continue;
    }
    if (!InSection || IsComment(FLines[Index])) continue;
    // Blank and comment lines do not move the insertion point, so a new key lands above the gap
    // before the next section: for "[A]", "x=1", "", "[B]" it is line index 2.
    Location.InsertLine = Index + 1;
    const std::size_t Equals = FLines[Index].find('=');
    // Of duplicate keys the first one counts, for reading and for replacing.
    if (Equals != std::string::npos && Location.KeyLine == std::string::npos &&
        SameTextAscii(Trim(std::string_view(FLines[Index]).substr(0, Equals)), AKey))
      Location.KeyLine = Index;
  }
  return Location;
}

std::optional<std::string_view> TIniFile::Value(std::string_view ASection, std::string_view AKey) const {
  const TLocation Location = Find(ASection, AKey);
  if (Location.KeyLine == std::string::npos) return std::nullopt;
  const std::string_view Line = FLines[Location.KeyLine];
  // Find accepts only lines with an equals sign, and the first one splits: "a=b=c" gives "b=c".
  // The result views FLines, so it must be used before those lines change.
  return FirstCharacters(Trim(Line.substr(Line.find('=') + 1)), MaxValueCharacters);
}

std::string TIniFile::ReadString(std::string_view ASection, std::string_view AKey, std::string_view ADefault) const {
  return std::string(Value(ASection, AKey).value_or(ADefault));
}

std::int32_t TIniFile::ReadInteger(std::string_view ASection, std::string_view AKey, std::int32_t ADefault) const {
  const auto Text = Value(ASection, AKey);
  return Text ? StrToIntDef(*Text, ADefault) : ADefault;
}

void TIniFile::WriteString(std::string_view ASection, std::string_view AKey, std::string_view AValue) {
  const std::vector<std::string> Before = FLines;
  std::string Line = std::string(AKey) + "=" + std::string(AValue);
  const TLocation Location = Find(ASection, AKey);
  if (Location.KeyLine != std::string::npos) {
    FLines[Location.KeyLine] = std::move(Line);
  } else if (Location.SectionLine != std::string::npos) {
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(Location.InsertLine), std::move(Line));
  } else {
    // A blank line sets the new section apart, unless the file is empty or already ends with one.
    if (!FLines.empty() && !Trim(FLines.back()).empty()) FLines.emplace_back();
    std::string Header(1, '[');
    Header.append(ASection).push_back(']');
    FLines.push_back(std::move(Header));
    FLines.push_back(std::move(Line));
  }
  try {
    Save();
  } catch (const Exception&) {
    // Without this, later reads would return a value that was not saved, and the next successful
    // write would store it after all.
    FLines = Before;
    throw;
  }
}

void TIniFile::WriteInteger(std::string_view ASection, std::string_view AKey, std::int32_t AValue) {
  WriteString(ASection, AKey, std::to_string(AValue));
}

std::string TIniFile::Text() const {
  std::string Text;
  if (FHasByteOrderMark) Text.append(ByteOrderMark);
  for (const auto& Line : FLines) {
    Text.append(Line);
    // The last line gets a break too, so a file that ended without one gains it at the first
    // write.
    Text.append(FLineBreak);
  }
  return Text;
}

void TIniFile::Save() const {
  try {
    SaveBytesToFile(FFileName, Text());
  } catch (const Exception&) {
    throw Exception(Format("Unable to write to %s", {FullPathName(FFileName)}));
  }
}

}  // namespace Platform
