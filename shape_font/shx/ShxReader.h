#pragma once

// Reading a compiled SHX file (shape file, shape font or unifont) into a
// font. The file is read into memory once and parsed from that buffer;
// nothing is read outside it. The new shapes and header values are collected
// apart and taken over only when the whole file has been read, so a failure,
// raised as TShxReadError (shx/ShxReadError.h), leaves the font exactly as
// it was.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "shape_font/shx/ShxReadError.h"

namespace Platform {
class TFileBytes;
}

namespace ShxFont {

class TShxFont;

// Reads the SHX file AFileName into AFont.
void ReadShxFile(TShxFont& AFont, const std::string& AFileName);

// The font's load as the window does it: ReadShxFile, true when it returns
// (every failure is raised and leaves the font exactly as it was).
inline bool LoadFromFile(TShxFont& AFont, const std::string& AFileName) {
  ReadShxFile(AFont, AFileName);
  return true;
}

// Reads the bytes of an SHX file into AFont; AFileName is the path it is
// known by (the font's FontFileName, and its name when the file names none).
void ReadShxBytes(TShxFont& AFont, std::span<const std::uint8_t> ABytes, const std::string& AFileName);

// The same for bytes the caller already holds whole: the shapes share them
// (their definitions point into ABytes, which they keep alive, a mapped
// file's pages too) instead of a copy of their own.
void ReadShxBytes(TShxFont& AFont, std::shared_ptr<const Platform::TFileBytes> ABytes, const std::string& AFileName);

}  // namespace ShxFont
