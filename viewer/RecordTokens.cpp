/*
 * Splits a record's text into tokens and tells which item of the shape definition each value
 * belongs to. RecordTokens cuts the text into lines and comma-separated values, ValueOf reads each
 * number, and one TItemWalk takes the values in order to tell codes from operands. The walk lasts
 * over the whole text, so an item may continue on the next line. ItemAt then uses the finished
 * tokens to find the item at a position.
 */
#include "viewer/RecordTokens.h"

#include <charconv>
#include <optional>

#include "shape_font/model/ShapeCodes.h"

namespace UfrmMain {

namespace {

constexpr bool IsBlank(char ACh) { return ACh == ' ' || ACh == '\t' || ACh == '\r'; }
constexpr bool IsDecoration(char ACh) { return ACh == '(' || ACh == ')'; }

// A value as the reader takes it: hex after a leading 0, else decimal with a sign.
std::optional<long> ValueOf(std::string_view AText) {
  while (!AText.empty() && (IsBlank(AText.front()) || IsDecoration(AText.front()))) AText.remove_prefix(1);
  while (!AText.empty() && (IsBlank(AText.back()) || IsDecoration(AText.back()))) AText.remove_suffix(1);
  if (AText.empty()) return std::nullopt;
  long Value = 0;
  // "010" is hex 10, that is 16, while "10" is ten; a single "0" has no digits after it and is
  // read as decimal.
  const bool Hex = AText.size() > 1 && AText.front() == '0';
  const std::string_view Digits = Hex ? AText.substr(1) : AText;
  const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value, Hex ? 16 : 10);
  // The whole text has to be a number: "12x" is unreadable, not 12.
  if (Error != std::errc() || End != Digits.data() + Digits.size()) return std::nullopt;
  return Value;
}

// Which role each value of the definition plays, item by item.
class TItemWalk {
public:
  explicit TItemWalk(bool AIsUniFont) : FUniFont(AIsUniFont) {}

  // The kind and item of the next value, whose number is AValue (none when unreadable).
  std::pair<TTokenKind, int> Take(std::optional<long> AValue) {
    // With no fixed operands owed and no list open, the value starts a new item. Its low eight
    // bits choose the layout, and an unreadable value is treated as FirstVectorCode.
    if (FFixedLeft == 0 && !FInList) {
      ++FItem;
      const auto Code = static_cast<std::uint8_t>(AValue.value_or(FirstVectorCodeValue) & 0xFF);
      const ShxFont::TShapeCode& Layout = ShxFont::ShapeCode(Code, FUniFont);
      FFixedLeft = Layout.OperandCount;
      FList = Layout.List;
      FInList = false;
      FEntry.clear();
      // A code without fixed operands opens its list at once; otherwise the list opens when the
      // last fixed operand has been taken.
      if (FFixedLeft == 0 && FList != ShxFont::TOperandList::None) FInList = true;
      return {TTokenKind::Code, FItem};
    }
    if (FFixedLeft > 0) {
      --FFixedLeft;
      if (FFixedLeft == 0 && FList != ShxFont::TOperandList::None) FInList = true;
      return {TTokenKind::Operand, FItem};
    }
    // In a list: an entry whose first two values are 0 ends it.
    FEntry.push_back(AValue.value_or(1));
    // This test must come before the size test, or a closing 0,0 in a list of pairs would pass for
    // an ordinary entry. With entries of three, 5,0,0 is a full entry and does not end the list,
    // but a following 0,0 does. An unreadable value counts as 1, so it cannot help to end one.
    if (FEntry.size() == 2 && FEntry[0] == 0 && FEntry[1] == 0) {
      FInList = false;
      FEntry.clear();
    } else if (FEntry.size() == ShxFont::ListEntrySize(FList)) {
      FEntry.clear();
    }
    return {TTokenKind::Operand, FItem};
  }

private:
  static constexpr long FirstVectorCodeValue = ShxFont::FirstVectorCode;
  bool FUniFont;
  // Starts at -1 so that the first code is item 0; headers and comments carry -1 for no item.
  int FItem = -1;
  int FFixedLeft = 0;
  bool FInList = false;
  ShxFont::TOperandList FList = ShxFont::TOperandList::None;
  std::vector<long> FEntry;
};

}  // namespace

std::vector<TRecordToken> RecordTokens(std::string_view ARecordText, bool AIsUniFont) {
  std::vector<TRecordToken> Tokens;
  TItemWalk Walk(AIsUniFont);
  bool SeenHeader = false;
  int Line = 0;
  std::size_t LineStart = 0;
  while (LineStart <= ARecordText.size()) {
    const std::size_t LineEnd = std::min(ARecordText.find('\n', LineStart), ARecordText.size());
    std::string_view Text = ARecordText.substr(LineStart, LineEnd - LineStart);
    std::size_t First = 0;
    while (First < Text.size() && IsBlank(Text[First])) ++First;
    const std::size_t Comment = Text.find(';');
    // Only the first line starting with '*' is the header; a later one goes through the walk as
    // values.
    if (First < Text.size() && Text[First] == '*' && !SeenHeader) {
      SeenHeader = true;
      Tokens.push_back({Line, First, Text.size() - First, TTokenKind::Header, -1});
    } else if (First < Text.size() && Comment != First) {
      // The comment is cut off first, so commas inside it do not make values.
      const std::string_view Values = Text.substr(0, std::min(Comment, Text.size()));
      std::size_t Start = First;
      while (Start < Values.size()) {
        const std::size_t End = std::min(Values.find(',', Start), Values.size());
        std::size_t From = Start;
        std::size_t To = End;
        while (From < To && IsBlank(Values[From])) ++From;
        while (To > From && IsBlank(Values[To - 1])) --To;
        // An empty field, as in "1,,2" or after a trailing comma, gives no token and does not
        // advance the walk.
        if (To > From) {
          const auto [Kind, Item] = Walk.Take(ValueOf(Values.substr(From, To - From)));
          Tokens.push_back({Line, From, To - From, Kind, Item});
        }
        Start = End + 1;
      }
    }
    if (Comment != std::string_view::npos && Comment >= First)
      Tokens.push_back({Line, Comment, Text.size() - Comment, TTokenKind::Comment, -1});
    if (LineEnd == ARecordText.size()) break;
    LineStart = LineEnd + 1;
    ++Line;
  }
  return Tokens;
}

// Takes line and byte offset counted from 0, as in the tokens, and needs them in text order. The
// last value starting at or before the position wins, so a comma, blank or comment belongs to the
// item before it; ahead of the first value the result is -1.
int ItemAt(const std::vector<TRecordToken>& ATokens, int ALine, std::size_t AOffset) {
  int Found = -1;
  for (const TRecordToken& Token : ATokens) {
    if (Token.Line > ALine || (Token.Line == ALine && Token.Start > AOffset)) break;
    if (Token.Item >= 0) Found = Token.Item;
  }
  return Found;
}

}  // namespace UfrmMain
