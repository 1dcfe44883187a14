#pragma once

// The parts of SHP source text as the SHP reader reads them, with their
// places: header lines, comments, and each value of a definition told apart
// as a code or an operand, with the item of its record it belongs to. The
// reader gives them on request (ReadShpText), so that a text box colours
// and points at exactly what the reader reads, as far as it reads.

#include <cstdint>
#include <span>
#include <vector>

namespace ShxFont {

enum class TShpTokenKind : std::uint8_t {
  Header,   // a header line "*number,bytes,name" up to its end (or its comment)
  Comment,  // ";" and the rest of its line
  Code,     // the value that starts an item of a shape's definition
  Operand,  // a value of an item after its code
  Value,    // a value of the information record (the font's heights and modes)
};

struct TShpToken {
  // Counted as the reader's diagnostics count: lines from 1, columns in
  // bytes from 1, after a byte-order mark.
  int Line = 0;
  int Column = 0;
  std::uint32_t Length = 0;  // in bytes, without the parentheses around a value
  TShpTokenKind Kind = TShpTokenKind::Code;
  // Of a code or an operand: its item in the record's definition, from 0;
  // else -1.
  int Item = -1;

  friend bool operator==(const TShpToken&, const TShpToken&) = default;
};

using TShpTokens = std::vector<TShpToken>;

// The item of the value at that place (a line from 1, a byte column from
// 1) of tokens in text order: the value it is in or just after, else the
// last one before it; -1 before the first.
int ShpItemAt(std::span<const TShpToken> ATokens, int ALine, int AColumn);

}  // namespace ShxFont
