// Arbitrary bytes as a DXF drawing, ASCII or binary: any input reads or
// gives diagnostics, and in what reads every INSERT and DIMENSION (of the
// entities and of every block) is walked through its blocks, each entity
// placed in the world, within a small bound of placements.

#include <cstddef>
#include <cstdint>
#include <span>

#include "drawing/DxfReader.h"

namespace {

// Few enough that an input of nested arrays stays quick.
constexpr std::size_t MaxPlacements = 2000;

void Place(const Drawing::TPlacedEntity& APlaced) {
  const Drawing::TTransform Transform = APlaced.BlockToWorld.Then(Drawing::ObjectToWorld(APlaced.Entity));
  volatile double Sink = Transform.Apply({1, 2, 3}).X;
  (void)Sink;
}

void WalkAll(const Drawing::TDrawing& ADrawing, const std::vector<Drawing::TEntity>& AEntities,
             ShxFont::TDiagnostics& ADiagnostics) {
  for (const Drawing::TEntity& Entity : AEntities) {
    (void)Drawing::TypeName(Entity);
    (void)Drawing::ObjectToWorld(Entity).Apply({1, 2, 3});
    Drawing::WalkInsert(ADrawing, Entity, Place, ADiagnostics, MaxPlacements);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  ShxFont::TDiagnostics Diagnostics("fuzz.dxf");
  const std::optional<Drawing::TDrawing> Drawing = Drawing::ReadDxf(std::span(AData, ASize), Diagnostics);
  (void)Diagnostics.Text();
  if (!Drawing) return 0;
  ShxFont::TDiagnostics WalkDiagnostics("fuzz.dxf");
  WalkAll(*Drawing, Drawing->Entities, WalkDiagnostics);
  for (const Drawing::TBlock& Block : Drawing->Blocks) WalkAll(*Drawing, Block.Entities, WalkDiagnostics);
  (void)WalkDiagnostics.Text();
  return 0;
}
