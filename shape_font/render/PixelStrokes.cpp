#include "shape_font/render/PixelStrokes.h"

#include <cmath>
#include <cstdint>
#include <bit>
#include <optional>
#include <vector>

namespace ShxFont {

namespace {

// Pixels further out than this lie in no picture; they stay apart from one
// another all the same, as long as they are told apart.
constexpr double MaxPixel = 1 << 30;

// A pixel's column and row in one number.
using TPixelKey = std::uint64_t;

std::optional<TPixelKey> PixelOf(TGlyphPoint APoint) {
  if (!(std::abs(APoint.X) < MaxPixel && std::abs(APoint.Y) < MaxPixel)) return std::nullopt;  // NaN too
  const auto Column = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(APoint.X)));
  const auto Row = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(APoint.Y)));
  return TPixelKey{Column} << 32 | Row;
}

// A line between two pixels, whichever way it runs.
struct TPixelLine {
  TPixelKey A;
  TPixelKey B;
  friend bool operator==(const TPixelLine&, const TPixelLine&) = default;
};

std::uint64_t HashOf(const TPixelLine& ALine) {
  std::uint64_t Mixed = ALine.A * 0x9E3779B97F4A7C15ull ^ (ALine.B + 0x632BE59BD9B4E019ull + (ALine.A << 6));
  Mixed ^= Mixed >> 29;
  Mixed *= 0xBF58476D1CE4E5B9ull;
  return Mixed ^ Mixed >> 32;
}

// The lines drawn so far: an open-addressing table in one block, sized for
// every line a drawing can have, so a small drawing costs one allocation.
// A line always runs from its lower pixel number to its higher one, so a
// slot holding one the other way round is empty.
class TPixelLineSet {
public:
  explicit TPixelLineSet(std::size_t AMaxLines)
      : FMask(std::bit_ceil(2 * AMaxLines + 16) - 1), FSlots(FMask + 1, Empty) {}

  // Adds ALine; false when it was there already.
  bool Insert(const TPixelLine& ALine) {
    for (std::size_t Slot = HashOf(ALine) & FMask;; Slot = (Slot + 1) & FMask) {
      if (FSlots[Slot] == ALine) return false;
      if (FSlots[Slot].A > FSlots[Slot].B) {
        FSlots[Slot] = ALine;
        return true;
      }
    }
  }

private:
  static constexpr TPixelLine Empty{1, 0};
  std::size_t FMask;
  std::vector<TPixelLine> FSlots;
};

TPixelLine LineBetween(TPixelKey AFrom, TPixelKey ATo) { return AFrom < ATo ? TPixelLine{AFrom, ATo} : TPixelLine{ATo, AFrom}; }

class TPixelReducer {
public:
  // ADrawing has at most AMaxLines lines.
  TPixelReducer(double AScale, TGlyphPoint AOrigin, std::size_t AMaxLines)
      : FScale(AScale), FOrigin(AOrigin), FDrawn(AMaxLines) {}

  TStrokeDrawing Reduce(const TStrokeDrawing& ADrawing) {
    for (const TGlyphStroke& Stroke : ADrawing.Strokes) {
      FHasLast = false;
      FOpen = false;
      for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index)
        Add(Map(ADrawing.Points[Index]));
      // A stroke that never left its pixel is still a dot.
      if (FHasLast && FStrokeStayed) Emit(FFirst, FFirstKey, FLast, FLastKey);
    }
    FOut.EndPoint = Map(ADrawing.EndPoint);
    return std::move(FOut);
  }

private:
  TGlyphPoint Map(TGlyphPoint APoint) const {
    return {FOrigin.X + APoint.X * FScale, FOrigin.Y - APoint.Y * FScale};
  }

  void Add(TGlyphPoint APoint) {
    const std::optional<TPixelKey> Key = PixelOf(APoint);
    if (!Key) {
      FHasLast = false;
      FOpen = false;
      return;
    }
    if (!FHasLast) {
      FFirst = FLast = APoint;
      FFirstKey = FLastKey = *Key;
      FHasLast = true;
      FStrokeStayed = true;
      return;
    }
    if (*Key == FLastKey) return;  // on the same pixel: nothing to show
    FStrokeStayed = false;
    Emit(FLast, FLastKey, APoint, *Key);
    FLast = APoint;
    FLastKey = *Key;
  }

  // Draws the line from AFrom to ATo unless a line between their pixels was drawn.
  void Emit(TGlyphPoint AFrom, TPixelKey AFromKey, TGlyphPoint ATo, TPixelKey AToKey) {
    if (!FDrawn.Insert(LineBetween(AFromKey, AToKey))) {
      FOpen = false;
      return;
    }
    if (!FOpen) {
      FOut.Strokes.push_back({FOut.Points.size(), 1});
      FOut.Points.push_back(AFrom);
      FOut.Include(AFrom);
      FOpen = true;
    }
    FOut.Points.push_back(ATo);
    ++FOut.Strokes.back().Count;
    FOut.Include(ATo);
  }

  double FScale;
  TGlyphPoint FOrigin;
  TStrokeDrawing FOut;
  TPixelLineSet FDrawn;
  TGlyphPoint FFirst, FLast;
  TPixelKey FFirstKey = 0, FLastKey = 0;
  bool FHasLast = false;       // the stroke has a point on a pixel
  bool FOpen = false;          // the output's last stroke goes on from FLast
  bool FStrokeStayed = false;  // the stroke has not left its first pixel
};

}  // namespace

TStrokeDrawing PixelStrokes(const TStrokeDrawing& ADrawing, double AScale, TGlyphPoint AOrigin) {
  // Each point adds one line at most, a dot included.
  return TPixelReducer(AScale, AOrigin, ADrawing.Points.size()).Reduce(ADrawing);
}

}  // namespace ShxFont
