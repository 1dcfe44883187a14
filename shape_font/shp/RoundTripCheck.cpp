// Whether the SHP text of a font compiles back to the file it was read
// from. Each check below stands for one way the SHP writer, the SHP reader
// and the SHX writer together change or refuse what the font holds; the
// layout is checked by writing the font as compile would and comparing.

#include "shape_font/shp/RoundTripCheck.h"

#include <algorithm>
#include <bitset>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shx/ShxLayout.h"
#include "shape_font/shx/ShxWriter.h"

namespace ShxFont {

namespace {

// A clockwise bit, a start octant and a count are all an octant byte's
// SHP text holds.
constexpr std::uint8_t OctantBitsNotWritten = 0x08;

// A CR or an LF ends the header line the name is written on.
bool HoldsLineBreak(const std::string& AName) { return AName.find_first_of("\r\n") != std::string::npos; }

// "1 byte", "2 bytes".
std::string Bytes(std::size_t ACount) { return std::to_string(ACount) + (ACount == 1 ? " byte" : " bytes"); }

// Collects the problems of one font: the font's own, then each shape's.
class TChecker {
public:
  explicit TChecker(const TShxFont& AFont) : FFont(AFont) {}

  void CheckFont() {
    if (FFont.Count() == 0) Font("the font has no shapes, so its text is empty and compiles to nothing");
    if (FFont.FontKind() == fkShpFont && FFont.ShapesVersion() == sv10)
      Font("the file has the version 1.0 signature; compile writes version 1.1 unless asked for 1.0");
    if (FFont.IsFont() || FFont.IsUniFont()) {
      if (FFont.Info().InfoRecordUnnamed)
        Font("the information record has no name; the text names the font after the file, and compile "
             "writes that name into the record");
      if (HoldsLineBreak(FFont.FontName()))
        Font("the font's name holds a carriage return or line feed, which ends the header line in the text");
    }
    // The text always holds an information record, a plain shape file's too.
    if (static_cast<std::size_t>(FFont.Count()) >= ShxLayout::MaxRecords)
      Font(Platform::Format("the text of %d shapes holds an information record besides, one record more than "
                            "compile takes",
                            {FFont.Count()}));
  }

  void CheckShapes() {
    std::bitset<UINT16_MAX + 1> Seen;
    for (int Index = 0; Index < FFont.Count(); ++Index) {
      const TShxShape& Shape = FFont[Index];
      const std::uint16_t Number = Shape.Number();
      if (Index > 0 && Number < FFont[Index - 1].Number()) {
        FSorted = false;
        Add(Number, "it comes after shape " + ShapeNumberInMessage(FFont[Index - 1].Number()) +
                        "; compile writes the shapes in ascending order");
      }
      if (Number == 0)
        Add(Number, "number 0 is the information record's; compile refuses a shape of that number");
      else if (Seen.test(Number))
        Add(Number, "its number is used before; compile refuses a number used twice");
      Seen.set(Number);
      if (HoldsLineBreak(Shape.Name()))
        Add(Number, "its name holds a carriage return or line feed, which ends the header line in the text");
      CheckDefinition(Shape);
    }
  }

  // Where AFile differs from the file compile writes of the font. Only
  // with the shapes in the order compile puts them in: out of order, the
  // file differs anyway.
  void CheckLayout(std::span<const std::uint8_t> AFile) {
    if (FFont.Count() == 0 || !FSorted) return;
    std::vector<std::uint8_t> Compiled;
    try {
      Compiled = ShxBytes(FFont, FFont.ShapesVersion());
    } catch (const Platform::Exception& Error) {
      return Font(std::string("compile cannot write the font: ") + Error.what());
    }
    const auto [InFile, InCompiled] = std::mismatch(AFile.begin(), AFile.end(), Compiled.begin(), Compiled.end());
    if (InFile == AFile.end() && InCompiled == Compiled.end()) return;
    const auto Offset = static_cast<std::size_t>(InFile - AFile.begin());
    if (InCompiled == Compiled.end())
      Font("the file goes on for " + Bytes(AFile.size() - Offset) + " after the end of the font; compile writes none");
    else if (InFile == AFile.end())
      Font("the file ends " + Bytes(Compiled.size() - Offset) +
           " before the end of the font (a block runs past it); compile writes them all");
    else
      Font(Platform::Format("the file is laid out otherwise than compile lays it out from byte %d (0x%.4x) on, "
                            "in %s",
                            {Offset, Offset, PartAt(Compiled, Offset)}));
  }

  std::vector<TRoundTripProblem> Take() {
    std::vector<TRoundTripProblem> Result = std::move(FFontProblems);
    Result.insert(Result.end(), std::make_move_iterator(FShapeProblems.begin()),
                  std::make_move_iterator(FShapeProblems.end()));
    return Result;
  }

private:
  void Font(std::string AReason) { FFontProblems.push_back({std::nullopt, std::move(AReason)}); }
  void Add(std::uint16_t ANumber, std::string AReason) { FShapeProblems.push_back({ANumber, std::move(AReason)}); }

