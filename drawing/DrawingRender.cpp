/*
 * Turns the entities of one space of a drawing into strokes in world coordinates, each with a
 * resolved colour. TRenderer walks the space's entities and draws each one directly; for an INSERT
 * or DIMENSION it then walks the placed block contents through the same drawing step. TWorldPath
 * flattens arcs and applies the transform, while text goes through PlaceText or PlaceMText. The
 * renderer keeps a running count of points, and once the bound is reached nothing more is drawn
 * and the result is given up. ColourText stands apart and maps a colour number to a hex string.
 */
#include "drawing/DrawingRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <span>

#include "drawing/TextPlacement.h"
#include "drawing/Typefaces.h"
#include "platform/runtime/AsciiText.h"
#include "shape_font/geometry/BulgeArc.h"

namespace Drawing {

namespace {

using ShxFont::TPathSink;

constexpr double RadiansPerDegree = std::numbers::pi / 180;
constexpr double FullCircle = 2 * std::numbers::pi;

// Comparisons with NaN are false, but infinity would pass the second test, so finiteness is asked
// for as well.
bool Positive(double AValue) { return std::isfinite(AValue) && AValue > 0; }

// How much a transform enlarges lengths at most (its largest column).
double ScaleOf(const TTransform& ATransform) {
  double Largest = 0;
  // Columns 0 to 2 carry the axes and column 3 the translation, which changes no length and is
  // left out. Scaling by 2, 3 and 1 along the axes gives 3.
  for (int Column = 0; Column < 3; ++Column) {
    double Sum = 0;
    for (int Row = 0; Row < 3; ++Row) Sum += ATransform.Row[Row][Column] * ATransform.Row[Row][Column];
    Largest = std::max(Largest, std::sqrt(Sum));
  }
  return Largest;
}

// Points of a path in an entity's own coordinates given to the sink in the
// world's, arcs flattened there, finely enough at the size they are drawn.
class TWorldPath {
public:
  // Keeps references to the transform and the sink, so both must outlive the path.
  TWorldPath(const TTransform& AToWorld, TPathSink& ASink)
      : FToWorld(AToWorld), FScale(ScaleOf(AToWorld)), FSink(ASink) {}

  // Ends a stroke still open before starting the next, so callers can begin stroke after stroke
  // without calling End between them.
  void MoveTo(TPoint3 APoint) {
    End();
    FSink.MoveTo(World(APoint));
    FInStroke = true;
    // Kept in the entity's own coordinates, not the world's, because BulgeTo works out its arc in
    // the entity's plane.
    FLast = APoint;
  }
  void LineTo(TPoint3 APoint) {
    // With no stroke open there is nothing to draw from, so the point starts one.
    if (!FInStroke) return MoveTo(APoint);
    FSink.LineTo(World(APoint));
    FLast = APoint;
  }
  // The arc about ACentre from AStart radians, ASweep radians on
  // (counter-clockwise where positive), in the plane at height AZ.
  void Arc(TPoint3 ACentre, double ARadius, double AStart, double ASweep, bool AMoveFirst) {
    // Without AMoveFirst the walk starts at step 1, since the last point given already is the
    // start of the arc. With it, Segments + 1 points are given.
    const int Segments = SegmentsOf(ARadius, ASweep);
    for (int Step = AMoveFirst ? 0 : 1; Step <= Segments; ++Step) {
      const double Angle = AStart + ASweep * Step / Segments;
      const TPoint3 Point{ACentre.X + ARadius * std::cos(Angle), ACentre.Y + ARadius * std::sin(Angle), ACentre.Z};
      if (Step == 0) MoveTo(Point);
      else LineTo(Point);
    }
  }
  // The bulge arc from the last point to APoint.
  void BulgeTo(TPoint3 APoint, double ABulge) {
    const std::optional<ShxFont::TBulgeArc> Arc =
        ShxFont::ArcOfBulge({FLast.X, FLast.Y}, {APoint.X, APoint.Y}, ABulge);
    // Where the two points and the bulge give no arc, the segment is straight.
    if (!Arc) return LineTo(APoint);
    const int Segments = SegmentsOf(Arc->Radius, Arc->Sweep);
    // Stops one step short so that the last point is APoint itself and not one computed from the
    // arc, which could miss the vertex by a rounding error.
    for (int Step = 1; Step < Segments; ++Step) {
      const ShxFont::TPathPoint Point = Arc->At(static_cast<double>(Step) / Segments);
      LineTo({Point.X, Point.Y, APoint.Z});
    }
    LineTo(APoint);
  }
  // May be called when no stroke is open; it then does nothing.
  void End() {
    if (FInStroke) FSink.End();
    FInStroke = false;
  }

private:
  // Drops the height after the transform: the drawing is seen straight from above, and Z matters
  // just for how tilted planes project.
  ShxFont::TPathPoint World(TPoint3 APoint) const {
    const TPoint3 Point = FToWorld.Apply(APoint);
    return {Point.X, Point.Y};
  }

