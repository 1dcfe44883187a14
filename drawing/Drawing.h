#pragma once

// A drawing as a DXF file holds it: what its header says of its version,
// code page and units, its layers and text styles, its blocks and the
// entities of its model and paper space. It is what the later steps take:
// which fonts the text styles need, and the drawing itself with its text
// set in them. It knows no file format of its own; drawing/DxfReader.h
// reads one from DXF.
//
// Coordinates are kept as the file gives them. LINE and POINT, 3D
// polylines and meshes, and MTEXT's insertion point and direction are in
// world coordinates; CIRCLE, ARC, LWPOLYLINE, 2D POLYLINE, TEXT, ATTRIB,
// ATTDEF, SHAPE, INSERT (and the angles of all of them, MTEXT's rotation
// too) are in the entity's own coordinate system, which its extrusion
// direction gives by the arbitrary axis algorithm: ObjectToWorld below
// makes the transform that places them. Arcs stay arcs: ARC and CIRCLE keep
// their centre and radius, polyline vertices their bulge, so that they can
// flow through an ShxFont::TPathSink as arcs.
//
// Text is UTF-8: the reader turns the code page of older files into it
// and "\U+XXXX" escapes into the characters they name. MTEXT keeps its
// formatting codes ("\P", "{\fArial;...}", "\\") for the step that sets it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "shape_font/format/Diagnostics.h"

namespace Drawing {

struct TPoint3 {
  double X = 0;
  double Y = 0;
  double Z = 0;
  friend bool operator==(const TPoint3&, const TPoint3&) = default;
};

// A value a group gives, or DXF's default for it when the file leaves the
// group out; Given tells which (the later step needs "the entity's height,
// else the style's fixed height").
template <typename T>
struct TGiven {
  T Value{};
  bool Given = false;

  TGiven() = default;
  TGiven(T ADefault) : Value(std::move(ADefault)) {}
  void Set(T AValue) {
    Value = std::move(AValue);
    Given = true;
  }
};

// Colour numbers with a meaning of their own.
inline constexpr std::int16_t ColourByBlock = 0;
inline constexpr std::int16_t ColourByLayer = 256;

struct TLayer {
  std::string Name;
  // Negative: the layer is off (its colour is the magnitude).
  std::int16_t Colour = 7;
  std::int16_t Flags = 0;
  std::string LineType;

  bool Off() const { return Colour < 0; }
  bool Frozen() const { return (Flags & 1) != 0; }
};

struct TTextStyle {
  std::string Name;
  std::int16_t Flags = 0;
  // 0: the height is not fixed, each text gives its own.
  TGiven<double> FixedHeight{0.0};
  TGiven<double> WidthFactor{1.0};
  // Degrees.
  TGiven<double> ObliqueAngle{0.0};
  // 2: backward (mirrored in X), 4: upside down (mirrored in Y).
  TGiven<std::int16_t> GenerationFlags{std::int16_t{0}};
  // The font file (an SHX font, a TrueType file) and the big font file for
  // double-byte characters, as the file names them.
  std::string FontFile;
  std::string BigFontFile;
  // The TrueType family and its flags, from the style's "ACAD" extended
  // data (1000 and 1071), where the style has them.
  TGiven<std::string> TrueTypeFamily;
  TGiven<std::int32_t> TrueTypeFlags{0};

  // A shape file's style, for SHAPE entities, not for text.
  bool IsShapeFile() const { return (Flags & 1) != 0; }
  bool Backward() const { return (GenerationFlags.Value & 2) != 0; }
  bool UpsideDown() const { return (GenerationFlags.Value & 4) != 0; }
};

struct TLine {
  TPoint3 Start;
  TPoint3 End;
};

struct TCircle {
  TPoint3 Centre;
  double Radius = 0;
};

// Angles in degrees, counter-clockwise from the start to the end.
struct TArc {
  TPoint3 Centre;
  double Radius = 0;
  double StartAngle = 0;
  double EndAngle = 0;
};

struct TPolylineVertex {
  TPoint3 Point;
  // The bulge of the segment from this vertex to the next (to the first
  // for the last vertex of a closed polyline).
  double Bulge = 0;
  // POLYLINE's VERTEX flags (16: a spline frame point, 128: a face record).
  std::int16_t Flags = 0;
};

// LWPOLYLINE and POLYLINE with its VERTEX records.
struct TPolyline {
  std::vector<TPolylineVertex> Vertices;
  // 1: closed; POLYLINE's 8 (3D), 16 (mesh) and 64 (polyface) put its
  // vertices in world coordinates.
  std::int16_t Flags = 0;
  // The plane's height: LWPOLYLINE's 38, POLYLINE's 30.
  double Elevation = 0;
  bool Lightweight = false;

