/*
 * Turns a font reader's failure into the words the window shows. LoadFontFile is the entry: it
 * registers the TrueType format, reads the file, and passes a TShxReadError through LoadError,
 * which takes its headline from LoadErrorMessage. Exceptions of other types leave LoadFontFile
 * unchanged.
 */
#include "viewer/LoadErrorText.h"

#include "platform/runtime/Format.h"
#include "shape_font/model/ShxFontKind.h"
#include "shape_font/format/FontReading.h"
#include "shape_font/truetype/TrueTypeFormat.h"

namespace UfrmMain {

std::string LoadErrorMessage(const ShxFont::TShxReadError& AError) {
  using ShxFont::TShxReadFault;
  // A fault without a case of its own falls to the default, which prints the number of fkUnknown
  // and nothing from AError.
  switch (AError.Fault()) {
    case TShxReadFault::BigFont: return "BigFont is not support!";
    case TShxReadFault::NoRecords:
    case TShxReadFault::CutOff: return Platform::Format("Error Reading Shapes [%d]!", {AError.RecordsRead()});
    case TShxReadFault::InfoTooShort:
      return Platform::Format("Error Shape 0 Corrupt [%d, %d]!", {AError.InfoLength(), AError.InfoMinLength()});
    default: return Platform::Format("Error Font Kind [%d]!", {static_cast<int>(ShxFont::fkUnknown)});
  }
}

Platform::Exception LoadError(const ShxFont::TShxReadError& AError, const std::string& AFileName) {
  return Platform::Exception(LoadErrorMessage(AError), AFileName + ": " + AError.what());
}

const ShxFont::TFontFormat& LoadFontFile(ShxFont::TShxFont& AFont, std::string AFileName) {
  // The window opens every format the library reads, TrueType's too.
  ShxFont::RegisterTrueTypeFormat();
  try {
    ShxFont::TDiagnostics Warnings(AFileName);
    return ShxFont::ReadFontFile(AFont, AFileName, Warnings);
  } catch (const ShxFont::TShxReadError& Error) {
    // The handler still needs the file name after reading has begun to change AFont.
    throw LoadError(Error, AFileName);
  }
}

}  // namespace UfrmMain
