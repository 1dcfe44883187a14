#include "shape_font/shp/ShpDiagnostics.h"

#include <algorithm>

#include "platform/runtime/Format.h"

namespace ShxFont {

bool TShpDiagnostics::Add(int ALine, int AColumn, std::string AMessage) {
  if (FTooMany) return false;
  if (FErrors.size() == MaxErrors) {
    FTooMany = true;
    FErrors.push_back({ALine, AColumn, "too many errors"});
    return false;
  }
  // Most errors come in the order of the text; those found at the end of a
  // record (its byte count, its last value) are put back in place.
  const auto Place = std::upper_bound(FErrors.begin(), FErrors.end(), std::pair(ALine, AColumn),
                                      [](const std::pair<int, int>& A, const TShpDiagnostic& B) {
                                        return A < std::pair(B.Line, B.Column);
                                      });
  FErrors.insert(Place, {ALine, AColumn, std::move(AMessage)});
  return true;
}

std::string TShpDiagnostics::Text(const TShpDiagnostic& AError) const {
  return Platform::Format("%s:%d:%d: error: %s", {FFileName, AError.Line, AError.Column, AError.Message});
}

std::string TShpDiagnostics::Text() const {
  std::string Result;
  for (const TShpDiagnostic& Error : FErrors) {
    Result += Text(Error);
    Result += '\n';
  }
  return Result;
}

}  // namespace ShxFont
