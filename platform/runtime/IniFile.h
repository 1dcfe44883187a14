#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A small INI file: "[Section]" lines followed by "Key=Value" lines, UTF-8.
// Section and key names compare without letter case; values are trimmed of
// surrounding blanks and read up to 2047 characters. Every write replaces
// the whole file (through SaveBytesToFile: a link's target is written, and
// a file in a folder the user may not write to is written in place) and
// keeps all its other lines, sections and comments; a file that cannot be
// written raises "Unable to write to <path>".
class TIniFile {
public:
  // Reads the file; a missing or unreadable one is an empty file.
  explicit TIniFile(std::string AFileName);
  // The file AFileName as if it held AText (for tests and fuzzing: no file is read).
  static TIniFile FromText(std::string AFileName, std::string_view AText);

  const std::string& FileName() const { return FFileName; }

  // The value of the key, or ADefault when the section or key is missing
  // (a key present with an empty value reads as empty).
  std::string ReadString(std::string_view ASection, std::string_view AKey, std::string_view ADefault) const;
  // The key's value as a whole number, or ADefault when it is missing or not a number.
  std::int32_t ReadInteger(std::string_view ASection, std::string_view AKey, std::int32_t ADefault) const;

  void WriteString(std::string_view ASection, std::string_view AKey, std::string_view AValue);
  void WriteInteger(std::string_view ASection, std::string_view AKey, std::int32_t AValue);

  // The whole text a write stores.
  std::string Text() const;

private:
  TIniFile() = default;
  void Parse(std::string_view AText);

  struct TLocation {
    std::size_t SectionLine;  // npos: no such section
    std::size_t KeyLine;      // npos: no such key in it
    std::size_t InsertLine;   // where a new key of the section goes
  };
  TLocation Find(std::string_view ASection, std::string_view AKey) const;
  // The trimmed value of the key, or nothing when it is missing.
  std::optional<std::string_view> Value(std::string_view ASection, std::string_view AKey) const;
  void Save() const;

  std::string FFileName;
  std::vector<std::string> FLines;
  std::string_view FLineBreak = "\r\n";  // the file's own, CR LF for a new file
  bool FHasByteOrderMark = false;
};

}  // namespace Platform
