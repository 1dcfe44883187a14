#pragma once

// The errors the SHP reader finds in a source, each with its line and
// column, written like a compiler's so that editors can jump to them:
//   FILE:LINE:COLUMN: error: MESSAGE

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ShxFont {

struct TShpDiagnostic {
  int Line = 0;    // from 1
  int Column = 0;  // from 1, counted in bytes
  std::string Message;
};

class TShpDiagnostics {
public:
  // Errors kept before the reader gives up with "too many errors".
  static constexpr std::size_t MaxErrors = 50;

  explicit TShpDiagnostics(std::string AFileName) : FFileName(std::move(AFileName)) {}

  const std::string& FileName() const { return FFileName; }
  // No error: the source compiled.
  bool Ok() const { return FErrors.empty(); }
  // In the order of their places in the source; the last one is "too many
  // errors" when the reader gave up.
  const std::vector<TShpDiagnostic>& Errors() const { return FErrors; }
  bool TooManyErrors() const { return FTooMany; }

  // Records an error at that place. Returns false when the reader is to
  // stop: the error was one too many and "too many errors" took its place.
  bool Add(int ALine, int AColumn, std::string AMessage);

  // One error as FILE:LINE:COLUMN: error: MESSAGE.
  std::string Text(const TShpDiagnostic& AError) const;
  // Every error, each on a line of its own ending with LF.
  std::string Text() const;

private:
  std::string FFileName;
  std::vector<TShpDiagnostic> FErrors;
  bool FTooMany = false;
};

}  // namespace ShxFont
