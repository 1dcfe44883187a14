#include "shape_font/shp/ShpDiagnostics.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"

namespace ShxFont {

TShpDiagnostics::TShpDiagnostics(std::string AFileName)
    : FFileName(std::move(AFileName)), FPrintableName(Platform::PrintableText(FFileName)) {}

bool TShpDiagnostics::Add(int ALine, int AColumn, std::string AMessage) {
  if (FTooManyErrors) return false;
  ++FErrorCount;
  if (FErrorCount > MaxErrors) {
    // Last of all, whatever its place: the reader stops here.
    FTooManyErrors = true;
    FDiagnostics.push_back({ALine, AColumn, "too many errors", TShpSeverity::Error});
    return false;
  }
  Insert({ALine, AColumn, std::move(AMessage), TShpSeverity::Error});
  return true;
}

void TShpDiagnostics::AddWarning(int ALine, int AColumn, std::string AMessage) {
  if (FWarningsAdded > MaxWarnings) return;
  ++FWarningsAdded;
  if (FWarningsAdded > MaxWarnings) AMessage = "too many warnings";
  Insert({ALine, AColumn, std::move(AMessage), TShpSeverity::Warning});
}

void TShpDiagnostics::MakeWarningsErrors() {
  for (TShpDiagnostic& Diagnostic : FDiagnostics) Diagnostic.Severity = TShpSeverity::Error;
  FErrorCount = FDiagnostics.size();
}

// Most diagnostics come in the order of the text; those found at the end of
// a record (its byte count, its last value) or of the text (subshapes) are
// put back in place, after those already at the same place.
void TShpDiagnostics::Insert(TShpDiagnostic ADiagnostic) {
  const auto Place = std::upper_bound(FDiagnostics.begin(), FDiagnostics.end(),
                                      std::pair(ADiagnostic.Line, ADiagnostic.Column),
                                      [](const std::pair<int, int>& A, const TShpDiagnostic& B) {
                                        return A < std::pair(B.Line, B.Column);
                                      });
  FDiagnostics.insert(Place, std::move(ADiagnostic));
}

std::vector<TShpDiagnostic> TShpDiagnostics::Only(TShpSeverity ASeverity) const {
  std::vector<TShpDiagnostic> Result;
  for (const TShpDiagnostic& Diagnostic : FDiagnostics)
    if (Diagnostic.Severity == ASeverity) Result.push_back(Diagnostic);
  return Result;
}

std::string TShpDiagnostics::Text(const TShpDiagnostic& ADiagnostic) const {
  return Platform::Format("%s:%d:%d: %s: %s",
                          {FPrintableName, ADiagnostic.Line, ADiagnostic.Column,
                           ADiagnostic.Severity == TShpSeverity::Error ? "error" : "warning", ADiagnostic.Message});
}

std::string TShpDiagnostics::Text() const {
  std::string Result;
  for (const TShpDiagnostic& Diagnostic : FDiagnostics) {
    Result += Text(Diagnostic);
    Result += '\n';
  }
  return Result;
}

}  // namespace ShxFont