  // A chord over an angle of 2 * acos(1 - tolerance / radius) strays from its arc by the
  // tolerance. A radius of 100 at scale 1 gives about 314 segments a circle, so a quarter takes
  // 79. A radius of 1 would need about 31 and is raised to 72.
  int SegmentsOf(double ARadius, double ASweep) const {
    const double Radius = std::abs(ARadius) * FScale;
    double PerCircle = MinCircleSegments;
    // The second test keeps the argument of acos between 0 and 1. For a huge radius acos can come
    // to 0 and the quotient to infinity, which the cap below brings back to MaxCircleSegments.
    if (Positive(Radius) && Radius > ArcTolerance)
      PerCircle = std::max(PerCircle, FullCircle / (2 * std::acos(1 - ArcTolerance / Radius)));
    PerCircle = std::min<double>(PerCircle, MaxCircleSegments);
    // A sweep that is not finite counts as none, and the result is then raised to one segment, so
    // Arc never divides by 0.
    const double Share = std::isfinite(ASweep) ? std::min(std::abs(ASweep) / FullCircle, 1.0) : 0;
    return std::max(1, static_cast<int>(std::ceil(PerCircle * Share)));
  }

  const TTransform& FToWorld;
  double FScale;
  TPathSink& FSink;
  bool FInStroke = false;
  TPoint3 FLast;
};

// Holds the state of one rendering: the entities drawn so far, the points counted, the typefaces
// loaded and the warnings given. Render moves the result out, so a renderer serves one call.
class TRenderer {
public:
  TRenderer(const TDrawing& ADrawing, TFontProvider& AProvider, const TRenderOptions& AOptions,
            ShxFont::TDiagnostics& ADiagnostics)
      : FDrawing(ADrawing), FProvider(AProvider), FOptions(AOptions), FTypefaces(AProvider),
        FDiagnostics(ADiagnostics) {}

  std::optional<TRenderedDrawing> Render() {
    const TRenderOptions& AOptions = FOptions;
    const bool Model = AOptions.Layout.empty() || Platform::SameTextAscii(AOptions.Layout, "Model");
    // The model space exists even when it is empty. A paper space layout has to be proved by an
    // entity that belongs to it.
    bool Found = Model;
    bool Ok = true;
    const auto Space = [&](const std::vector<TEntity>& AEntities) {
      for (const TEntity& Entity : AEntities) {
        if (!InSpace(Entity.Common, Model, AOptions.Layout)) continue;
        Found = true;
        // Counts the entity before its layer is looked at, so entities on hidden layers are in
        // Counts though they draw nothing.
        const auto Counted = FOut.Counts.find(TypeName(Entity));
        if (Counted != FOut.Counts.end()) ++Counted->second;
        else FOut.Counts.emplace(TypeName(Entity), 1);
        // A false Ok also keeps the later blocks from being walked.
        if (!TopLevel(Entity) || FOverBudget) Ok = false;
        if (!Ok) return;
      }
    };
    Space(FDrawing.Entities);
    // Paper space layouts other than the one shown last keep their
    // entities in blocks of their own.
    if (!Model)
      for (const TBlock& Block : FDrawing.Blocks)
        if (Ok && Platform::AsciiLowered(Block.Name).starts_with("*paper_space")) Space(Block.Entities);
    if (!Found) {
      FDiagnostics.Error(0, 0, "the drawing has no layout \"" + AOptions.Layout + "\"");
      return std::nullopt;
    }
    // An error reported along the way discards the whole result, even where strokes were already
    // drawn.
    if (!Ok || FOverBudget || !FDiagnostics.Ok()) return std::nullopt;
    FOut.PassedOver = FDrawing.PassedOver;
    for (const TRenderedEntity& Entity : FOut.Entities) {
      if (!Entity.Drawing.HasBounds) continue;
      for (const ShxFont::TGlyphPoint Point : {Entity.Drawing.Min, Entity.Drawing.Max}) {
        // The first corner seeds the box. Starting from zeros would stretch it to the origin for
        // drawings that lie far from it.
        if (!FOut.HasBounds) {
          FOut.Min = FOut.Max = Point;
          FOut.HasBounds = true;
        }
        FOut.Min = {std::min(FOut.Min.X, Point.X), std::min(FOut.Min.Y, Point.Y)};
        FOut.Max = {std::max(FOut.Max.X, Point.X), std::max(FOut.Max.Y, Point.Y)};
      }
    }
    return std::move(FOut);
  }

private:
  static bool InSpace(const TEntityCommon& ACommon, bool AModel, const std::string& ALayout) {
    // An entity of paper space that names no layout counts as part of whichever layout is asked
    // for.
    if (AModel) return !ACommon.PaperSpace;
    return ACommon.PaperSpace && (ACommon.LayoutName.empty() || Platform::SameTextAscii(ACommon.LayoutName, ALayout));
  }

