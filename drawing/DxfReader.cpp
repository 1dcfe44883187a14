/*
 * Builds a TDrawing from DXF bytes in one pass, with the group being looked at held in FGroup.
 * ReadDxfFile opens the file and gives its bytes to ReadDxf, whose parser goes down from sections
 * to records to groups. A record's handler starts on its 0 group and leaves the next 0 group
 * current, or the end of the bytes, so that its caller can go on from there. An entity's variant
 * is chosen by NewEntity and then picks the KindGroup and Finish overloads that fill it. Errors do
 * not stop the walk but leave no drawing at its end; warnings do not cost the drawing.
 */
#include "drawing/DxfReader.h"

#include <cstring>
#include <utility>

#include "drawing/DxfGroups.h"
#include "drawing/DxfText.h"
#include "platform/runtime/FileBytes.h"
#include "platform/runtime/Utf8Text.h"

namespace Drawing {

namespace {

// The flag tells the two polyline forms apart later on: KindGroup takes vertices from the record's
// own groups when it is set, and Entity() looks for VERTEX records when it is not.
TPolyline Lightweight() {
  TPolyline Polyline;
  Polyline.Lightweight = true;
  return Polyline;
}

// ATTDEF and ATTRIB share TAttribute. Entity() accepts one standing by itself only with this flag
// set, and KindGroup keeps a prompt only then.
TAttribute Definition() {
  TAttribute Attribute;
  Attribute.Definition = true;
  return Attribute;
}

// The entity kinds read, by type name, with the value each starts from.
TEntity NewEntity(std::string_view AType, bool& AKnown) {
  // For a type not listed Data keeps its default alternative, so the caller has to look at AKnown
  // before it uses the entity.
  TEntity Entity;
  AKnown = true;
  if (AType == "LINE") Entity.Data = TLine{};
  else if (AType == "CIRCLE") Entity.Data = TCircle{};
  else if (AType == "ARC") Entity.Data = TArc{};
  else if (AType == "LWPOLYLINE") Entity.Data = Lightweight();
  else if (AType == "POLYLINE") Entity.Data = TPolyline{};
  else if (AType == "TEXT") Entity.Data = TText{};
  else if (AType == "MTEXT") Entity.Data = TMText{};
  else if (AType == "ATTDEF") Entity.Data = Definition();
  else if (AType == "ATTRIB") Entity.Data = TAttribute{};
  else if (AType == "INSERT") Entity.Data = TInsert{};
  else if (AType == "DIMENSION") Entity.Data = TDimension{};
  else if (AType == "SHAPE") Entity.Data = TShape{};
  else AKnown = false;
  return Entity;
}

// Sets the coordinate of APoint that the group gives when its code is
// ABase, ABase + 10 or ABase + 20 (X, Y, Z); false for other codes.
bool PointGroup(const TGroup& AGroup, int ABase, TPoint3& APoint) {
  // With ABase 11 the codes 11, 21 and 31 set X, Y and Z. Bases 10 and 11 can be tried one after
  // the other, since their codes never coincide.
  if (AGroup.Code == ABase) APoint.X = AGroup.Real;
  else if (AGroup.Code == ABase + 10) APoint.Y = AGroup.Real;
  else if (AGroup.Code == ABase + 20) APoint.Z = AGroup.Real;
  else return false;
  return true;
}

// One coordinate is enough to mark the point as given; those that do not come keep their defaults.
bool PointGroup(const TGroup& AGroup, int ABase, TGiven<TPoint3>& APoint) {
  if (!PointGroup(AGroup, ABase, APoint.Value)) return false;
  APoint.Given = true;
  return true;
}

// Only the low 16 bits are kept: 70000 would come out as 4464.
std::int16_t Int16(const TGroup& AGroup) { return static_cast<std::int16_t>(AGroup.Integer); }
std::int32_t Int32(const TGroup& AGroup) { return static_cast<std::int32_t>(AGroup.Integer); }

// Good for one Read(), which moves the drawing out. The handlers share FGroup, and those for
// entities also the per-entity fields at the end of the class.
class TDxfParser {
public:
  TDxfParser(std::span<const std::uint8_t> ABytes, ShxFont::TDiagnostics& ADiagnostics, TEntityFilter AKeep)
      : FGroups(ABytes, ADiagnostics), FDiagnostics(ADiagnostics), FKeep(AKeep) {
    // Set before anything is reported here, because Error and Warning pass it on with each place,
    // which is a line in ASCII and an offset in binary.
    FDrawing.Binary = FGroups.Binary();
  }

