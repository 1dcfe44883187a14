/*
 * Turns the library's list of font formats into file dialog filters and picks the format for a
 * file name by its extension. The list decides throughout, so a format's own title, extensions and
 * abilities settle what is offered and accepted.
 */
#include "viewer/FontFormatFilter.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/PathUtils.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/shx/ShxFormat.h"

namespace UfrmMain {

std::string FontFormatFilter(bool AWritable) {
  std::string Filter;
  for (const ShxFont::TFontFormat* Format : ShxFont::FontFormats()) {
    // A format without extensions is left out, as its mask would be empty.
    if (!(AWritable ? Format->CanWrite() : Format->CanRead()) || Format->Extensions.empty()) continue;
    std::string Shown;
    std::string Masks;
    for (const std::string_view Extension : Format->Extensions) {
      if (!Masks.empty()) {
        Shown += ' ';
        Masks += ';';
      }
      // Extensions are joined by spaces for the reader and by semicolons for the mask: "a" and "b"
      // give "Title (*.a *.b)|*.a;*.b".
      Shown += "*." + std::string(Extension);
      Masks += "*." + std::string(Extension);
    }
    if (!Filter.empty()) Filter += '|';
    Filter += std::string(Format->Title) + " (" + Shown + ")|" + Masks;
  }
  return Filter;
}

const ShxFont::TFontFormat* FontFormatOfFile(const std::string& AFileName, bool AWritable) {
  const ShxFont::TFontFormat* Format = ShxFont::FontFormatOfExtension(ShxFont::ExtensionOfFileName(AFileName));
  if (Format == nullptr || !(AWritable ? Format->CanWrite() : Format->CanRead())) return nullptr;
  return Format;
}

// An unknown extension falls back to SHX, but a known one that cannot be written throws.
const ShxFont::TFontFormat& FontFormatToSave(const std::string& AFileName) {
  const ShxFont::TFontFormat* Named = ShxFont::FontFormatOfExtension(ShxFont::ExtensionOfFileName(AFileName));
  if (Named == nullptr) return ShxFont::ShxFormat;
  if (!Named->CanWrite())
    throw Platform::Exception("Cannot write file \"" + Platform::FullPathName(AFileName) + "\". " +
                              std::string(Named->Title) + " files are read, not written; give the name another extension");
  return *Named;
}

}  // namespace UfrmMain