  // The layer an entity counts as on: its own, or for one on layer 0 in a
  // block, the INSERT's that placed it (its own again, through the chain).
  static const std::string& LayerName(const TEntity& AEntity, std::span<const TEntity* const> AInserts) {
    // AInserts runs from the outermost INSERT to the innermost, so back() is the one that placed
    // the entity. A line on layer 0, in a block inserted on layer 0, inside a block inserted on
    // WALLS, counts as on WALLS. If the chain runs out, the answer stays layer 0.
    if (AEntity.Common.Layer != "0" || AInserts.empty()) return AEntity.Common.Layer;
    return LayerName(*AInserts.back(), AInserts.first(AInserts.size() - 1));
  }

  // ByBlock climbs the chain of INSERTs one step at a time and ends in DefaultColour when none is
  // left. ByLayer, and numbers outside 0 to 255, take the colour of the layer LayerName finds.
  std::int16_t ColourOf(const TEntity& AEntity, std::span<const TEntity* const> AInserts) const {
    std::int16_t Colour = AEntity.Common.Colour;
    if (Colour == ColourByBlock)
      return AInserts.empty() ? DefaultColour : ColourOf(*AInserts.back(), AInserts.first(AInserts.size() - 1));
    if (Colour == ColourByLayer || Colour < 0 || Colour > 255) {
      const TLayer* Layer = FDrawing.FindLayer(LayerName(AEntity, AInserts));
      // The sign of a layer's colour is no part of the colour number, so -3 is drawn as 3.
      Colour = Layer != nullptr ? static_cast<std::int16_t>(std::abs(Layer->Colour)) : DefaultColour;
    }
    return Colour >= 1 && Colour <= 255 ? Colour : DefaultColour;
  }

  bool Visible(const TEntity& AEntity, std::span<const TEntity* const> AInserts) const {
    const TLayer* Layer = FDrawing.FindLayer(LayerName(AEntity, AInserts));
    // An entity naming a layer the drawing does not define is shown.
    return Layer == nullptr || (!Layer->Off() && !Layer->Frozen());
  }

  // Looks at the entity's own layer, without the layer 0 rule of LayerName. The callback in
  // TopLevel asks it of every INSERT in the chain instead.
  static bool Frozen(const TDrawing& ADrawing, const TEntity& AEntity) {
    const TLayer* Layer = ADrawing.FindLayer(AEntity.Common.Layer);
    return Layer != nullptr && Layer->Frozen();
  }

