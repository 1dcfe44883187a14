#pragma once

// The parts of a shape record's text as the shape editor colours and points
// at them: the header line, comments, and each value of the definition
// told apart as a code or an operand, with the index of the item it belongs
// to. Read loosely (a value that is no number still takes its place), so a
// text being typed is coloured as far as it goes.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace UfrmMain {

enum class TTokenKind : std::uint8_t { Header, Comment, Code, Operand };

struct TRecordToken {
  int Line = 0;           // from 0
  std::size_t Start = 0;  // byte offset in its line
  std::size_t Length = 0;
  TTokenKind Kind = TTokenKind::Code;
  int Item = -1;  // the definition item of a code or operand, from 0
};

// The tokens of ARecordText (lines end with LF; a CR before it is ignored),
// in text order. AIsUniFont: code 7 takes one word operand.
std::vector<TRecordToken> RecordTokens(std::string_view ARecordText, bool AIsUniFont);

// The item of the value at that place (a line from 0, a byte offset in it):
// the value it is in or just after, else the last one before it; -1 before
// the first.
int ItemAt(const std::vector<TRecordToken>& ATokens, int ALine, std::size_t AOffset);

}  // namespace UfrmMain