  std::optional<TDrawing> Read() {
    // The order of the tests matters: a reader that failed in its constructor is not advanced, and
    // one that fails on the first group is not called empty as well.
    if (!FGroups.Failed() && !Advance() && !FGroups.Failed()) Error(1, "an empty file, with no DXF groups");
    bool Eof = false;
    while (FHave && !Eof) {
      // Each branch but EOF takes at least one group, so the loop ends. Groups after EOF are not
      // read.
      if (IsRecord("SECTION")) Section();
      else if (IsRecord("EOF")) Eof = true;
      else if (FGroup.Code == 999) Advance();
      else Stray("a SECTION");
    }
    // A file that already has errors gets no warning about its end.
    if (!Eof && !FGroups.Failed() && FDiagnostics.Ok())
      FDiagnostics.Warning(0, 0, "the file ends without its group 0 EOF");
    // Checked only here, so one run can report several faults. It asks the caller's own
    // diagnostics, and an error already in them would also leave no drawing.
    if (!FDiagnostics.Ok()) return std::nullopt;
    // Done last, when no more layers, styles or blocks can be added.
    FDrawing.IndexNames();
    return std::move(FDrawing);
  }

private:
  // Once this gives false FGroup is no longer to be relied on, which is why the other methods test
  // FHave or this result before they look at it.
  bool Advance() {
    FHave = FGroups.Next(FGroup);
    return FHave;
  }
  bool IsRecord(std::string_view AType) const { return FHave && FGroup.Code == 0 && FGroup.Text == AType; }
  void Error(std::size_t APlace, std::string AMessage) {
    PlaceError(FDiagnostics, FDrawing.Binary, APlace, std::move(AMessage));
  }
  void Warning(std::size_t APlace, std::string AMessage) {
    PlaceWarning(FDiagnostics, FDrawing.Binary, APlace, std::move(AMessage));
  }
  // Decodes by the version and code page that Header has given FText so far, so a string met
  // before those variables is read without them.
  std::string Text(std::string_view ABytes) { return FText.Decode(ABytes); }

  // A group where AExpected should be: an error, and the groups up to the
  // next record passed over.
  void Stray(std::string_view AExpected) {
    // At most 40 bytes of the value go into the message, however long the group is.
    Error(FGroup.Place, "the group " + std::to_string(FGroup.Code) + " \"" +
                            Platform::PrintableText(FGroup.Text.substr(0, 40)) + "\" where " + std::string(AExpected) +
                            " should start");
    // Advances at least once, even if the stray group is itself a 0 group; otherwise the loops in
    // Read and Records would stay on it for ever.
    while (Advance() && FGroup.Code != 0) {}
  }

  // Takes the groups of the record the current 0 group starts, up to the
  // next 0 group, giving each to AEach.
  template <typename TEach>
  void RecordGroups(TEach&& AEach) {
    while (Advance() && FGroup.Code != 0) AEach(FGroup);
  }
  void SkipRecord() {
    RecordGroups([](const TGroup&) {});
  }

  // Whether the current group belongs to the section that starts at
  // APlace: false past its ENDSEC (which is taken), at the end of the
  // bytes and at a SECTION or EOF, which say the ENDSEC is missing.
  bool InSection(std::string_view AName, std::size_t APlace) {
    // Where the reader failed, the fault is already reported, and a missing ENDSEC would only be
    // its consequence.
    if (!FHave) {
      if (!FGroups.Failed())
        Error(APlace, "the file ends inside the " + std::string(AName) + " section (it has no ENDSEC)");
      return false;
    }
    if (FGroup.Code != 0) return true;
    if (FGroup.Text == "ENDSEC") {
      Advance();
      return false;
    }
    if (FGroup.Text == "SECTION" || FGroup.Text == "EOF") {
      // The SECTION or EOF is left current, so Read goes on with it as if the section had been
      // closed.
      Error(APlace, "the " + std::string(AName) + " section has no ENDSEC");
      return false;
    }
    return true;
  }

