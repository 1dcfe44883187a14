#pragma once

// The errors and warnings a reader or converter of the text formats finds,
// each with its place, written like a compiler's so that editors can jump
// to them:
//   FILE:LINE:COLUMN: error: MESSAGE
//   FILE:LINE:COLUMN: warning: MESSAGE
// A place of line 0 names the file alone (FILE: warning: MESSAGE).

#include <cstddef>
#include <string>
#include <vector>

namespace ShxFont {

enum class TSeverity : std::uint8_t { Error, Warning };

struct TFormatDiagnostic {
  TSeverity Severity = TSeverity::Error;
  int Line = 0;    // from 1; 0 for the file as a whole
  int Column = 0;  // from 1, counted in bytes
  std::string Message;
};

class TFormatDiagnostics {
public:
  // Messages kept before the rest are counted only.
  static constexpr std::size_t MaxMessages = 50;

  // AMaxMessages: the messages kept before the rest are counted only.
  explicit TFormatDiagnostics(std::string AFileName, std::size_t AMaxMessages = MaxMessages)
      : FFileName(std::move(AFileName)), FMaxMessages(AMaxMessages) {}

  const std::string& FileName() const { return FFileName; }
  bool Ok() const { return FErrorCount == 0; }
  std::size_t ErrorCount() const { return FErrorCount; }
  const std::vector<TFormatDiagnostic>& Messages() const { return FMessages; }
  // An error stops a reader once this many are found.
  bool TooManyErrors() const { return FErrorCount >= MaxMessages; }

  void Error(int ALine, int AColumn, std::string AMessage);
  void Warning(int ALine, int AColumn, std::string AMessage);

  // Every message, each on a line of its own ending with LF; a last line
  // counts the messages left out.
  std::string Text() const;

private:
  void Add(TSeverity ASeverity, int ALine, int AColumn, std::string AMessage);

  std::string FFileName;
  std::size_t FMaxMessages;
  std::vector<TFormatDiagnostic> FMessages;
  std::size_t FErrorCount = 0;
  std::size_t FDropped = 0;
};

}  // namespace ShxFont