  // Draws an entity that stands directly in the space, then what its block places. A layer that is
  // merely off hides the INSERT's attributes but not the block's contents, which are judged by
  // their own layers; a frozen one stops both.
  bool TopLevel(const TEntity& AEntity) {
    static const TTransform Identity;
    Draw(AEntity, Identity, {}, false);
    if (!std::holds_alternative<TInsert>(AEntity.Data) && !std::holds_alternative<TDimension>(AEntity.Data))
      return true;
    // A block reference on a frozen layer hides all it places.
    if (Frozen(FDrawing, AEntity)) return true;
    // The callback cannot stop the walk. Past the point bound Draw returns at once for the
    // remaining placements, and the flag is checked here to turn the result into a failure.
    return WalkInsert(
        FDrawing, AEntity,
        [&](const TPlacedEntity& APlaced) {
          for (const TEntity* Insert : APlaced.Inserts)
            if (Frozen(FDrawing, *Insert)) return;
          Draw(APlaced.Entity, APlaced.BlockToWorld, APlaced.Inserts, true);
        },
        FDiagnostics, FOptions.MaxPlacements) && !FOverBudget;
  }

  // The points the strokes may still have.
  std::size_t PointsLeft() const { return FOptions.MaxPoints - std::min(FPoints, FOptions.MaxPoints); }

  // The reference points into FOut.Entities and holds until the next Start, which may move the
  // vector. Callers finish with one entity, and with the sink that writes to it, before starting
  // another. Type is a view, so the text of AType must outlive the result.
  TRenderedEntity& Start(const TEntityCommon& ACommon, std::string_view AType, std::int16_t AColour) {
    TRenderedEntity& Entity = FOut.Entities.emplace_back();
    Entity.Handle = ACommon.Handle;
    Entity.Type = AType;
    Entity.Colour = AColour;
    return Entity;
  }

  // One entity (an INSERT's attributes with it) placed by ABlockToWorld.
  void Draw(const TEntity& AEntity, const TTransform& ABlockToWorld, std::span<const TEntity* const> AInserts,
            bool AInBlock) {
    if (FOverBudget || !Visible(AEntity, AInserts)) return;
    // One call may add no entity, one, or several for an INSERT with attributes, so the new ones
    // are found by the size before.
    const std::size_t Before = FOut.Entities.size();
    DrawEntity(AEntity, ABlockToWorld, AInserts, AInBlock);
    // The points of what it drew (an INSERT's attributes too) count against the bound.
    for (std::size_t Index = Before; Index < FOut.Entities.size(); ++Index) {
      FPoints += FOut.Entities[Index].Drawing.Points.size();
      if (FPoints >= FOptions.MaxPoints && !FOverBudget) {
        FOverBudget = true;
        FDiagnostics.Error(0, 0, "the drawing draws more than " + std::to_string(FOptions.MaxPoints) + " points");
      }
    }
  }

