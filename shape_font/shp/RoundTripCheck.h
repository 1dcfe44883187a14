#pragma once

// Whether the SHP text of a font read from an SHX file compiles back to the
// very same file, and where it does not, why. Decompiling writes the text
// (ShpText, at any line-length limit); compiling reads it (ReadShpText) and
// writes it (ShxBytes). The text gives back the file byte for byte exactly
// when all of these hold:
//   - the shapes are in ascending number order (compile sorts them), no
//     number is used twice and none but the information record's is 0
//     (compile refuses both);
//   - every definition is whole items, the last of them the end code 0 (a
//     definition that ends otherwise is refused), and no octant byte has
//     bit 3 set (the text does not hold that bit);
//   - no name holds an LF (it would end the header line; a CR does not);
//   - the information record has a name (the text would give the font the
//     file's name instead);
//   - a shape file or shape font has the 1.1 signature (one with 1.0 comes
//     back when 1.0 is asked of compile);
//   - a plain shape file has fewer than 65,535 shapes (its text holds an
//     information record besides);
//   - the file is laid out as compile lays it out: the header numbers, the
//     index, the blocks one after another, nothing after them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ShxFont {

class TShxFont;

// One reason the text does not give back the file.
struct TRoundTripProblem {
  std::optional<std::uint16_t> Shape;  // the number of the shape it concerns; none for the font as a whole
  std::string Reason;                  // plain English, without the shape's number
};

// The problems of AFont's text giving back its model: every condition above
// but the file's layout. None means the text compiles to what ShxBytes
// writes of AFont at its ShapesVersion. The font's problems come first,
// then each shape's in the font's order.
std::vector<TRoundTripProblem> RoundTripProblems(const TShxFont& AFont);

// The same, and the file's layout: AFile are the bytes AFont was read from.
// None means the text compiles back to AFile byte for byte.
std::vector<TRoundTripProblem> RoundTripProblems(const TShxFont& AFont, std::span<const std::uint8_t> AFile);

}  // namespace ShxFont
