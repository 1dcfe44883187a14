// The parts of a shape record's text as the editor colours them: which
// value is a code and which an operand, and the item each belongs to.

#include <gtest/gtest.h>

#include <string>

#include "viewer/RecordTokens.h"

using UfrmMain::ItemAt;
using UfrmMain::RecordTokens;
using UfrmMain::TRecordToken;
using UfrmMain::TTokenKind;

namespace {

// Each token as "line:start:kind:item", kinds H, ;, C and O.
std::string Parts(const std::vector<TRecordToken>& ATokens) {
  std::string Result;
  for (const TRecordToken& Token : ATokens) {
    const char Kind = Token.Kind == TTokenKind::Header    ? 'H'
                      : Token.Kind == TTokenKind::Comment ? ';'
                      : Token.Kind == TTokenKind::Code    ? 'C'
                                                          : 'O';
    Result += std::to_string(Token.Line) + ":" + std::to_string(Token.Start) + ":" + Kind + ":" + std::to_string(Token.Item) + " ";
  }
  return Result;
}

TEST(RecordTokens, TellCodesFromOperandsItemByItem) {
  struct TCase {
    const char* Text;
    bool UniFont;
    const char* Parts;
  } const Cases[] = {
      // A vector, code 8 with its two operands, the end.
      {"*65,5,A\n014,8,(1,-2),0", false, "0:0:H:-1 1:0:C:0 1:4:C:1 1:6:O:1 1:9:O:1 1:13:C:2 "},
      // Code 9's list runs to its (0,0) pair, over lines; a comment is no value.
      {"*1,8\n9,1,1, ; pairs\n2,2,0,0,0", false, "0:0:H:-1 1:0:C:0 1:2:O:0 1:4:O:0 1:7:;:-1 2:0:O:0 2:2:O:0 2:4:O:0 2:6:O:0 2:8:C:1 "},
      // Code 7 of a unifont takes one word; of a shape font, one byte.
      {"*1,5\n7,(04E00),0", true, "0:0:H:-1 1:0:C:0 1:2:O:0 1:10:C:1 "},
      {"*1,3\n7,65,0", false, "0:0:H:-1 1:0:C:0 1:2:O:0 1:5:C:1 "},
      // What is no number still takes its place.
      {"*1,3\nX,1,0", false, "0:0:H:-1 1:0:C:0 1:2:C:1 1:4:C:2 "},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Parts(RecordTokens(Case.Text, Case.UniFont)), Case.Parts) << Case.Text;
}

TEST(RecordTokens, TheItemAtAPlace) {
  const std::vector<TRecordToken> Tokens = RecordTokens("*65,5,A\n014,8,(1,-2),0", false);
  EXPECT_EQ(ItemAt(Tokens, 0, 3), -1);  // in the header
  EXPECT_EQ(ItemAt(Tokens, 1, 0), 0);
  EXPECT_EQ(ItemAt(Tokens, 1, 3), 0);   // just after 014
  EXPECT_EQ(ItemAt(Tokens, 1, 10), 1);  // in code 8's operands
  EXPECT_EQ(ItemAt(Tokens, 1, 14), 2);
  EXPECT_EQ(ItemAt(Tokens, 5, 0), 2);   // past the end: the last item
}

}  // namespace
