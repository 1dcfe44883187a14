#include "shape_font/format/Diagnostics.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/runtime/Utf8Text.h"

namespace ShxFont {

TDiagnostics::TDiagnostics(std::string AFileName, std::size_t AMaxMessages)
    : FFileName(std::move(AFileName)), FPrintableName(Platform::PrintableText(FFileName)), FMaxMessages(AMaxMessages) {}

bool TDiagnostics::Error(int ALine, int AColumn, std::string AMessage) {
  if (FTooManyErrors) return false;
  ++FErrorCount;
  if (FErrorCount > FMaxMessages) {
    // Last of all, whatever its place: the reader stops here.
    FTooManyErrors = true;
    FMessages.push_back({TSeverity::Error, ALine, AColumn, "too many errors"});
    return false;
  }
  Insert({TSeverity::Error, ALine, AColumn, std::move(AMessage)});
  return true;
}

void TDiagnostics::Warning(int ALine, int AColumn, std::string AMessage) {
  ++FWarningCount;
  if (FWarningsKept >= FMaxMessages) return;
  ++FWarningsKept;
  Insert({TSeverity::Warning, ALine, AColumn, std::move(AMessage)});
}

void TDiagnostics::Add(TDiagnostic ADiagnostic) {
  if (ADiagnostic.Severity == TSeverity::Error) Error(ADiagnostic.Line, ADiagnostic.Column, std::move(ADiagnostic.Message));
  else Warning(ADiagnostic.Line, ADiagnostic.Column, std::move(ADiagnostic.Message));
}

void TDiagnostics::MakeWarningsErrors() {
  for (TDiagnostic& Diagnostic : FMessages) Diagnostic.Severity = TSeverity::Error;
  FErrorCount += FWarningCount;
  FWarningCount = 0;
  FWarningsKept = 0;
}

// Most messages come in the order of the text; those found at the end of a
// record or of the text are put back in place, after those already at the
// same place. Messages of the file as a whole (line 0) come after those
// with a place, in the order they came; a "too many errors" stays last.
void TDiagnostics::Insert(TDiagnostic ADiagnostic) {
  const auto PlaceOf = [](const TDiagnostic& AOf) {
    return std::pair(AOf.Line > 0 ? AOf.Line : std::numeric_limits<int>::max(), AOf.Column);
  };
  const auto End = FTooManyErrors ? FMessages.end() - 1 : FMessages.end();
  const auto Place = std::upper_bound(FMessages.begin(), End, PlaceOf(ADiagnostic),
                                      [&](const std::pair<int, int>& A, const TDiagnostic& B) { return A < PlaceOf(B); });
  FMessages.insert(Place, std::move(ADiagnostic));
}

std::vector<TDiagnostic> TDiagnostics::Only(TSeverity ASeverity) const {
  std::vector<TDiagnostic> Result;
  for (const TDiagnostic& Diagnostic : FMessages)
    if (Diagnostic.Severity == ASeverity) Result.push_back(Diagnostic);
  return Result;
}

std::string TDiagnostics::Text(const TDiagnostic& ADiagnostic) const {
  std::string Result = FPrintableName + ":";
  if (ADiagnostic.Line > 0) Result += std::to_string(ADiagnostic.Line) + ":" + std::to_string(ADiagnostic.Column) + ":";
  Result += ADiagnostic.Severity == TSeverity::Error ? " error: " : " warning: ";
  Result += ADiagnostic.Message;
  return Result;
}

std::string TDiagnostics::Text() const {
  std::string Result;
  for (const TDiagnostic& Diagnostic : FMessages) {
    Result += Text(Diagnostic);
    Result += '\n';
  }
  if (FWarningCount > FWarningsKept)
    Result += FPrintableName + ": note: and " + std::to_string(FWarningCount - FWarningsKept) + " more warnings\n";
  return Result;
}

}  // namespace ShxFont
