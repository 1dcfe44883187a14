/*
 * Sends an SHX font to the writer of the format asked for. SHX and SHP, told by the address of
 * their descriptors, have writers that take the font directly; another format gets glyphs drawn
 * from the shapes, then a name, and its bytes are saved last.
 */
#include "shape_font/format/FontWriting.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/PathUtils.h"
#include "platform/runtime/TextFileWriter.h"
#include "shape_font/format/FontConversion.h"
#include "shape_font/shp/ShpFormat.h"
#include "shape_font/shp/ShpWriter.h"
#include "shape_font/shx/ShxFormat.h"
#include "shape_font/shx/ShxWriter.h"

namespace ShxFont {

void WriteFontFile(const TShxFont& AFont, const std::string& AFileName, const TFontFormat& AFormat) {
  if (&AFormat == &ShxFormat) return WriteShxFile(AFont, AFileName, AFont.ShapesVersion());
  if (&AFormat == &ShpFormat) return WriteShpFile(AFont, AFileName);
  const std::string Cannot = "Cannot write file \"" + Platform::FullPathName(AFileName) + "\". ";
  if (!AFormat.CanWrite() || AFormat.Writes != TFontModel::Outline)
    throw Platform::Exception(Cannot + std::string(AFormat.Title) + " is not written from an SHX font");
  TDiagnostics Diagnostics(AFileName);
  // With no options given, the scale comes from the format's capital height, or is 1 where it has
  // none.
  TFontSource Source = OutlineSourceOfShx(AFont, AFormat, {}, Diagnostics);
  if (Source.Outline.Name.empty()) Source.Outline.Name = AFont.FontName();
  if (Source.Outline.Name.empty()) Source.Outline.Name = FontNameOfFile(AFileName);
  // Checked before anything is saved, so a file already there is not replaced by an empty font.
  if (Source.Outline.Glyphs.empty()) throw Platform::Exception(Cannot + "No shape of the font stands for a character");
  const std::string Bytes = AFormat.Write(Source, {}, Diagnostics);
  Platform::SaveBytesToFile(AFileName, Bytes);
}

}  // namespace ShxFont