  void DrawEntity(const TEntity& AEntity, const TTransform& ABlockToWorld, std::span<const TEntity* const> AInserts,
                  bool AInBlock) {
    // An INSERT yields just its attributes here; TopLevel walks the block. The attributes are
    // placed by ABlockToWorld, the transform of what holds the INSERT, and not by the INSERT's own
    // placement.
    if (const auto* Insert = std::get_if<TInsert>(&AEntity.Data)) {
      for (const TAttributeEntity& Attribute : Insert->Attributes) {
        // Invisible attributes are not drawn.
        if ((Attribute.Attribute.Flags & 1) != 0) continue;
        TEntity AttributeEntity{Attribute.Common, Attribute.Attribute};
        std::vector<const TEntity*> Chain(AInserts.begin(), AInserts.end());
        // The INSERT joins the chain as the attribute's placer, so layer 0 and ByBlock resolve to
        // it: a ByBlock attribute of an INSERT with colour 3 is drawn in 3.
        Chain.push_back(&AEntity);
        if (!Visible(AttributeEntity, Chain)) continue;
        Text(AttributeEntity, Attribute.Attribute.Text, ABlockToWorld, ColourOf(AttributeEntity, Chain));
      }
      return;
    }
    // A DIMENSION has no strokes of its own; its picture is the block that TopLevel walks.
    if (std::holds_alternative<TDimension>(AEntity.Data)) return;
    const std::int16_t Colour = ColourOf(AEntity, AInserts);
    if (const auto* Attribute = std::get_if<TAttribute>(&AEntity.Data)) {
      // An attribute definition shows its tag, but not in the blocks that
      // INSERTs place, where the INSERT's ATTRIBs give the values.
      if (Attribute->Definition && (AInBlock || (Attribute->Flags & 1) != 0)) return;
      // Works on a copy, since the tag replaces the value for a definition and the drawing is
      // const.
      TText Tag = Attribute->Text;
      if (Attribute->Definition) Tag.Value = Attribute->Tag;
      Text(AEntity, Tag, ABlockToWorld, Colour);
      return;
    }
    if (const auto* TextData = std::get_if<TText>(&AEntity.Data)) return Text(AEntity, *TextData, ABlockToWorld, Colour);
    if (const auto* MText = std::get_if<TMText>(&AEntity.Data)) {
      TRenderedEntity& Rendered = Start(AEntity.Common, TypeName(AEntity), Colour);
      ShxFont::TStrokePoints Sink(Rendered.Drawing, PointsLeft());
      Took(Rendered, MText->Style.Value, AEntity,
           PlaceMText(FDrawing, AEntity, *MText, ABlockToWorld, FTypefaces, Sink));
      return;
    }
    // The entry is made before the kind is known, so an entity that draws nothing, such as a SHAPE
    // no file has, still appears in the result without strokes.
    TRenderedEntity& Rendered = Start(AEntity.Common, TypeName(AEntity), Colour);
    ShxFont::TStrokePoints Sink(Rendered.Drawing, PointsLeft());
    // Points go from the entity's own plane to the block's coordinates first, and from there to
    // the world.
    const TTransform ToWorld = ABlockToWorld.Then(ObjectToWorld(AEntity));
    TWorldPath Path(ToWorld, Sink);
    if (const auto* Line = std::get_if<TLine>(&AEntity.Data)) {
      Path.MoveTo(Line->Start);
      Path.LineTo(Line->End);
    } else if (const auto* Circle = std::get_if<TCircle>(&AEntity.Data)) {
      Path.Arc(Circle->Centre, Circle->Radius, 0, FullCircle, true);
    } else if (const auto* Arc = std::get_if<TArc>(&AEntity.Data)) {
      // Arcs run counter-clockwise. From 350 to 10 degrees the remainder is -340, which becomes a
      // sweep of 20. Equal angles give 0 and so a full circle.
      double Sweep = std::fmod(Arc->EndAngle - Arc->StartAngle, 360.0);
      if (Sweep <= 0) Sweep += 360;
      Path.Arc(Arc->Centre, Arc->Radius, Arc->StartAngle * RadiansPerDegree, Sweep * RadiansPerDegree, true);
    } else if (const auto* Polyline = std::get_if<TPolyline>(&AEntity.Data)) {
      DrawPolyline(*Polyline, Path);
    } else if (const auto* Shape = std::get_if<TShape>(&AEntity.Data)) {
      DrawShape(AEntity, *Shape, ToWorld, Sink);
    }
    Path.End();
  }

  // Filters the vertices first, so that the neighbours joined below are neighbours on the line.
  // Flags of 192 (64 and 128) keep a mesh vertex, while 128 alone drops a face record.
  static void DrawPolyline(const TPolyline& APolyline, TWorldPath& APath) {
    std::vector<const TPolylineVertex*> Vertices;
    for (const TPolylineVertex& Vertex : APolyline.Vertices)
      // Spline frame points and the face records of a polyface mesh are no points of the line.
      if ((Vertex.Flags & (16 | 128)) == 0 || (Vertex.Flags & 64) != 0) Vertices.push_back(&Vertex);
    const auto PointOf = [&](const TPolylineVertex& AVertex) {
      TPoint3 Point = AVertex.Point;
      // A polyline in its own plane has one height for all its vertices, whatever Z they carry.
      if (!APolyline.InWorldCoordinates()) Point.Z = APolyline.Elevation;
      return Point;
    };
    for (std::size_t Index = 0; Index < Vertices.size(); ++Index) {
      if (Index == 0) APath.MoveTo(PointOf(*Vertices[0]));
      else APath.BulgeTo(PointOf(*Vertices[Index]), Vertices[Index - 1]->Bulge);
    }
    if (APolyline.Closed() && Vertices.size() > 1) APath.BulgeTo(PointOf(*Vertices[0]), Vertices.back()->Bulge);
  }