  void Section() {
    // Kept because FGroup moves on, while a missing ENDSEC is reported at the place where the
    // section starts.
    const std::size_t Place = FGroup.Place;
    std::string Name;
    if (Advance() && FGroup.Code == 2) {
      Name = FGroup.Text;
      Advance();
    } else {
      // The group found instead of the name is left current: it may be the section's ENDSEC, which
      // Skip then takes as usual. At the end of the bytes InSection does the reporting.
      if (FHave) Error(FGroup.Place, "a SECTION without its name (group 2)");
      Name = "unnamed";
    }
    if (Name == "HEADER") {
      Header(Place);
    } else if (Name == "TABLES") {
      Records(Name, Place, &TDxfParser::TableRecord);
    } else if (Name == "BLOCKS") {
      Records(Name, Place, &TDxfParser::BlocksRecord);
    } else if (Name == "ENTITIES") {
      ReserveEntities();
      Records(Name, Place, &TDxfParser::EntitiesRecord);
    } else {
      Skip(Name, Place);
    }
  }

  // A section not read (CLASSES, OBJECTS, THUMBNAILIMAGE, ...), whatever
  // its groups.
  void Skip(std::string_view AName, std::size_t APlace) {
    while (InSection(AName, APlace)) Advance();
  }

  void Header(std::size_t APlace) {
    // The name in the latest 9 group, to which the value groups after it belong: 9 "$INSUNITS" and
    // then 70 with 4 sets InsertionUnits to 4.
    std::string_view Variable;
    while (InSection("HEADER", APlace)) {
      // A reference to FGroup, not a copy, so the Advance at the end of the loop has to stay
      // behind all uses of it.
      const TGroup& Group = FGroup;
      if (Group.Code == 9) {
        Variable = Group.Text;
      } else if (Group.Code == 0) {
        // No records in the header: the ones there are passed over.
      } else if (Variable == "$ACADVER" && Group.Code == 1) {
        FDrawing.Version.Set(std::string(Group.Text));
        // The decoder needs the version as well as the code page, and both before the names and
        // texts of the later sections are decoded.
        FText.SetVersion(Group.Text);
      } else if (Variable == "$DWGCODEPAGE" && Group.Code == 3) {
        FDrawing.CodePage.Set(std::string(Group.Text));
        // An unknown code page is only a warning, so the drawing is still read.
        if (!FText.SetCodePage(Group.Text))
          Warning(Group.Place, "the code page \"" + Platform::PrintableText(Group.Text) +
                                   "\" is none known; text is read in ANSI_1252");
      } else if (Variable == "$INSUNITS" && Group.Code == 70) {
        FDrawing.InsertionUnits.Set(Int16(Group));
      }
      Advance();
    }
  }

  // Each record of a section to ARecord, which takes its groups.
  void Records(std::string_view AName, std::size_t APlace, void (TDxfParser::*ARecord)()) {
    // ARecord has to take the 0 group it is called on, or this loop would not move.
    while (InSection(AName, APlace)) {
      if (FGroup.Code == 0) (this->*ARecord)();
      else Stray("a record");
    }
    // A block left without ENDBLK is closed with its section, so that entities in a second BLOCKS
    // section are not added to it.
    FBlock = NoBlock;
  }

  // Tables are not tracked as such: TABLE and ENDTAB are skipped like any other record, and a
  // LAYER or STYLE is known by its own type alone.
  void TableRecord() {
    if (FGroup.Text == "LAYER") Layer();
    else if (FGroup.Text == "STYLE") Style();
    else SkipRecord();
  }

  void Layer() {
    // The reference holds while the groups are read, since nothing else is added to Layers until
    // the record ends.
    TLayer& Layer = FDrawing.Layers.emplace_back();
    RecordGroups([&](const TGroup& AGroup) {
      switch (AGroup.Code) {
        case 2: Layer.Name = Text(AGroup.Text); break;
        case 6: Layer.LineType = Text(AGroup.Text); break;
        case 62: Layer.Colour = Int16(AGroup); break;
        case 70: Layer.Flags = Int16(AGroup); break;
        default: break;
      }
    });
  }

