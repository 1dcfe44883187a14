#include "shape_font/jhf/JhfFormat.h"

#include <string_view>

#include "shape_font/jhf/JhfReader.h"

namespace ShxFont {

namespace {

constexpr std::string_view Extensions[] = {"jhf"};

bool Detect(std::span<const std::uint8_t> ABytes) {
  return LooksLikeJhf(TextOfBytes(ABytes));
}

// A JHF file names no font: the caller names it after the file.
TFontSource Read(const TFontInput& AInput, const TFontReadOptions&, TDiagnostics& ADiagnostics) {
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  Source.Outline = ReadJhfText(AInput.Text(), std::string(), ADiagnostics);
  return Source;
}

}  // namespace

const TFontFormat JhfFormat = {
    .Name = "jhf",
    .Extensions = Extensions,
    .Title = "Hershey JHF font",
    .Description = "Hershey font in the JHF layout",
    .Detect = Detect,
    .Read = Read,
};

}  // namespace ShxFont
