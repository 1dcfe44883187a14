#pragma once

// The errors and warnings the SHP reader finds in a source, each with its
// line and column, written like a compiler's so that editors can jump to
// them:
//   FILE:LINE:COLUMN: error: MESSAGE
//   FILE:LINE:COLUMN: warning: MESSAGE
// An error keeps the source from compiling; a warning names something that
// compiles but is likely not what was meant.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ShxFont {

enum class TShpSeverity : std::uint8_t { Error, Warning };

struct TShpDiagnostic {
  int Line = 0;    // from 1
  int Column = 0;  // from 1, counted in bytes
  std::string Message;
  TShpSeverity Severity = TShpSeverity::Error;
};

class TShpDiagnostics {
public:
  // Errors kept before the reader gives up with "too many errors".
  static constexpr std::size_t MaxErrors = 50;
  // Warnings kept; after them one "too many warnings" stands for the rest.
  static constexpr std::size_t MaxWarnings = 50;

  explicit TShpDiagnostics(std::string AFileName);

  const std::string& FileName() const { return FFileName; }
  // No error: the source compiled (warnings or not).
  bool Ok() const { return FErrorCount == 0; }
  // Errors and warnings in the order of their places in the source; the
  // last error is "too many errors" when the reader gave up.
  const std::vector<TShpDiagnostic>& Diagnostics() const { return FDiagnostics; }
  // The errors alone, in the order of their places.
  std::vector<TShpDiagnostic> Errors() const { return Only(TShpSeverity::Error); }
  // The warnings alone, in the order of their places.
  std::vector<TShpDiagnostic> Warnings() const { return Only(TShpSeverity::Warning); }
  std::size_t ErrorCount() const { return FErrorCount; }
  std::size_t WarningCount() const { return FDiagnostics.size() - FErrorCount; }
  bool TooManyErrors() const { return FTooManyErrors; }

  // Records an error at that place. Returns false when the reader is to
  // stop: the error was one too many and "too many errors" took its place.
  bool Add(int ALine, int AColumn, std::string AMessage);
  // Records a warning at that place; past MaxWarnings only one "too many
  // warnings" is kept.
  void AddWarning(int ALine, int AColumn, std::string AMessage);
  // Makes every warning an error, for a build that allows none (the
  // command-line tool's --werror); Ok() is then false when there was one.
  void MakeWarningsErrors();

  // One diagnostic as FILE:LINE:COLUMN: error: MESSAGE (or warning:), the
  // file's name made printable, so that no name can split the line.
  std::string Text(const TShpDiagnostic& ADiagnostic) const;
  // Every diagnostic, each on a line of its own ending with LF.
  std::string Text() const;

private:
  void Insert(TShpDiagnostic ADiagnostic);
  std::vector<TShpDiagnostic> Only(TShpSeverity ASeverity) const;

  std::string FFileName;
  std::string FPrintableName;
  std::vector<TShpDiagnostic> FDiagnostics;
  std::size_t FErrorCount = 0;
  std::size_t FWarningsAdded = 0;
  bool FTooManyErrors = false;
};

}  // namespace ShxFont