  void Style() {
    TTextStyle& Style = FDrawing.Styles.emplace_back();
    // Whether the extended data now being read is that of "ACAD". Each 1001 group sets it anew, so
    // strings and numbers of other applications are left out.
    bool Acad = false;
    RecordGroups([&](const TGroup& AGroup) {
      switch (AGroup.Code) {
        case 2: Style.Name = Text(AGroup.Text); break;
        case 3: Style.FontFile = Text(AGroup.Text); break;
        case 4: Style.BigFontFile = Text(AGroup.Text); break;
        case 40: Style.FixedHeight.Set(AGroup.Real); break;
        case 41: Style.WidthFactor.Set(AGroup.Real); break;
        case 50: Style.ObliqueAngle.Set(AGroup.Real); break;
        case 70: Style.Flags = Int16(AGroup); break;
        case 71: Style.GenerationFlags.Set(Int16(AGroup)); break;
        // Extended data: the TrueType family is that of the application "ACAD".
        case 1001: Acad = AGroup.Text == "ACAD"; break;
        case 1000:
          // The first string wins; later 1000 groups under "ACAD" do not replace it. The flags in
          // 1071 follow the same rule.
          if (Acad && !Style.TrueTypeFamily.Given) Style.TrueTypeFamily.Set(Text(AGroup.Text));
          break;
        case 1071:
          if (Acad && !Style.TrueTypeFlags.Given) Style.TrueTypeFlags.Set(Int32(AGroup));
          break;
        default: break;
      }
    });
  }

  // The largest std::size_t, which no index into Blocks can reach.
  static constexpr std::size_t NoBlock = static_cast<std::size_t>(-1);

  void BlocksRecord() {
    if (FGroup.Text == "BLOCK") {
      // An index and not a pointer, because a later BLOCK may make the vector move its elements.
      FBlock = FDrawing.Blocks.size();
      TBlock& Block = FDrawing.Blocks.emplace_back();
      Block.Place = FGroup.Place;
      // Takes only the BLOCK record's own groups. The block's entities are records of their own,
      // which come back to BlocksRecord one by one with FBlock set.
      RecordGroups([&](const TGroup& AGroup) {
        if (AGroup.Code == 2) Block.Name = Text(AGroup.Text);
        else if (AGroup.Code == 70) Block.Flags = Int16(AGroup);
        else PointGroup(AGroup, 10, Block.Base);
      });
    } else if (FGroup.Text == "ENDBLK") {
      FBlock = NoBlock;
      SkipRecord();
    } else if (FBlock == NoBlock) {
      Warning(FGroup.Place, "a " + Platform::PrintableText(FGroup.Text) + " outside a BLOCK is passed over");
      SkipRecord();
    } else {
      // Entity adds nothing to Blocks, so the reference to this block's list stays good throughout
      // the call.
      Entity(FDrawing.Blocks[FBlock].Entities);
    }
  }

  void EntitiesRecord() { Entity(FDrawing.Entities); }

  // Room for as many entities as the bytes left may hold, so that a large
  // drawing's entities are not moved again and again as they come: the
  // memory is the system's until an entity fills it.
  void ReserveEntities() {
    // An estimate that affects only the room reserved: 960000 bytes left give room for 10000
    // entities. If more come, the vector grows as usual.
    constexpr std::size_t LeastEntityBytes = 96;
    // The present size is added because a second ENTITIES section appends to the same list.
    FDrawing.Entities.reserve(FDrawing.Entities.size() + FGroups.BytesLeft() / LeastEntityBytes);
  }

  // The entity the current 0 group starts, with its VERTEX or ATTRIB
  // records up to SEQEND, into ATarget.
  void Entity(std::vector<TEntity>& ATarget) {
    const std::string_view Type = FGroup.Text;
    bool Known = false;
    TEntity Entity = NewEntity(Type, Known);
    // NewEntity knows ATTRIB, but one that arrives here has no INSERT collecting it, so it is
    // treated like a stray VERTEX or SEQEND.
    if (!Known || (std::holds_alternative<TAttribute>(Entity.Data) && !std::get<TAttribute>(Entity.Data).Definition)) {
      if (Type == "VERTEX" || Type == "SEQEND" || Type == "ATTRIB") {
        Warning(FGroup.Place, "a " + std::string(Type) + " outside a POLYLINE or INSERT is passed over");
      } else {
        // Counted by type name: the first record of a type enters it with 1 and later ones add 1,
        // so three of them leave 3.
        const auto Counted = FDrawing.PassedOver.find(Type);
        if (Counted != FDrawing.PassedOver.end()) ++Counted->second;
        else FDrawing.PassedOver.emplace(Type, 1);
      }
      SkipRecord();
      return;
    }
    // Afterwards FGroup is the 0 group behind the entity's record, where its VERTEX or ATTRIB
    // records begin. The entity's own place therefore comes from Common from here on.
    EntityGroups(Entity);
    // VERTEX records are looked for after every POLYLINE, whatever its 66 group says.
    if (auto* Polyline = std::get_if<TPolyline>(&Entity.Data); Polyline != nullptr && !Polyline->Lightweight)
      Vertices(*Polyline, Entity.Common.Place);
    // Needs a 66 group other than 0. The flag is tested before Attributes runs, because
    // EntityGroups clears it for each ATTRIB.
    if (auto* Insert = std::get_if<TInsert>(&Entity.Data); Insert != nullptr && FAttributesFollow)
      Attributes(*Insert, Entity.Common.Place);
    // The filter sees the entity with its vertices and attributes in place. One it refuses has
    // still been read to its end, with its faults reported. Without a filter all are kept.
    if (FKeep == nullptr || FKeep(Entity)) ATarget.push_back(std::move(Entity));
  }

