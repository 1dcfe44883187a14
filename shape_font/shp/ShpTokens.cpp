/*
 * Maps a place in the text to an item by one forward scan.
 */
#include "shape_font/shp/ShpTokens.h"

namespace ShxFont {

int ShpItemAt(std::span<const TShpToken> ATokens, int ALine, int AColumn) {
  int Found = -1;
  for (const TShpToken& Token : ATokens) {
    if (Token.Line > ALine || (Token.Line == ALine && Token.Column > AColumn)) break;
    // Tokens with item -1, such as comments, leave the earlier item standing.
    if (Token.Item >= 0) Found = Token.Item;
  }
  return Found;
}

}  // namespace ShxFont