  bool Closed() const { return (Flags & 1) != 0; }
  bool InWorldCoordinates() const { return !Lightweight && (Flags & (8 | 16 | 64)) != 0; }
};

struct TText {
  std::string Value;
  TGiven<std::string> Style{std::string("STANDARD")};
  // The first alignment point (10-30) and the second (11-31).
  TPoint3 Alignment;
  TGiven<TPoint3> SecondAlignment;
  TGiven<double> Height{0.0};
  TGiven<double> WidthFactor{1.0};
  // Degrees.
  double Rotation = 0;
  TGiven<double> ObliqueAngle{0.0};
  TGiven<std::int16_t> GenerationFlags{std::int16_t{0}};
  // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit.
  std::int16_t HorizontalJustification = 0;
  // 0 baseline, 1 bottom, 2 middle, 3 top.
  std::int16_t VerticalJustification = 0;
};

struct TMText {
  // The pieces of 3 groups and the 1 group joined, formatting codes kept.
  std::string Value;
  TGiven<std::string> Style{std::string("STANDARD")};
  TPoint3 Insertion;
  TGiven<TPoint3> Direction;
  TGiven<double> Height{0.0};
  double ReferenceWidth = 0;
  TGiven<double> LineSpacingFactor{1.0};
  // Degrees, where Direction is not given.
  TGiven<double> Rotation{0.0};
  // 1 top left ... 9 bottom right.
  std::int16_t Attachment = 1;
  // 1 left to right, 3 top to bottom, 5 by the style.
  std::int16_t DrawingDirection = 1;
};

// ATTRIB (an INSERT's) and ATTDEF (a block's).
struct TAttribute {
  TText Text;
  std::string Tag;
  std::string Prompt;
  // 1 invisible, 2 constant, 4 verify, 8 preset.
  std::int16_t Flags = 0;
  bool Definition = false;
};

// What every entity has besides its kind's values.
struct TEntityCommon {
  std::string Handle;
  std::string Layer{"0"};
  std::int16_t Colour = ColourByLayer;
  TPoint3 Extrusion{0, 0, 1};
  // In a paper space (67), and the layout it belongs to (410, from
  // AutoCAD 2000 on; empty where the file does not say).
  bool PaperSpace = false;
  std::string LayoutName;
  // Where its record starts: the line of its 0 group in an ASCII file, the
  // byte offset in a binary one (TDrawing::Binary tells which).
  std::size_t Place = 0;
};

struct TAttributeEntity {
  TEntityCommon Common;
  TAttribute Attribute;
};

struct TInsert {
  std::string Block;
  TPoint3 Insertion;
  TPoint3 Scale{1, 1, 1};
  // Degrees.
  double Rotation = 0;
  std::int16_t Columns = 1;
  std::int16_t Rows = 1;
  double ColumnSpacing = 0;
  double RowSpacing = 0;
  std::vector<TAttributeEntity> Attributes;
};

struct TDimension {
  // The anonymous block ("*D1") that draws it.
  std::string Block;
  std::string DimensionStyle;
  std::int16_t Type = 0;
  TPoint3 DefinitionPoint;
  TPoint3 TextMidpoint;
};

struct TShape {
  std::string Name;
  TPoint3 Insertion;
  double Size = 0;
  double Rotation = 0;
  TGiven<double> WidthFactor{1.0};
  TGiven<double> ObliqueAngle{0.0};
};

struct TEntity {
  TEntityCommon Common;
  std::variant<TLine, TCircle, TArc, TPolyline, TText, TMText, TAttribute, TInsert, TDimension, TShape> Data;
};

struct TBlock {
  std::string Name;
  TPoint3 Base;
  std::int16_t Flags = 0;
  std::vector<TEntity> Entities;
  std::size_t Place = 0;
};

struct TDrawing {
  // $ACADVER ("AC1009" for R12 when the header does not say).
  TGiven<std::string> Version{std::string("AC1009")};
  // $DWGCODEPAGE as the file names it ("ANSI_1252").
  TGiven<std::string> CodePage{std::string("ANSI_1252")};
  // $INSUNITS: 0 none, 1 inches, 4 millimetres, 6 metres ...
  TGiven<std::int16_t> InsertionUnits{std::int16_t{0}};
  std::vector<TLayer> Layers;
  std::vector<TTextStyle> Styles;
  std::vector<TBlock> Blocks;
  // Model and paper space, in the order of the file.
  std::vector<TEntity> Entities;
  // The entities of kinds not read (HATCH, SPLINE, IMAGE ...), counted by
  // their type name, in ENTITIES and in blocks alike.
  std::map<std::string, std::size_t, std::less<>> PassedOver;
  // Read from binary DXF: places are byte offsets, not lines.
  bool Binary = false;

