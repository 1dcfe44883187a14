#pragma once

// Shapes that call themselves through code 7, directly or through other
// shapes: a subshape that never returns. The SHP reader warns of each.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ShxFont {

// One code 7 of a definition: the shape it is in and the shape it names.
struct TSubshapeCall {
  std::uint16_t From = 0;
  std::uint16_t To = 0;
};

// A group of shapes each of which calls all the others, and itself, through
// subshapes (a strongly connected group of calls holding a cycle).
struct TSubshapeCycle {
  // When the group is one cycle: its shapes in the order they call each
  // other, from the shape of FirstCall back to it ({65, 65} for a shape that
  // calls itself). Otherwise: its shapes in ascending order.
  std::vector<std::uint16_t> Shapes;
  bool OneCycle = true;
  // The index of the first call (in the order given) between two of its shapes.
  std::size_t FirstCall = 0;
};

// Every such group once, in the order of their first calls. Linear in the
// number of calls.
std::vector<TSubshapeCycle> SubshapeCycles(std::span<const TSubshapeCall> ACalls);

}  // namespace ShxFont