  // The groups of the entity's record, and what its kind needs after them.
  void EntityGroups(TEntity& AEntity) {
    // This place and the fields below are set while FGroup is still the record's 0 group. They are
    // cleared for each record, so that nothing carries over from the entity before.
    AEntity.Common.Place = FGroup.Place;
    FAttributesFollow = false;
    FEmbedded = false;
    FCount = -1;
    FCountPlace = FGroup.Place;
    RecordGroups([&](const TGroup& AGroup) {
      // An embedded object (MTEXT's columns, an ATTRIB's multiline text)
      // repeats codes of its own: it is passed over to the record's end.
      if (FEmbedded || AGroup.Code == 101) {
        FEmbedded = true;
        return;
      }
      // Common codes are taken first, so no KindGroup ever sees 5, 8, 62, 67, 410 or the
      // extrusion's 210, 220 and 230.
      if (CommonGroup(AEntity.Common, AGroup)) return;
      // The alternative held picks the overload, so a new entity type in Data also needs a
      // KindGroup of its own.
      std::visit([&](auto& AData) { KindGroup(AData, AGroup); }, AEntity.Data);
    });
    // Runs when all groups of the record are in, for work that needs them together: joining text,
    // comparing counts.
    std::visit([&](auto& AData) { Finish(AData, AEntity.Common); }, AEntity.Data);
  }

  // True when the group was one of the common ones and is done with.
  bool CommonGroup(TEntityCommon& ACommon, const TGroup& AGroup) {
    switch (AGroup.Code) {
      case 5: ACommon.Handle = AGroup.Text; return true;
      case 8: ACommon.Layer = Text(AGroup.Text); return true;
      case 62: ACommon.Colour = Int16(AGroup); return true;
      case 67: ACommon.PaperSpace = AGroup.Integer != 0; return true;
      case 410: ACommon.LayoutName = Text(AGroup.Text); return true;
      default: return PointGroup(AGroup, 210, ACommon.Extrusion);
    }
  }

  void KindGroup(TLine& ALine, const TGroup& AGroup) {
    if (!PointGroup(AGroup, 10, ALine.Start)) PointGroup(AGroup, 11, ALine.End);
  }

  void KindGroup(TCircle& ACircle, const TGroup& AGroup) {
    if (AGroup.Code == 40) ACircle.Radius = AGroup.Real;
    else PointGroup(AGroup, 10, ACircle.Centre);
  }

  void KindGroup(TArc& AArc, const TGroup& AGroup) {
    switch (AGroup.Code) {
      case 40: AArc.Radius = AGroup.Real; break;
      case 50: AArc.StartAngle = AGroup.Real; break;
      case 51: AArc.EndAngle = AGroup.Real; break;
      default: PointGroup(AGroup, 10, AArc.Centre); break;
    }
  }

