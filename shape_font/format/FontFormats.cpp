#include "shape_font/format/FontFormats.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/PathUtils.h"
#include "shape_font/jhf/JhfFormat.h"
#include "shape_font/lff/LffFormat.h"
#include "shape_font/shp/ShpFormat.h"
#include "shape_font/shx/ShxFormat.h"
#include "shape_font/svgfont/SvgFontFormat.h"

namespace ShxFont {

namespace {

// The formats of the library itself, one line each, in the order their
// contents are tried (SHP text, told by no signature, after all the
// others): a new format is one more line here.
std::vector<const TFontFormat*>& Formats() {
  static std::vector<const TFontFormat*> List = {
      &ShxFormat,
      &ShpFormat,
      &LffFormat,
      &JhfFormat,
      &SvgFontFormat,
  };
  return List;
}

std::mutex& RegisterLock() {
  static std::mutex Lock;
  return Lock;
}

}  // namespace

std::span<const TFontFormat* const> FontFormats() { return Formats(); }

void RegisterFontFormat(const TFontFormat& AFormat) {
  const std::lock_guard Guard(RegisterLock());
  std::vector<const TFontFormat*>& List = Formats();
  if (std::find(List.begin(), List.end(), &AFormat) == List.end()) List.push_back(&AFormat);
}

const TFontFormat* FontFormatNamed(std::string_view AName) {
  // As an extension is: "--to LFF" is the format that "-o x.LFF" is.
  const std::string Name = Platform::AsciiLowered(AName);
  for (const TFontFormat* Format : FontFormats())
    if (Format->Name == Name) return Format;
  return nullptr;
}

const TFontFormat* FontFormatOfExtension(std::string_view AExtension) {
  const std::string Extension = Platform::AsciiLowered(AExtension);
  for (const TFontFormat* Format : FontFormats())
    for (const std::string_view Each : Format->Extensions)
      if (Each == Extension) return Format;
  return nullptr;
}

std::string ExtensionOfFileName(std::string_view AFileName) {
  const std::string File = Platform::ExtractFileName(std::string(AFileName));
  const std::size_t Dot = File.rfind('.');
  if (Dot == std::string::npos || Dot == 0) return {};
  return Platform::AsciiLowered(std::string_view(File).substr(Dot + 1));
}

const TFontFormat& DetectFontFormat(std::span<const std::uint8_t> ABytes, std::string_view AFileName) {
  const TFontFormat* Fallback = nullptr;
  for (const TFontFormat* Format : FontFormats()) {
    if (Format->IsFallback) {
      if (Fallback == nullptr) Fallback = Format;
      continue;
    }
    if (Format->Detect != nullptr && Format->CanRead() && Format->Detect(ABytes)) return *Format;
  }
  // A damaged file of a format told by its name is told as such by that
  // format's reader.
  if (const TFontFormat* Named = FontFormatOfExtension(ExtensionOfFileName(AFileName));
      Named != nullptr && Named->CanRead())
    return *Named;
  return Fallback != nullptr ? *Fallback : *FontFormats().front();
}

std::string FontFormatNames(bool AWritable) {
  std::vector<std::string_view> Names;
  for (const TFontFormat* Format : FontFormats())
    if (AWritable ? Format->CanWrite() : Format->CanRead()) Names.push_back(Format->Name);
  std::string Text;
  for (std::size_t Each = 0; Each < Names.size(); ++Each) {
    if (Each > 0) Text += Each + 1 == Names.size() ? " or " : ", ";
    Text += Names[Each];
  }
  return Text;
}

}  // namespace ShxFont