  // A shape of the drawing's shape files, found by name in the first that
  // has it: its Above is the entity's size.
  void DrawShape(const TEntity& AEntity, const TShape& AShape, const TTransform& AToWorld, TPathSink& ASink) {
    // A flag, and not an empty list, tells that the provider was asked, so a drawing without
    // usable shape files does not ask again for each SHAPE.
    if (!FShapeFilesAsked) {
      FShapeFilesAsked = true;
      for (const auto& Font : FProvider.ShapeFiles(FDrawing))
        if (TTypeface* Typeface = FTypefaces.Of(Font)) FShapeFiles.push_back(Typeface);
    }
    for (TTypeface* Typeface : FShapeFiles) {
      const ShxFont::TGlyphDrawing* Glyph = Typeface->NamedGlyph(AShape.Name);
      if (Glyph == nullptr) continue;
      // Brings the glyph's units to the entity's size: a size of 10 in a file whose Above is 5
      // scales by 2. A size or width factor that is not positive counts as 1.
      const double Scale = (Positive(AShape.Size) ? AShape.Size : 1) / Typeface->Above();
      const double Across = Scale * (Positive(AShape.WidthFactor.Value) ? AShape.WidthFactor.Value : 1);
      const double Slant = std::tan(std::clamp(AShape.ObliqueAngle.Value, -ShxFont::MaxObliqueAngle,
                                               ShxFont::MaxObliqueAngle) * RadiansPerDegree);
      const double Angle = AShape.Rotation * RadiansPerDegree;
      const double Cos = std::cos(Angle), Sin = std::sin(Angle);
      // Widens and slants the glyph, then turns it, then moves it to the insertion point. With a
      // rotation of 90 degrees, scale 2 and no slant, the glyph's (1, 0) lands at (0, 2) and its
      // (0, 1) at (-2, 0) from there.
      TTransform Local;
      Local.Row[0][0] = Cos * Across;
      Local.Row[0][1] = Cos * Scale * Slant - Sin * Scale;
      Local.Row[0][3] = AShape.Insertion.X;
      Local.Row[1][0] = Sin * Across;
      Local.Row[1][1] = Sin * Scale * Slant + Cos * Scale;
      Local.Row[1][3] = AShape.Insertion.Y;
      Local.Row[2][3] = AShape.Insertion.Z;
      const TTransform ToWorld = AToWorld.Then(Local);
      // The caller has a path of its own on the same sink, but no stroke is open in it, so its End
      // adds nothing after this one.
      TWorldPath Path(ToWorld, ASink);
      for (const ShxFont::TGlyphStroke& Stroke : Glyph->Strokes)
        for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index) {
          const TPoint3 Point{Glyph->Points[Index].X, Glyph->Points[Index].Y, 0};
          if (Index == Stroke.First) Path.MoveTo(Point);
          else Path.LineTo(Point);
        }
      Path.End();
      return;
    }
    // The insertion succeeds once per name, compared without regard to ASCII case, so a shape used
    // many times warns once, at its first use.
    if (FShapesWarned.insert(Platform::AsciiLowered(AShape.Name)).second)
      PlaceWarning(FDiagnostics, FDrawing.Binary, AEntity.Common.Place,
                   "no shape file here has the shape \"" + AShape.Name + "\"; its SHAPE entities are not drawn");
  }

  // AText comes apart from AEntity because an attribute definition is drawn with its tag in place
  // of the value the entity holds.
  void Text(const TEntity& AEntity, const TText& AText, const TTransform& ABlockToWorld, std::int16_t AColour) {
    TRenderedEntity& Rendered = Start(AEntity.Common, TypeName(AEntity), AColour);
    ShxFont::TStrokePoints Sink(Rendered.Drawing, PointsLeft());
    Took(Rendered, AText.Style.Value, AEntity, PlaceText(FDrawing, AEntity, AText, ABlockToWorld, FTypefaces, Sink));
  }