  void KindGroup(TPolyline& APolyline, const TGroup& AGroup) {
    if (!APolyline.Lightweight) {
      // POLYLINE's own point is (0, 0, elevation); its vertices follow.
      if (AGroup.Code == 70) APolyline.Flags = Int16(AGroup);
      else if (AGroup.Code == 30) APolyline.Elevation = AGroup.Real;
      else if (AGroup.Code == 66) FAttributesFollow = AGroup.Integer != 0;
      // Keeps POLYLINE's own 10 and 20 groups away from the switch below, where a 10 would start a
      // vertex.
      return;
    }
    switch (AGroup.Code) {
      case 70: APolyline.Flags = Int16(AGroup); break;
      case 38: APolyline.Elevation = AGroup.Real; break;
      case 90: VertexCount(APolyline, AGroup); break;
      // Each 10 starts a vertex, and 20 and 42 go to the latest one: 10, 20, 42, 10, 20 with 1, 2,
      // 0.5, 3, 4 give (1, 2) with bulge 0.5 and then (3, 4).
      case 10: APolyline.Vertices.emplace_back().Point.X = AGroup.Real; break;
      case 20:
        // A 20 before the first 10 has no vertex to go to and is dropped; back() on an empty
        // vector is undefined. The bulge below has the same guard.
        if (!APolyline.Vertices.empty()) APolyline.Vertices.back().Point.Y = AGroup.Real;
        break;
      case 42:
        if (!APolyline.Vertices.empty()) APolyline.Vertices.back().Bulge = AGroup.Real;
        break;
      default: break;
    }
  }

  // LWPOLYLINE's count of vertices, which must fit in the bytes left: each
  // vertex takes two groups at least.
  void VertexCount(TPolyline& APolyline, const TGroup& AGroup) {
    FCountPlace = AGroup.Place;
    // With one-byte codes a number group takes at least 3 bytes and a vertex 6, so 600 bytes left
    // hold at most 100 vertices; in the other forms it is 4 and 8, so 75.
    const std::size_t Room = FGroups.BytesLeft() / (2 * FGroups.MinNumberGroupBytes());
    // Tested before the reserve below, so a false count cannot ask for memory out of proportion to
    // the file. Negative counts are caught first, as the cast would make them huge.
    if (AGroup.Integer < 0 || static_cast<std::uint64_t>(AGroup.Integer) > Room) {
      Error(AGroup.Place, "the LWPOLYLINE says it has " + std::to_string(AGroup.Integer) + " vertices; the " +
                              std::to_string(FGroups.BytesLeft()) + " bytes left hold no more than " +
                              std::to_string(Room));
      // FCount stays -1, so Finish does not report the same count a second time.
      return;
    }
    FCount = AGroup.Integer;
    // Only makes room; the vertices themselves come with their 10 groups.
    APolyline.Vertices.reserve(static_cast<std::size_t>(FCount));
  }

  // Shared by TEXT and the text inside attributes; AAttribute chooses which code gives the
  // vertical justification.
  void TextGroup(TText& AText, const TGroup& AGroup, bool AAttribute) {
    switch (AGroup.Code) {
      case 1: AText.Value = Text(AGroup.Text); break;
      case 7: AText.Style.Set(Text(AGroup.Text)); break;
      case 40: AText.Height.Set(AGroup.Real); break;
      case 41: AText.WidthFactor.Set(AGroup.Real); break;
      case 50: AText.Rotation = AGroup.Real; break;
      case 51: AText.ObliqueAngle.Set(AGroup.Real); break;
      case 71: AText.GenerationFlags.Set(Int16(AGroup)); break;
      case 72: AText.HorizontalJustification = Int16(AGroup); break;
      // Attributes hold their field length in 73 and the vertical
      // justification in 74.
      case 73:
        if (!AAttribute) AText.VerticalJustification = Int16(AGroup);
        break;
      case 74:
        if (AAttribute) AText.VerticalJustification = Int16(AGroup);
        break;
      default:
        if (!PointGroup(AGroup, 10, AText.Alignment)) PointGroup(AGroup, 11, AText.SecondAlignment);
        break;
    }
  }

  void KindGroup(TText& AText, const TGroup& AGroup) { TextGroup(AText, AGroup, false); }

  // Codes 2, 3 and 70 are the attribute's own and are taken before the rest goes to TextGroup. A 3
  // in an ATTRIB is dropped.
  void KindGroup(TAttribute& AAttribute, const TGroup& AGroup) {
    switch (AGroup.Code) {
      case 2: AAttribute.Tag = Text(AGroup.Text); break;
      case 3:
        if (AAttribute.Definition) AAttribute.Prompt = Text(AGroup.Text);
        break;
      case 70: AAttribute.Flags = Int16(AGroup); break;
      default: TextGroup(AAttribute.Text, AGroup, true); break;
    }
  }