  // The part of ACompiled, the file compile writes of the font, that holds
  // byte AOffset: the header, the index, a record or what follows them.
  std::string PartAt(std::span<const std::uint8_t> ACompiled, std::size_t AOffset) const {
    using namespace ShxLayout;
    const bool HasInfo = FFont.IsUniFont() || FFont.IsFont();
    const std::size_t Records = static_cast<std::size_t>(FFont.Count()) + (HasInfo ? 1 : 0);
    const auto Record = [&](std::size_t AIndex) {
      if (HasInfo && AIndex == 0) return std::string("the information record");
      return "the record of shape " + ShapeNumberInMessage(FFont[static_cast<int>(AIndex - (HasInfo ? 1 : 0))].Number());
    };
    const auto Word = [&](std::size_t APos) -> std::size_t {
      return APos + 1 < ACompiled.size() ? static_cast<std::size_t>(ACompiled[APos] | ACompiled[APos + 1] << 8) : 0;
    };
    std::size_t End = 0;
    if (FFont.IsUniFont()) {
      // The count, then each record's number (but the first's), length and block.
      End = UniCountOffset + UniCountSize;
      if (AOffset < End) return "the header";
      for (std::size_t Index = 0; Index < Records; ++Index) {
        const std::size_t LengthAt = End + (Index > 0 ? 2 : 0);
        End = LengthAt + 2 + Word(LengthAt);
        if (AOffset < End) return Record(Index);
      }
    } else {
      // The header numbers, the index, then the blocks in index order.
      if (AOffset < ShpIndexOffset) return "the header";
      End = ShpIndexOffset + IndexEntrySize * Records;
      if (AOffset < End) return "the index entry of " + Record((AOffset - ShpIndexOffset) / IndexEntrySize);
      for (std::size_t Index = 0; Index < Records; ++Index) {
        End += Word(ShpIndexOffset + IndexEntrySize * Index + 2);
        if (AOffset < End) return Record(Index);
      }
    }
    return "what follows the last record";
  }

  // The definition's items as the SHP reader reads them back: the last must
  // be a whole end code, and octant bytes must not need bit 3.
  void CheckDefinition(const TShxShape& AShape) {
    const std::span<const std::uint8_t> Glyph = AShape.Glyph();
    TShapeCursor Cursor(Glyph, AShape.IsUniFont());
    TShapeItem Last;
    bool HasEndCode = false;
    std::size_t AfterEndCode = 0;
    std::optional<std::size_t> OctantAt;
    while (!Cursor.AtEnd()) {
      // Vectors and pen moves, most items of real fonts, are single bytes
      // with nothing to check.
      const std::uint8_t Code = Cursor.PeekCode();
      if (Code >= FirstVectorCode || Code == PenDownCode || Code == PenUpCode) {
        Last = Cursor.NextLike<FirstVectorCode>();
        continue;
      }
      const std::size_t Start = Cursor.Position();
      Last = Cursor.Next();
      if (Last.Code == EndOfShapeCode) {
        HasEndCode = true;
        AfterEndCode = Cursor.Position();
      }
      if (!OctantAt) OctantAt = OctantWithBitThree(Last, Start);
    }
    const std::uint16_t Number = AShape.Number();
    if (Glyph.empty()) {
      Add(Number, "the definition is empty; compile refuses a definition that does not end with 0");
    } else if (!Last.Complete) {
      Add(Number, Platform::Format("the definition ends inside code %d (%s); compile refuses an item cut off",
                                   {Last.Code, Last.Layout->Meaning}));
    } else if (!HasEndCode) {
      Add(Number, "the definition has no end code (0); compile refuses a definition that does not end with 0");
    } else if (AfterEndCode != Glyph.size()) {
      Add(Number, "the definition goes on for " + Bytes(Glyph.size() - AfterEndCode) +
                      " after its last end code (0); compile refuses a definition that does not end with 0");
    }
    if (OctantAt)
      Add(Number, Platform::Format("the octant byte at offset %d has bit 3 set, which its text does not hold",
                                   {*OctantAt}));
  }

  // The offset in the definition of the first octant operand of AItem,
  // which starts at AStart, that has bit 3 set; none when there is none.
  static std::optional<std::size_t> OctantWithBitThree(const TShapeItem& AItem, std::size_t AStart) {
    std::size_t Offset = 0;
    for (std::size_t Operand = 0; Operand < AItem.Layout->OperandCount; ++Operand) {
      const TOperandKind Kind = AItem.Layout->Operands[Operand];
      if (Offset >= AItem.Operands.size()) break;
      if (Kind == TOperandKind::Octant && (AItem.Operands[Offset] & OctantBitsNotWritten) != 0)
        return AStart + 1 + Offset;
      Offset += OperandSize(Kind);
    }
    return std::nullopt;
  }

  const TShxFont& FFont;
  std::vector<TRoundTripProblem> FFontProblems;
  std::vector<TRoundTripProblem> FShapeProblems;
  bool FSorted = true;
};

}  // namespace

std::vector<TRoundTripProblem> RoundTripProblems(const TShxFont& AFont) {
  TChecker Checker(AFont);
  Checker.CheckFont();
  Checker.CheckShapes();
  return Checker.Take();
}

std::vector<TRoundTripProblem> RoundTripProblems(const TShxFont& AFont, std::span<const std::uint8_t> AFile) {
  TChecker Checker(AFont);
  Checker.CheckFont();
  Checker.CheckShapes();
  Checker.CheckLayout(AFile);
  return Checker.Take();
}

}  // namespace ShxFont
