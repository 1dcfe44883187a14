// Arbitrary bytes as a table of stand-ins: any input reads, its bad lines
// warnings, and names are looked up in what it gives.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drawing/StandIns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view Text(reinterpret_cast<const char*>(AData), ASize);
  Drawing::TStandIns Table;
  ShxFont::TDiagnostics Diagnostics("stand-ins.conf");
  Table.Read(Text, Diagnostics);
  (void)Diagnostics.Text();
  for (const std::string_view Name : {"romans", "ROMANS.SHX", "", "*", "C:\\Fonts\\txt.shx"}) {
    (void)Table.Of(Name);
    (void)Table.Lists(Name);
  }
  // The text's own first line as a name, too.
  (void)Table.Of(Text.substr(0, Text.find('\n')));
  return 0;
}