  void KindGroup(TMText& AText, const TGroup& AGroup) {
    switch (AGroup.Code) {
      // The pieces, in their bytes: a character of a double-byte code page
      // may be split between two; they are decoded once joined.
      case 1:
      // Appended in the order of the file, whichever of the two codes a piece has. Value holds
      // undecoded bytes until Finish.
      case 3: AText.Value += AGroup.Text; break;
      case 7: AText.Style.Set(Text(AGroup.Text)); break;
      case 40: AText.Height.Set(AGroup.Real); break;
      case 41: AText.ReferenceWidth = AGroup.Real; break;
      case 44: AText.LineSpacingFactor.Set(AGroup.Real); break;
      case 50: AText.Rotation.Set(AGroup.Real); break;
      case 71: AText.Attachment = Int16(AGroup); break;
      case 72: AText.DrawingDirection = Int16(AGroup); break;
      default:
        if (!PointGroup(AGroup, 10, AText.Insertion)) PointGroup(AGroup, 11, AText.Direction);
        break;
    }
  }

  void KindGroup(TInsert& AInsert, const TGroup& AGroup) {
    switch (AGroup.Code) {
      case 2: AInsert.Block = Text(AGroup.Text); break;
      case 41: AInsert.Scale.X = AGroup.Real; break;
      case 42: AInsert.Scale.Y = AGroup.Real; break;
      case 43: AInsert.Scale.Z = AGroup.Real; break;
      case 44: AInsert.ColumnSpacing = AGroup.Real; break;
      case 45: AInsert.RowSpacing = AGroup.Real; break;
      case 50: AInsert.Rotation = AGroup.Real; break;
      // Read by Entity() after the record, to decide whether ATTRIB records are collected into
      // this INSERT.
      case 66: FAttributesFollow = AGroup.Integer != 0; break;
      case 70: AInsert.Columns = Int16(AGroup); break;
      case 71: AInsert.Rows = Int16(AGroup); break;
      default: PointGroup(AGroup, 10, AInsert.Insertion); break;
    }
  }

  void KindGroup(TDimension& ADimension, const TGroup& AGroup) {
    switch (AGroup.Code) {
      case 2: ADimension.Block = Text(AGroup.Text); break;
      case 3: ADimension.DimensionStyle = Text(AGroup.Text); break;
      case 70: ADimension.Type = Int16(AGroup); break;
      default:
        if (!PointGroup(AGroup, 10, ADimension.DefinitionPoint)) PointGroup(AGroup, 11, ADimension.TextMidpoint);
        break;
    }
  }

  void KindGroup(TShape& AShape, const TGroup& AGroup) {
    switch (AGroup.Code) {
      case 2: AShape.Name = Text(AGroup.Text); break;
      case 40: AShape.Size = AGroup.Real; break;
      case 41: AShape.WidthFactor.Set(AGroup.Real); break;
      case 50: AShape.Rotation = AGroup.Real; break;
      case 51: AShape.ObliqueAngle.Set(AGroup.Real); break;
      default: PointGroup(AGroup, 10, AShape.Insertion); break;
    }
  }

  // For kinds with nothing left to do. The overloads below are not templates, so they are
  // preferred for TMText and TPolyline.
  template <typename TData>
  void Finish(TData&, const TEntityCommon&) {}

  // Replaces the joined bytes with their decoded text, so it must run once only.
  void Finish(TMText& AText, const TEntityCommon&) { AText.Value = FText.Decode(AText.Value, true); }

  void Finish(TPolyline& APolyline, const TEntityCommon&) {
    // Only a warning, and the vertices read are kept: a count of 5 with four 10 groups leaves four
    // vertices. Without a count there is nothing to compare.
    if (APolyline.Lightweight && FCount >= 0 && static_cast<std::size_t>(FCount) != APolyline.Vertices.size())
      Warning(FCountPlace, "the LWPOLYLINE says it has " + std::to_string(FCount) + " vertices but has " +
                               std::to_string(APolyline.Vertices.size()));
  }

  // A POLYLINE's VERTEX records and its SEQEND.
  void Vertices(TPolyline& APolyline, std::size_t APlace) {
    // Starts on the record after the POLYLINE's and stops at the first that is no VERTEX, so a
    // POLYLINE without any goes straight to Sequence.
    while (IsRecord("VERTEX")) {
      TPolylineVertex& Vertex = APolyline.Vertices.emplace_back();
      RecordGroups([&](const TGroup& AGroup) {
        if (AGroup.Code == 42) Vertex.Bulge = AGroup.Real;
        else if (AGroup.Code == 70) Vertex.Flags = Int16(AGroup);
        else PointGroup(AGroup, 10, Vertex.Point);
      });
    }
    Sequence("POLYLINE", APlace);
  }

