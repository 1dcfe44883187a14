#pragma once

// What a text entity says, read from its codes: TEXT's (ATTRIB's, ATTDEF's)
// %% codes and MTEXT's inline formatting codes, as runs of characters that
// share one formatting. The setter of texts (drawing/TextPlacement.h) lays
// the runs out; the report of a drawing's fonts asks which characters each
// font has to draw (DrawnCharacters). The %% codes themselves are read
// where the font library reads them (shape_font/draw/TextLayout.h).

#include <string>
#include <string_view>
#include <vector>

#include "drawing/Drawing.h"
#include "shape_font/draw/TextLayout.h"

namespace Drawing {

// The characters a text entity draws, piece by piece: control and formatting codes turned into the
// characters they stand for (TEXT's %%d U+00B0, %%p U+00B1, %%c U+2205, %%nnn, %%%; MTEXT's \~ a no-break
// space, \\ \{ \}, \U+XXXX, stacked fractions' parts) or left out (%%u, %%o, \P as a line break, \H, \W ...).
struct TDrawnCharacters {
  // The font a run's MTEXT font change (\f family or \F file) names; empty for the style's font.
  std::string Font;
  std::u32string Characters;
};
// For TEXT, ATTRIB, ATTDEF and MTEXT entities; empty for any other.
std::vector<TDrawnCharacters> DrawnCharacters(const TEntity& AEntity);

// The formatting of a run. The setter's starting values come from the
// entity and its style; MTEXT's codes change them.
struct TTextFormat {
  // The font an MTEXT font change names (\f a family, \F a file); empty
  // for the style's font.
  std::string Font;
  // The height of the font's Above, in drawing units.
  double Height = 1;
  double WidthFactor = 1;
  // Degrees, clockwise from upright.
  double ObliqueAngle = 0;
  // The pen's advance from character to character, times the font's (\T).
  double Tracking = 1;
  bool Underline = false;
  bool Overline = false;
  friend bool operator==(const TTextFormat&, const TTextFormat&) = default;
};

struct TTextRun {
  enum class TKind {
    // Characters in one formatting.
    Text,
    // The next line starts (MTEXT's \P, \N, \X).
    LineBreak,
    // A stacked fraction (\S): Characters over Lower.
    Stack,
  };
  TKind Kind = TKind::Text;
  TTextFormat Format;
  std::vector<ShxFont::TTextCharacter> Characters;
  std::vector<ShxFont::TTextCharacter> Lower;
  // The stack's divider: '/' a horizontal bar, '#' a slanted one, '^' none
  // (a tolerance).
  char Divider = '/';
};

// TEXT's value: its characters with the %% codes read, a run for each
// stretch of one underlining and overlining.
std::vector<TTextRun> TextRuns(std::string_view AValue, const TTextFormat& ABase);

// MTEXT's value with its inline codes read: \P (and \N, \X) line breaks,
// \~ a no-break space, \\ \{ \} the characters, braces keeping a change
// of format within them, \f and \F font changes, \H a height (absolute,
// or with "x" a factor of the height in force), \W, \Q and \T, \L \l and
// \O \o, \S stacked fractions (a^b, a/b, a#b), \U+XXXX; the %% codes too.
// Codes it does not draw (\A, \C, \c, \p, \K, \k) are passed over with
// their values; a backslash before any other character stands for itself.
std::vector<TTextRun> MTextRuns(std::string_view AValue, const TTextFormat& ABase);

}  // namespace Drawing
