#pragma once

// The errors and warnings that every reader of a font format (SHP, LFF,
// JHF, SVG fonts, TrueType), the build step and the shape editor find, each
// with its place, written like a compiler's so that editors can jump to
// them:
//   FILE:LINE:COLUMN: error: MESSAGE
//   FILE:LINE:COLUMN: warning: MESSAGE
// A place of line 0 names the file alone (FILE: warning: MESSAGE). An error
// keeps the file from being converted; a warning names something that is
// converted but is likely not what was meant, or what was passed over.
//
// Up to MaxMessages errors and as many warnings are kept, in the order of
// their places; the error after them is "too many errors" and the reader
// stops there; the warnings after them are counted, and the text ends with
// how many more there were.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ShxFont {

enum class TSeverity : std::uint8_t { Error, Warning };

struct TDiagnostic {
  TSeverity Severity = TSeverity::Error;
  int Line = 0;    // from 1; 0 for the file as a whole
  int Column = 0;  // from 1, counted in bytes
  std::string Message;
};

class TDiagnostics {
public:
  // Errors, and warnings, kept before the rest are counted only.
  static constexpr std::size_t MaxMessages = 50;

  // AMaxMessages: the errors, and the warnings, kept before the rest are
  // counted only (a reader of one part of a file keeps them all, so that
  // the parts joined give what one reading gives).
  explicit TDiagnostics(std::string AFileName, std::size_t AMaxMessages = MaxMessages);

  const std::string& FileName() const { return FFileName; }
  // No error: the file was read (warnings or not).
  bool Ok() const { return FErrorCount == 0; }
  std::size_t ErrorCount() const { return FErrorCount; }
  std::size_t WarningCount() const { return FWarningCount; }
  // The messages kept, in the order of their places; the last error is
  // "too many errors" when the reader gave up.
  const std::vector<TDiagnostic>& Messages() const { return FMessages; }
  std::vector<TDiagnostic> Errors() const { return Only(TSeverity::Error); }
  std::vector<TDiagnostic> Warnings() const { return Only(TSeverity::Warning); }
  // A reader stops once this is true: the errors passed the limit.
  bool TooManyErrors() const { return FTooManyErrors; }

  // Records an error at that place. Returns false when the reader is to
  // stop: the error was one too many and "too many errors" took its place.
  bool Error(int ALine, int AColumn, std::string AMessage);
  void Warning(int ALine, int AColumn, std::string AMessage);
  // Records ADiagnostic as it is, by its severity.
  void Add(TDiagnostic ADiagnostic);
  // Makes every warning an error, for a build that allows none (the
  // command-line tool's --werror); Ok() is then false when there was one.
  void MakeWarningsErrors();

  // One message as FILE:LINE:COLUMN: error: MESSAGE (or warning:), the
  // file's name made printable, so that no name can split the line.
  std::string Text(const TDiagnostic& ADiagnostic) const;
  // Every message, each on a line of its own ending with LF; a last line
  // says how many warnings were left out.
  std::string Text() const;

private:
  void Insert(TDiagnostic ADiagnostic);
  std::vector<TDiagnostic> Only(TSeverity ASeverity) const;

  std::string FFileName;
  std::string FPrintableName;
  std::size_t FMaxMessages;
  std::vector<TDiagnostic> FMessages;
  std::size_t FErrorCount = 0;
  std::size_t FWarningCount = 0;
  std::size_t FWarningsKept = 0;
  bool FTooManyErrors = false;
};

}  // namespace ShxFont