  // An INSERT's ATTRIB records and its SEQEND.
  void Attributes(TInsert& AInsert, std::size_t APlace) {
    while (IsRecord("ATTRIB")) {
      TEntity Attribute;
      Attribute.Data = TAttribute{};
      // An ATTRIB goes through the same steps as an entity, so it gets its own layer, handle and
      // place, and its embedded object is passed over too.
      EntityGroups(Attribute);
      AInsert.Attributes.push_back({std::move(Attribute.Common), std::move(std::get<TAttribute>(Attribute.Data))});
    }
    Sequence("INSERT", APlace);
  }

  // Without SEQEND the record found is left current and is read as the next one. At the end of the
  // bytes nothing is said here, since InSection or the reader reports that.
  void Sequence(std::string_view AOwner, std::size_t APlace) {
    if (IsRecord("SEQEND")) SkipRecord();
    else if (FHave) Warning(APlace, "the " + std::string(AOwner) + "'s sequence ends without SEQEND");
  }

  TDxfGroupReader FGroups;
  ShxFont::TDiagnostics& FDiagnostics;
  TEntityFilter FKeep;
  TDxfTextDecoder FText;
  TDrawing FDrawing;
  // The group looked at now, meaningful only while FHave is true.
  TGroup FGroup;
  bool FHave = false;
  // The block whose entities are being read in BLOCKS.
  std::size_t FBlock = NoBlock;
  // Of the entity being read: its 66 group, whether an embedded object
  // started, and LWPOLYLINE's count (-1: none) with its place.
  bool FAttributesFollow = false;
  bool FEmbedded = false;
  // Stays -1 when no 90 group came or its count was refused.
  std::int64_t FCount = -1;
  std::size_t FCountPlace = 0;
};

}  // namespace

std::optional<TDrawing> ReadDxf(std::span<const std::uint8_t> ABytes, ShxFont::TDiagnostics& ADiagnostics,
                                TEntityFilter AKeep) {
  return TDxfParser(ABytes, ADiagnostics, AKeep).Read();
}

std::optional<TDrawing> ReadDxfFile(const std::string& AFileName, ShxFont::TDiagnostics& ADiagnostics,
                                    TEntityFilter AKeep) {
  Platform::TRegularFile File = Platform::OpenRegularFile(AFileName, MaxDxfFileSize, Platform::TFileHolding::Mapped);
  switch (File.Status) {
    // File holds the bytes until ReadDxf returns, which the parser needs because its groups' texts
    // are views into them.
    case Platform::TRegularFile::TStatus::Read: return ReadDxf(File.Bytes.Bytes(), ADiagnostics, AKeep);
    case Platform::TRegularFile::TStatus::Failed: ADiagnostics.Error(0, 0, std::strerror(File.Error)); break;
    case Platform::TRegularFile::TStatus::Folder: ADiagnostics.Error(0, 0, "a folder, not a drawing"); break;
    case Platform::TRegularFile::TStatus::NotRegular: ADiagnostics.Error(0, 0, "not a regular file"); break;
    case Platform::TRegularFile::TStatus::TooLarge:
      ADiagnostics.Error(0, 0, "too large (" + std::to_string(File.Size) + " bytes; at most " +
                                   std::to_string(MaxDxfFileSize) + ")");
      break;
  }
  // Reached for each status but Read, after its error is reported.
  return std::nullopt;
}

bool IsDxfFileName(std::string_view AFileName) {
  constexpr std::string_view Extension = ".dxf";
  // A name that is no more than the extension is refused. This also keeps the index in the last
  // line within the name.
  if (AFileName.size() <= Extension.size()) return false;
  const std::string_view Tail = AFileName.substr(AFileName.size() - Extension.size());
  // Setting bit 0x20 turns ASCII capitals into small letters, so "PLAN.DXF" matches; the dot
  // already has that bit and stays as it is.
  for (std::size_t I = 0; I < Extension.size(); ++I)
    if ((Tail[I] | 0x20) != Extension[I]) return false;
  // Refuses a bare extension behind a folder, such as "plans/.dxf", just as the size test refuses
  // ".dxf" alone.
  return AFileName[AFileName.size() - Extension.size() - 1] != '/';
}

}  // namespace Drawing
