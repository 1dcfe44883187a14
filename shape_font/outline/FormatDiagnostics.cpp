/*
 * Collects the messages of a reader or writer up to a fixed number and renders them as text, one
 * to a line. Errors and warnings share one list in the order they came, and those past the limit
 * are only counted.
 */
#include "shape_font/outline/FormatDiagnostics.h"

#include "platform/runtime/Utf8Text.h"

namespace ShxFont {

void TFormatDiagnostics::Error(int ALine, int AColumn, std::string AMessage) {
  // Counted before Add, so that an error dropped for want of room still counts.
  ++FErrorCount;
  Add(TSeverity::Error, ALine, AColumn, std::move(AMessage));
}

void TFormatDiagnostics::Warning(int ALine, int AColumn, std::string AMessage) {
  Add(TSeverity::Warning, ALine, AColumn, std::move(AMessage));
}

void TFormatDiagnostics::Add(TSeverity ASeverity, int ALine, int AColumn, std::string AMessage) {
  if (FMessages.size() >= FMaxMessages) {
    ++FDropped;
    return;
  }
  FMessages.push_back({ASeverity, ALine, AColumn, std::move(AMessage)});
}

std::string TFormatDiagnostics::Text() const {
  const std::string Name = Platform::PrintableText(FFileName);
  std::string Result;
  for (const TFormatDiagnostic& Message : FMessages) {
    Result += Name + ":";
    // A line of 0 means no position, giving "name: error: ..." instead of "name:12:5: error: ...".
    if (Message.Line > 0) Result += std::to_string(Message.Line) + ":" + std::to_string(Message.Column) + ":";
    Result += Message.Severity == TSeverity::Error ? " error: " : " warning: ";
    Result += Message.Message + "\n";
  }
  if (FDropped > 0) Result += Name + ": note: " + std::to_string(FDropped) + " more messages left out\n";
  return Result;
}

}  // namespace ShxFont