  // Records how a text was placed. The placement is an argument, so the strokes are already in
  // ARendered when this runs.
  void Took(TRenderedEntity& ARendered, const std::string& AStyle, const TEntity& AEntity,
            const TTextPlacement& APlacement) {
    ARendered.IsText = true;
    ARendered.Style = AStyle;
    ARendered.Font = APlacement.Font.Path;
    ARendered.StandIn = APlacement.Font.StandIn;
    ARendered.Boxed = APlacement.Boxed;
    if (APlacement.Boxed && FStylesWarned.insert(Platform::AsciiLowered(AStyle)).second)
      PlaceWarning(FDiagnostics, FDrawing.Binary, AEntity.Common.Place,
                   "the text style \"" + AStyle + "\" has no font here, nor one to stand in: its texts are drawn as "
                   "their boxes");
  }

  // The references are borrowed from the caller for the length of the rendering.
  const TDrawing& FDrawing;
  TFontProvider& FProvider;
  const TRenderOptions& FOptions;
  TTypefaces FTypefaces;
  ShxFont::TDiagnostics& FDiagnostics;
  TRenderedDrawing FOut;
  std::size_t FPoints = 0;
  bool FOverBudget = false;
  bool FShapeFilesAsked = false;
  // Points at typefaces FTypefaces owns, in the provider's order, which decides the file a shape
  // name is taken from.
  std::vector<TTypeface*> FShapeFiles;
  std::set<std::string> FStylesWarned;
  std::set<std::string> FShapesWarned;
};

}  // namespace

std::optional<TRenderedDrawing> RenderDrawing(const TDrawing& ADrawing, TFontProvider& AProvider,
                                              const TRenderOptions& AOptions, ShxFont::TDiagnostics& ADiagnostics) {
  return TRenderer(ADrawing, AProvider, AOptions, ADiagnostics).Render();
}

// Numbers outside 1 to 255 match no branch and come out as "#000000".
std::string ColourText(std::int16_t AColour) {
  int Red = 0, Green = 0, Blue = 0;
  // Row 0 is there so that the colour number can index the table directly.
  static constexpr int Basic[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                       {0, 255, 255}, {0, 0, 255},   {255, 0, 255},   {0, 0, 0},
                                       {128, 128, 128}, {192, 192, 192}};
  static constexpr int Greys[6] = {51, 91, 132, 173, 214, 255};
  if (AColour >= 1 && AColour <= 9) {
    Red = Basic[AColour][0];
    Green = Basic[AColour][1];
    Blue = Basic[AColour][2];
  } else if (AColour >= 250 && AColour <= 255) {
    Red = Green = Blue = Greys[AColour - 250];
  } else if (AColour >= 10 && AColour <= 249) {
    // Hues 15 degrees apart, ten colours each: five values, each fully
    // saturated and half.
    static constexpr double Values[5] = {1, 0.8, 0.6, 0.5, 0.3};
    // The tens give the hue, the last digit the value and the saturation. For 30 the hue is 30
    // degrees, the value 255 and the saturation 1.
    const double Hue = (AColour / 10 - 1) * 15.0;
    const double Value = Values[(AColour % 10) / 2] * 255;
    const double Saturation = AColour % 2 == 0 ? 1 : 0.5;
    const double Sector = Hue / 60;
    // The hue circle has six sectors of 60 degrees, and the table below says which channel is
    // highest in each. Colour 30 falls halfway through sector 0, so P is 0 and T 127.5, which
    // gives "#ff7f00" after rounding down.
    const int Index = static_cast<int>(Sector) % 6;
    const double Fraction = Sector - std::floor(Sector);
    const double P = Value * (1 - Saturation), Q = Value * (1 - Saturation * Fraction),
                 T = Value * (1 - Saturation * (1 - Fraction));
    const double Rgb[6][3] = {{Value, T, P}, {Q, Value, P}, {P, Value, T}, {P, Q, Value}, {T, P, Value}, {Value, P, Q}};
    Red = static_cast<int>(std::floor(Rgb[Index][0]));
    Green = static_cast<int>(std::floor(Rgb[Index][1]));
    Blue = static_cast<int>(std::floor(Rgb[Index][2]));
  }
  static constexpr char Hex[] = "0123456789abcdef";
  std::string Text = "#";
  // Each part lies between 0 and 255, so both digits index within Hex: 127 gives "7f".
  for (const int Part : {Red, Green, Blue}) {
    Text += Hex[Part / 16];
    Text += Hex[Part % 16];
  }
  return Text;
}

}  // namespace Drawing
