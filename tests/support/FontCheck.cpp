/*
 * Compares two fonts and uses that comparison to check a round trip of compiling, writing and
 * reloading. Each check stops at its first finding and hands it back as text, with the empty
 * string for success. The header values are flattened into one line, so a single comparison covers
 * them and the message can show both sides.
 */
#include "tests/support/FontCheck.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Exception.h"

namespace TestSupport {

namespace {

using namespace ShxFont;

// The pointers lead into AFont, so the font must outlive the list and stay unchanged meanwhile.
std::vector<const TShxShape*> ShapesOf(const TShxFont& AFont, bool ASorted) {
  std::vector<const TShxShape*> Shapes;
  for (int Index = 0; Index < AFont.Count(); ++Index) Shapes.push_back(&AFont[Index]);
  if (ASorted)
    std::stable_sort(Shapes.begin(), Shapes.end(),
                     [](const TShxShape* A, const TShxShape* B) { return A->Number() < B->Number(); });
  return Shapes;
}

std::string InfoText(const TShxFont& AFont) {
  std::string Text = "kind " + std::to_string(AFont.FontKind()) + (AFont.IsFont() ? ", font" : ", plain") + ", name \"" +
                     AFont.FontName() + "\"";
  for (const TFontInfoField& Field : AllFontInfoFields)
    Text += ", " + std::string(Field.Key) + " " + std::to_string(AFont.Info().*Field.Value);
  return Text;
}

}  // namespace

std::string FontDifference(const TShxFont& AExpected, const TShxFont& AActual, bool ASortExpected) {
  if (InfoText(AExpected) != InfoText(AActual)) return "header " + InfoText(AActual) + " for " + InfoText(AExpected);
  const auto Expected = ShapesOf(AExpected, ASortExpected);
  // The actual font keeps its own order: sorting it too would hide shapes that came back in the
  // wrong one.
  const auto Actual = ShapesOf(AActual, false);
  if (Expected.size() != Actual.size())
    return std::to_string(Actual.size()) + " shapes for " + std::to_string(Expected.size());
  for (std::size_t Index = 0; Index < Expected.size(); ++Index) {
    const TShxShape& A = *Expected[Index];
    const TShxShape& B = *Actual[Index];
    const std::string Where = "shape " + std::to_string(Index) + " (number " + std::to_string(A.Number()) + "): ";
    if (A.Number() != B.Number()) return Where + "number " + std::to_string(B.Number());
    if (A.Name() != B.Name()) return Where + "name \"" + B.Name() + "\" for \"" + A.Name() + "\"";
    if (!std::ranges::equal(A.Glyph(), B.Glyph())) return Where + "other definition bytes";
  }
  return "";
}

std::string CheckShpCompile(std::string_view AText) {
  TShxFont Compiled;
  const TDiagnostics Diagnostics = ShxFont::ReadShpText(Compiled, AText, "fuzz.shp");
  // Every message is checked, whether or not the text compiled; lines and columns count from 1.
  for (const TDiagnostic& Diagnostic : Diagnostics.Messages())
    if (Diagnostic.Line < 1 || Diagnostic.Column < 1) return "a diagnostic without a place: " + Diagnostics.Text(Diagnostic);
  // Text that does not compile passes, once its messages are known to have places.
  if (!Diagnostics.Ok()) return "";
  const std::vector<std::uint8_t> Bytes = ShxFont::ShxBytes(Compiled);
  TShxFont Loaded;
  try {
    ShxFont::ReadShxBytes(Loaded, Bytes, "");
  } catch (const Platform::Exception& Error) {
    return std::string("the SHX bytes do not load: ") + Error.what();
  }
  // Only the compiled side is sorted, to match the ascending numbers expected of the loaded one.
  return FontDifference(Compiled, Loaded, true);
}

}  // namespace TestSupport
