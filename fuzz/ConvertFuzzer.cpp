// Arbitrary bytes through the converter as the tool runs it: the list of
// formats tells the input's format, its reader reads it, and what reads
// without errors is made into every format written and written; each
// output is told back as the format it was written in, and read again
// without a crash. A file refused whole raises Platform::Exception, which
// is an answer, not a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Exception.h"
#include "shape_font/format/FontConversion.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/truetype/TrueTypeFormat.h"

namespace {

void ConvertInto(std::span<const std::uint8_t> ABytes, const ShxFont::TFontFormat& ATarget) {
  const ShxFont::TFontFormat& From = ShxFont::DetectFontFormat(ABytes, "fuzz");
  ShxFont::TDiagnostics Diagnostics("fuzz");
  ShxFont::TFontSource Source = From.Read({"fuzz", ABytes, nullptr}, {}, Diagnostics);
  if (!Diagnostics.Ok()) return;
  if (Source.Model == ShxFont::TFontModel::Outline && Source.Outline.Name.empty()) Source.Outline.Name = "fuzz";
  if (!ShxFont::ConvertForWriting(Source, From, ATarget, {}, Diagnostics)) {
    if (Diagnostics.Ok()) __builtin_trap();  // a failure must say why
    return;
  }
  if (Source.IsEmpty()) return;
  const std::string Written = ATarget.Write(Source, {}, Diagnostics);
  const std::span<const std::uint8_t> Output(reinterpret_cast<const std::uint8_t*>(Written.data()), Written.size());
  // A writer's error is an answer; a format that is only written (WOFF2)
  // is not told back.
  if (!Diagnostics.Ok() || !ATarget.CanRead()) return;
  const ShxFont::TFontFormat& Told = ShxFont::DetectFontFormat(Output, "fuzz");
  if (&Told != &ATarget) __builtin_trap();  // what is written is told as its format
  ShxFont::TDiagnostics Again("fuzz.out");
  (void)Told.Read({"fuzz.out", Output, nullptr}, {}, Again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  ShxFont::RegisterTrueTypeFormat();
  const std::span<const std::uint8_t> Bytes(AData, ASize);
  for (const ShxFont::TFontFormat* Target : ShxFont::FontFormats()) {
    if (!Target->CanWrite()) continue;
    try {
      ConvertInto(Bytes, *Target);
    } catch (const Platform::Exception&) {
    }
  }
  return 0;
}