  // The layer, style or block of that name (names are compared without
  // ASCII case, as DXF does); none where the drawing has none. They use the
  // index that IndexNames makes (the reader makes it).
  const TLayer* FindLayer(std::string_view AName) const;
  const TTextStyle* FindStyle(std::string_view AName) const;
  const TBlock* FindBlock(std::string_view AName) const;
  // Indexes the names of Layers, Styles and Blocks anew; the first of two
  // of the same name is found.
  void IndexNames();

private:
  std::unordered_map<std::string, std::size_t> FLayerIndex;
  std::unordered_map<std::string, std::size_t> FStyleIndex;
  std::unordered_map<std::string, std::size_t> FBlockIndex;
};

// The entity's type name as DXF writes it ("LWPOLYLINE", "ATTDEF").
std::string_view TypeName(const TEntity& AEntity);

// An affine transform of points: Row[I] = (a, b, c, d) makes coordinate I
// a x + b y + c z + d.
struct TTransform {
  double Row[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  TPoint3 Apply(TPoint3 APoint) const;
  // A direction: the transform without its translation.
  TPoint3 ApplyToVector(TPoint3 AVector) const;
  // This transform after AInner: (this * AInner)(p) = this(AInner(p)).
  TTransform Then(const TTransform& AInner) const;
};

// The axes of the coordinate system of extrusion direction AExtrusion by
// the arbitrary axis algorithm: Z the direction normalised; X (0,1,0) x Z
// when Z lies within 1/64 of the world's Z axis in X and Y, else
// (0,0,1) x Z, normalised; Y = Z x X. A direction of no length (or not
// finite) gives the world's axes.
struct TAxes {
  TPoint3 X{1, 0, 0};
  TPoint3 Y{0, 1, 0};
  TPoint3 Z{0, 0, 1};
};
TAxes ArbitraryAxes(TPoint3 AExtrusion);
// The transform taking points of those axes into the world.
TTransform AxesToWorld(const TAxes& AAxes);

// Whether the entity's points are in its own coordinate system (see the
// top of this file); the identity transform where they are in the world's.
bool InObjectCoordinates(const TEntity& AEntity);
TTransform ObjectToWorld(const TEntity& AEntity);

// The transform that puts a point of an INSERT's block, at its column
// AColumn and row ARow, into the coordinates the INSERT itself lives in:
// the base point to the origin, scaled, moved to its cell (the spacings are
// not scaled), rotated, moved to the insertion point, then through the
// INSERT's own coordinate system.
TTransform InsertTransform(const TInsert& AInsert, TPoint3 ABlockBase, const TPoint3& AExtrusion, int AColumn,
                           int ARow);

// Blocks inside blocks are resolved at most this deep: the block of an
// INSERT in ENTITIES is at depth 1.
inline constexpr int MaxBlockDepth = 16;
// The entities one walk places at most (each cell of an array counts),
// unless the caller gives another bound.
inline constexpr std::size_t DefaultMaxPlacements = 10'000'000;

// One entity of a block, placed by the INSERTs (or the DIMENSION) above it.
struct TPlacedEntity {
  const TEntity& Entity;
  // From the coordinates of the block that holds the entity into the world
  // (the entity's own coordinate system comes before it: ObjectToWorld).
  const TTransform& BlockToWorld;
  // 1 for the entities of the outer INSERT's block.
  int Depth = 1;
  // The INSERTs (and DIMENSION) that led here, the outer one first.
  std::span<const TEntity* const> Inserts;
};

// Walks the block of AInsert (an INSERT, each cell of its array, or a
// DIMENSION, whose block sits at the origin of the DIMENSION's coordinate
// system), giving every entity to AVisit with its placement, the INSERTs
// inside too, and then walking theirs in turn. An INSERT's block that the
// drawing lacks is passed over with a warning. A block that inserts itself
// (directly or through others), nesting past MaxBlockDepth, and more than
// AMaxPlacements entities placed are errors at the INSERT's place; the walk
// then stops. Returns whether it ran with no error. AInsert that is neither
// INSERT nor DIMENSION has no block: nothing is visited.
using TPlacementVisitor = std::function<void(const TPlacedEntity&)>;
bool WalkInsert(const TDrawing& ADrawing, const TEntity& AInsert, const TPlacementVisitor& AVisit,
                ShxFont::TDiagnostics& ADiagnostics, std::size_t AMaxPlacements = DefaultMaxPlacements);

// Records an error, or a warning, at APlace of the drawing's file: at that
// line for an ASCII file; for a binary one, which has no lines, for the
// file with the byte offset leading the message ("FILE: error: offset N:
// MESSAGE"). Error returns false when the reader is to stop.
bool PlaceError(ShxFont::TDiagnostics& ADiagnostics, bool ABinary, std::size_t APlace, std::string AMessage);
void PlaceWarning(ShxFont::TDiagnostics& ADiagnostics, bool ABinary, std::size_t APlace, std::string AMessage);

}  // namespace Drawing
