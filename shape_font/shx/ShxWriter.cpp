// Writing a font as a compiled SHX file, in the layouts the SHX reader
// reads: a shape file or shape font with its index before the blocks and
// "EOF" after them, a unifont with each record's number and length before
// its block. The information record comes first, then the shapes in
// ascending number order (shapes of equal number keep their order): compiled
// fonts are met sorted in practice, and the search by number assumes it.

#include "shape_font/shx/ShxWriter.h"

#include <algorithm>
#include <array>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TextFileWriter.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shx/ShxLayout.h"

namespace ShxFont {

namespace {

using namespace ShxLayout;

// One record as it is written: its number, its name in the file's code page
// and its definition.
struct TRecordOut {
  std::uint16_t Number = 0;
  std::string Name;
  std::span<const std::uint8_t> Glyph;

  std::size_t BlockSize() const { return Name.size() + 1 + Glyph.size(); }
};

TRecordOut MakeRecord(std::uint16_t ANumber, const std::string& AName, std::span<const std::uint8_t> AGlyph) {
  TRecordOut Record{ANumber, Platform::Utf8ToAnsi(AName), AGlyph};
  if (Record.Name.find('\0') != std::string::npos)
    throw Platform::Exception(Platform::Format("Shape %d has a zero byte in its name", {ANumber}));
  if (Record.BlockSize() > MaxBlockSize)
    throw Platform::Exception(
        Platform::Format("Shape %d does not fit an SHX record (%d bytes)", {ANumber, Record.BlockSize()}));
  return Record;
}

// Little-endian numbers and raw bytes, appended to room reserved at once.
class TShxOut {
public:
  explicit TShxOut(std::size_t ASize) { FBytes.reserve(ASize); }

  void Word(std::size_t AValue) {
    FBytes.push_back(static_cast<std::uint8_t>(AValue));
    FBytes.push_back(static_cast<std::uint8_t>(AValue >> 8));
  }
  void Long(std::size_t AValue) {
    Word(AValue & 0xFFFF);
    Word(AValue >> 16);
  }
  void Text(std::string_view AText) { FBytes.insert(FBytes.end(), AText.begin(), AText.end()); }
  // A block: the name, a zero byte, the definition.
  void Block(const TRecordOut& ARecord) {
    Text(ARecord.Name);
    FBytes.push_back(0);
    FBytes.insert(FBytes.end(), ARecord.Glyph.begin(), ARecord.Glyph.end());
  }

  std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
  std::vector<std::uint8_t> FBytes;
};

std::vector<std::uint8_t> ShapeFileBytes(const std::vector<TRecordOut>& ARecords, std::size_t ABlocksSize,
                                         TShapesVersion AVersion) {
  TShxOut Out(ShpIndexOffset + IndexEntrySize * ARecords.size() + ABlocksSize + ShpFileEnd.size());
  Out.Text(SignatureOf(fkShpFont, AVersion));
  Out.Text(SignatureEnd);
  const auto [Lowest, Highest] = std::minmax_element(
      ARecords.begin(), ARecords.end(), [](const TRecordOut& A, const TRecordOut& B) { return A.Number < B.Number; });
  Out.Word(Lowest->Number);
  Out.Word(Highest->Number);
  Out.Word(ARecords.size());
  for (const TRecordOut& Record : ARecords) {
    Out.Word(Record.Number);
    Out.Word(Record.BlockSize());
  }
  for (const TRecordOut& Record : ARecords) Out.Block(Record);
  Out.Text(ShpFileEnd);
  return Out.Take();
}

// The information record is the first record; its number, 0, is the high
// half of the 32-bit count.
std::vector<std::uint8_t> UniFontBytes(const std::vector<TRecordOut>& ARecords, std::size_t ABlocksSize) {
  TShxOut Out(UniCountOffset + UniCountSize + IndexEntrySize * ARecords.size() + ABlocksSize);
  Out.Text(SignatureOf(fkUniFont, sv11));
  Out.Text(SignatureEnd);
  Out.Long(ARecords.size());
  bool First = true;
  for (const TRecordOut& Record : ARecords) {
    if (!First) Out.Word(Record.Number);
    First = false;
    Out.Word(Record.BlockSize());
    Out.Block(Record);
  }
  return Out.Take();
}

}  // namespace

std::vector<std::uint8_t> ShxBytes(const TShxFont& AFont, TShapesVersion AVersion) {
  if (AFont.Count() == 0) return {};
  const bool UniFont = AFont.IsUniFont();
  const TShxFontInfo& Info = AFont.Info();

  // A unifont's layout always holds the information record.
  std::vector<TRecordOut> Records;
  Records.reserve(static_cast<std::size_t>(AFont.Count()) + 1);
  std::array<std::uint8_t, AllFontInfoFields.size() + 1> InfoGlyph{};
  if (UniFont || Info.IsFont) {
    const auto Fields = FontInfoFields(UniFont);
    for (std::size_t Index = 0; Index < Fields.size(); ++Index) InfoGlyph[Index] = Info.*Fields[Index].Value;
    // A record read without a name is written without one: FontName then
    // only stands for it, as the file's name.
    const std::string NoName;
    Records.push_back(MakeRecord(0, Info.InfoRecordUnnamed ? NoName : Info.FontName,
                                 std::span(InfoGlyph).first(Fields.size() + 1)));
  }

  // The records are made in the font's order, one visit to each shape, and
  // sorted only when the font is not in number order already.
  const auto First = Records.end() - Records.begin();
  for (int Index = 0; Index < AFont.Count(); ++Index) {
    const TShxShape& Shape = AFont.GetShape(Index);
    Records.push_back(MakeRecord(Shape.Number(), Shape.Name(), Shape.Glyph()));
  }
  const auto ByNumber = [](const TRecordOut& A, const TRecordOut& B) { return A.Number < B.Number; };
  if (!std::is_sorted(Records.begin() + First, Records.end(), ByNumber))
    std::stable_sort(Records.begin() + First, Records.end(), ByNumber);

  if (Records.size() > MaxRecords)
    throw Platform::Exception(Platform::Format("Too many records for an SHX file (%d)", {Records.size()}));
  std::size_t BlocksSize = 0;
  for (const TRecordOut& Record : Records) BlocksSize += Record.BlockSize();
  return UniFont ? UniFontBytes(Records, BlocksSize) : ShapeFileBytes(Records, BlocksSize, AVersion);
}

void WriteShxFile(const TShxFont& AFont, const std::string& AFileName, TShapesVersion AVersion) {
  if (AFont.Count() == 0) return;
  const std::vector<std::uint8_t> Bytes = ShxBytes(AFont, AVersion);
  Platform::SaveBytesToFile(AFileName, {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()});
}

}  // namespace ShxFont
