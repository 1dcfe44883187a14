/*
 * Finds layers, styles and blocks by name, and places the entities of nested blocks in the world.
 * WalkInsert starts a TBlockWalk, which looks up the block, composes a transform for each cell of
 * an array and hands the entities to the visitor, going down into INSERTs and DIMENSIONs as it
 * meets them. InsertTransform or ObjectToWorld gives the transform of one level, and Then joins it
 * to those outside it. The lookups need IndexNames to have run after the last change to the lists.
 * Problems go out through PlaceError and PlaceWarning, and an error ends the walk.
 */
#include "drawing/Drawing.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/runtime/AsciiText.h"

namespace Drawing {

namespace {

// Names are compared without ASCII case: the index holds them lower-cased.
template <typename TItem>
void IndexByName(const std::vector<TItem>& AItems, std::unordered_map<std::string, std::size_t>& AIndex) {
  AIndex.clear();
  AIndex.reserve(AItems.size());
  // try_emplace leaves an existing key alone, so of "Notes" and "NOTES" the earlier item keeps the
  // entry.
  for (std::size_t Index = 0; Index < AItems.size(); ++Index)
    AIndex.try_emplace(Platform::AsciiLowered(AItems[Index].Name), Index);
}

// The index stores positions, and the pointer given back leads into the vector itself, so it holds
// only until that vector changes.
template <typename TItem>
const TItem* FindByName(const std::vector<TItem>& AItems, const std::unordered_map<std::string, std::size_t>& AIndex,
                        std::string_view AName) {
  const auto Found = AIndex.find(Platform::AsciiLowered(AName));
  return Found == AIndex.end() ? nullptr : &AItems[Found->second];
}

TPoint3 Cross(TPoint3 A, TPoint3 B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

// AVector at length 1; false where it has no length or is not finite.
bool Normalise(TPoint3& AVector) {
  const double Length = std::sqrt(AVector.X * AVector.X + AVector.Y * AVector.Y + AVector.Z * AVector.Z);
  // Written as !(Length > 0) so that a NaN length fails too. A component of 1e200 overflows when
  // squared and is refused as infinite. AVector is left as it was in these cases.
  if (!(Length > 0) || !std::isfinite(Length)) return false;
  AVector = {AVector.X / Length, AVector.Y / Length, AVector.Z / Length};
  return true;
}

constexpr double RadiansPerDegree = std::numbers::pi / 180;

const TTransform& Identity() {
  static const TTransform Result;
  return Result;
}

// Where a block's entities are visited: the placements counted against
// the bound, the chain of blocks (for cycles) and of INSERTs (for the
// visitor).
class TBlockWalk {
public:
  TBlockWalk(const TDrawing& ADrawing, const TPlacementVisitor& AVisit,
             ShxFont::TDiagnostics& ADiagnostics, std::size_t AMaxPlacements)
      : FDrawing(ADrawing), FVisit(AVisit), FDiagnostics(ADiagnostics), FMaxPlacements(AMaxPlacements) {}

  // Walks the block of AInsert placed by AOuter, at ADepth.
  bool Insert(const TEntity& AInsert, const TTransform& AOuter, int ADepth) {
    const TInsert* Insert = std::get_if<TInsert>(&AInsert.Data);
    const TDimension* Dimension = std::get_if<TDimension>(&AInsert.Data);
    // Entities passes on whatever it visits, so a kind without a block is normal here and counts
    // as success.
    if (Insert == nullptr && Dimension == nullptr) return true;
    const std::string& Name = Insert != nullptr ? Insert->Block : Dimension->Block;
    // A DIMENSION without a block draws nothing of its own here.
    if (Dimension != nullptr && Name.empty()) return true;
    const TBlock* Block = FDrawing.FindBlock(Name);
    if (Block == nullptr) {
      PlaceWarning(FDiagnostics, FDrawing.Binary, AInsert.Common.Place,
                   std::string(TypeName(AInsert)) + " names the block \"" + Name + "\", which the drawing lacks");
      return true;
    }
    // FBlocks holds the blocks being walked now, so meeting one again is a cycle; a block inserted
    // twice side by side is not, as it was popped in between. Where A holds B and B holds A, the
    // message shows "A" -> "B" -> "A". Testing this before the depth reports the chain instead of
    // mere nesting.
    for (std::size_t Index = 0; Index < FBlocks.size(); ++Index) {
      if (FBlocks[Index] != Block) continue;
      std::string Chain;
      for (std::size_t Link = Index; Link < FBlocks.size(); ++Link) Chain += "\"" + FBlocks[Link]->Name + "\" -> ";
      return Fail(AInsert, "the block \"" + Block->Name + "\" inserts itself (" + Chain + "\"" + Block->Name + "\")");
    }
    if (ADepth > MaxBlockDepth)
      return Fail(AInsert, "blocks nested more than " + std::to_string(MaxBlockDepth) + " deep (the block \"" +
                               Block->Name + "\" at depth " + std::to_string(ADepth) + ")");
    // Both stacks are pushed before the cells and popped after them, on failure too, so they match
    // the path from the outer INSERT to here.
    FBlocks.push_back(Block);
    FInserts.push_back(&AInsert);
    bool Ok = true;
    if (Insert != nullptr) {
      // A count of 0 or less still places one cell.
      const int Columns = std::max<int>(Insert->Columns, 1);
      const int Rows = std::max<int>(Insert->Rows, 1);
      for (int Row = 0; Ok && Row < Rows; ++Row)
        for (int Column = 0; Ok && Column < Columns; ++Column) {
          // Every cell counts, so that an array of an empty block is bounded too.
          const TTransform Cell = InsertTransform(*Insert, Block->Base, AInsert.Common.Extrusion, Column, Row);
          Ok = Count(AInsert) && Entities(*Block, AOuter.Then(Cell), ADepth);
        }
    } else {
      // A DIMENSION places its block once, and the block's base point plays no part.
      Ok = Count(AInsert) && Entities(*Block, AOuter.Then(ObjectToWorld(AInsert)), ADepth);
    }
    FBlocks.pop_back();
    FInserts.pop_back();
    return Ok;
  }

private:
  // The visitor sees an INSERT before the contents of its block. ABlockToWorld and the span over
  // FInserts are good only during the visitor's call, so a visitor that keeps a placement must
  // copy what they refer to.
  bool Entities(const TBlock& ABlock, const TTransform& ABlockToWorld, int ADepth) {
    for (const TEntity& Entity : ABlock.Entities) {
      if (!Count(Entity)) return false;
      FVisit(TPlacedEntity{Entity, ABlockToWorld, ADepth, FInserts});
      if (!Insert(Entity, ABlockToWorld, ADepth + 1)) return false;
    }
    return true;
  }

  // One total runs through the whole walk, for cells and entities alike: 3 columns by 2 rows of a
  // block with 4 lines take 6 + 24 = 30. A nested INSERT takes one as an entity and one more for
  // each of its cells.
  bool Count(const TEntity& AAt) {
    if (++FPlacements <= FMaxPlacements) return true;
    return Fail(AAt, "the blocks place more than " + std::to_string(FMaxPlacements) + " entities");
  }

  // Gives false whatever PlaceError returns, so the walk stops even where the diagnostics would
  // let a reader go on.
  bool Fail(const TEntity& AAt, std::string AMessage) {
    PlaceError(FDiagnostics, FDrawing.Binary, AAt.Common.Place, std::move(AMessage));
    return false;
  }

  const TDrawing& FDrawing;
  const TPlacementVisitor& FVisit;
  ShxFont::TDiagnostics& FDiagnostics;
  std::size_t FMaxPlacements;
  std::size_t FPlacements = 0;
  std::vector<const TBlock*> FBlocks;
  std::vector<const TEntity*> FInserts;
};

}  // namespace

const TLayer* TDrawing::FindLayer(std::string_view AName) const { return FindByName(Layers, FLayerIndex, AName); }
const TTextStyle* TDrawing::FindStyle(std::string_view AName) const { return FindByName(Styles, FStyleIndex, AName); }
const TBlock* TDrawing::FindBlock(std::string_view AName) const { return FindByName(Blocks, FBlockIndex, AName); }

// The indexes hold positions, so this must run again after items are added, removed, reordered or
// renamed. Before its first run the lookups find nothing.
void TDrawing::IndexNames() {
  IndexByName(Layers, FLayerIndex);
  IndexByName(Styles, FStyleIndex);
  IndexByName(Blocks, FBlockIndex);
}

std::string_view TypeName(const TEntity& AEntity) {
  struct TNames {
    std::string_view operator()(const TLine&) const { return "LINE"; }
    std::string_view operator()(const TCircle&) const { return "CIRCLE"; }
    std::string_view operator()(const TArc&) const { return "ARC"; }
    std::string_view operator()(const TPolyline& APolyline) const {
      return APolyline.Lightweight ? "LWPOLYLINE" : "POLYLINE";
    }
    std::string_view operator()(const TText&) const { return "TEXT"; }
    std::string_view operator()(const TMText&) const { return "MTEXT"; }
    std::string_view operator()(const TAttribute& AAttribute) const {
      return AAttribute.Definition ? "ATTDEF" : "ATTRIB";
    }
    std::string_view operator()(const TInsert&) const { return "INSERT"; }
    std::string_view operator()(const TDimension&) const { return "DIMENSION"; }
    std::string_view operator()(const TShape&) const { return "SHAPE"; }
  };
  // std::visit needs an overload for every kind in the variant, so a kind added to TEntity::Data
  // does not compile until TNames names it.
  return std::visit(TNames{}, AEntity.Data);
}

TPoint3 TTransform::Apply(TPoint3 APoint) const {
  const TPoint3 Moved = ApplyToVector(APoint);
  return {Moved.X + Row[0][3], Moved.Y + Row[1][3], Moved.Z + Row[2][3]};
}

TPoint3 TTransform::ApplyToVector(TPoint3 AVector) const {
  const auto Coordinate = [&](int AIndex) {
    return Row[AIndex][0] * AVector.X + Row[AIndex][1] * AVector.Y + Row[AIndex][2] * AVector.Z;
  };
  return {Coordinate(0), Coordinate(1), Coordinate(2)};
}

TTransform TTransform::Then(const TTransform& AInner) const {
  TTransform Result;
  for (int I = 0; I < 3; ++I) {
    for (int J = 0; J < 4; ++J) {
      // The fourth row, not stored, is 0 0 0 1, so this transform's own translation enters in
      // column 3 alone. If it moves X by 5 and AInner doubles X and moves it by 3, the result
      // doubles X and moves it by 5 + 3 = 8.
      double Sum = J == 3 ? Row[I][3] : 0;
      for (int K = 0; K < 3; ++K) Sum += Row[I][K] * AInner.Row[K][J];
      Result.Row[I][J] = Sum;
    }
  }
  return Result;
}

TAxes ArbitraryAxes(TPoint3 AExtrusion) {
  TAxes Axes;
  if (!Normalise(AExtrusion)) return Axes;
  // Near the world's Z axis a cross product with that axis would almost vanish, so Y is used
  // there. Extrusion (0, 0, -1) gives X = (-1, 0, 0) and Y = (0, 1, 0), so the object point (2, 3,
  // 0) lands at (-2, 3, 0), mirrored.
  constexpr double NearZ = 1.0 / 64;
  const TPoint3 Towards =
      std::abs(AExtrusion.X) < NearZ && std::abs(AExtrusion.Y) < NearZ ? TPoint3{0, 1, 0} : TPoint3{0, 0, 1};
  TPoint3 X = Cross(Towards, AExtrusion);
  if (!Normalise(X)) return Axes;
  Axes.X = X;
  // Both factors have length 1 and are perpendicular, so Y needs no normalising.
  Axes.Y = Cross(AExtrusion, X);
  Axes.Z = AExtrusion;
  return Axes;
}

// The axes become the columns, so the object point (1, 0, 0) lands on AAxes.X; there is no
// translation.
TTransform AxesToWorld(const TAxes& AAxes) {
  TTransform Result;
  const TPoint3 Columns[] = {AAxes.X, AAxes.Y, AAxes.Z};
  for (int Column = 0; Column < 3; ++Column) {
    Result.Row[0][Column] = Columns[Column].X;
    Result.Row[1][Column] = Columns[Column].Y;
    Result.Row[2][Column] = Columns[Column].Z;
  }
  return Result;
}

bool InObjectCoordinates(const TEntity& AEntity) {
  if (std::holds_alternative<TLine>(AEntity.Data) || std::holds_alternative<TMText>(AEntity.Data)) return false;
  if (const TPolyline* Polyline = std::get_if<TPolyline>(&AEntity.Data)) return !Polyline->InWorldCoordinates();
  return true;
}

TTransform ObjectToWorld(const TEntity& AEntity) {
  // The common direction skips the axis computation. (0, 0, 2) does not match, yet yields the same
  // identity once normalised.
  if (!InObjectCoordinates(AEntity) || AEntity.Common.Extrusion == TPoint3{0, 0, 1}) return Identity();
  return AxesToWorld(ArbitraryAxes(AEntity.Common.Extrusion));
}

// Folding the base point into the cell's offset lets one matrix do every step. With base (1, 0),
// scale 2, rotation 90, column 1 at spacing 10 and insertion (5, 5), CellX is 10 - 2 = 8. The
// point (3, 0) becomes 6 + 8 = 14 along X, turns to (0, 14) and ends at (5, 19).
TTransform InsertTransform(const TInsert& AInsert, TPoint3 ABlockBase, const TPoint3& AExtrusion, int AColumn,
                           int ARow) {
  TTransform Placed;
  const double Angle = AInsert.Rotation * RadiansPerDegree;
  const double Cos = std::cos(Angle);
  const double Sin = std::sin(Angle);
  const TPoint3 Scale = AInsert.Scale;
  // The cell's place less the scaled base point.
  const double CellX = AColumn * AInsert.ColumnSpacing - Scale.X * ABlockBase.X;
  const double CellY = ARow * AInsert.RowSpacing - Scale.Y * ABlockBase.Y;
  // Rotated (scale (p - base) + cell) + insertion, row by row.
  Placed.Row[0][0] = Cos * Scale.X;
  Placed.Row[0][1] = -Sin * Scale.Y;
  Placed.Row[0][3] = Cos * CellX - Sin * CellY + AInsert.Insertion.X;
  Placed.Row[1][0] = Sin * Scale.X;
  Placed.Row[1][1] = Cos * Scale.Y;
  Placed.Row[1][3] = Sin * CellX + Cos * CellY + AInsert.Insertion.Y;
  Placed.Row[2][2] = Scale.Z;
  Placed.Row[2][3] = AInsert.Insertion.Z - Scale.Z * ABlockBase.Z;
  // The insertion point is in the INSERT's own coordinates, so the axes are applied last and carry
  // it along with the block.
  if (AExtrusion == TPoint3{0, 0, 1}) return Placed;
  return AxesToWorld(ArbitraryAxes(AExtrusion)).Then(Placed);
}

bool WalkInsert(const TDrawing& ADrawing, const TEntity& AInsert, const TPlacementVisitor& AVisit,
                ShxFont::TDiagnostics& ADiagnostics, std::size_t AMaxPlacements) {
  TBlockWalk Walk(ADrawing, AVisit, ADiagnostics, AMaxPlacements);
  // Depth starts at 1, so blocks at depth 16 are still walked and one at 17 is an error.
  return Walk.Insert(AInsert, Identity(), 1);
}

namespace {

// Diagnostics take the line as an int; a place too large for one is held at the largest int
// instead of wrapping to a negative line.
int LineOf(std::size_t APlace) {
  return APlace > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(APlace);
}

}  // namespace

bool PlaceError(ShxFont::TDiagnostics& ADiagnostics, bool ABinary, std::size_t APlace, std::string AMessage) {
  if (ABinary) return ADiagnostics.Error(0, 0, "offset " + std::to_string(APlace) + ": " + AMessage);
  return ADiagnostics.Error(LineOf(APlace), 1, std::move(AMessage));
}

void PlaceWarning(ShxFont::TDiagnostics& ADiagnostics, bool ABinary, std::size_t APlace, std::string AMessage) {
  if (ABinary) return ADiagnostics.Warning(0, 0, "offset " + std::to_string(APlace) + ": " + AMessage);
  ADiagnostics.Warning(LineOf(APlace), 1, std::move(AMessage));
}

}  // namespace Drawing
