/*
 * Splits and rewrites path strings by their bytes; the cuts rest on NameStart, so ExtractFilePath
 * and ExtractFileName of one path join back to it exactly.
 */
#include "platform/runtime/PathUtils.h"

#include <filesystem>

namespace Platform {

namespace {

std::size_t NameStart(std::string_view AFileName) {
  const std::size_t Delim = AFileName.rfind(PathDelim);
  return Delim == std::string_view::npos ? 0 : Delim + 1;
}

}  // namespace

std::string ChangeFileExt(std::string_view AFileName, std::string_view AExtension) {
  const std::size_t Dot = AFileName.rfind('.');
  // A dot before the name start belongs to a folder: in "a.b/c" it is at 1 and the name starts at
  // 4, so nothing is cut.
  const std::size_t End = (Dot == std::string_view::npos || Dot < NameStart(AFileName)) ? AFileName.size() : Dot;
  std::string Result(AFileName.substr(0, End));
  Result.append(AExtension);
  return Result;
}

std::string ExtractFileName(std::string_view AFileName) {
  return std::string(AFileName.substr(NameStart(AFileName)));
}

std::string ExtractFilePath(std::string_view AFileName) {
  return std::string(AFileName.substr(0, NameStart(AFileName)));
}

std::string IncludeTrailingPathDelimiter(std::string_view APath) {
  std::string Result(APath);
  if (Result.empty() || Result.back() != PathDelim) Result.push_back(PathDelim);
  return Result;
}

std::string FullPathName(const std::string& AFileName) {
  std::error_code Error;
  const auto Absolute = std::filesystem::absolute(AFileName, Error);
  // Normalizing folds "." and ".." as text, without following links; on an error the path comes
  // back as given.
  return Error ? AFileName : Absolute.lexically_normal().string();
}

}  // namespace Platform
