// Reading a compiled SHX file into a TShxFont. The shapes' definitions stay
// in the buffer the file was read into, which they share.

#include "shape_font/shx/ShxReader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/FileBytes.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/PathUtils.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shx/ShxLayout.h"
#include "shape_font/shx/ShxReadError.h"
#include "shape_font/shx/ShxSignature.h"

namespace ShxFont {

namespace {

using namespace ShxLayout;

// The bytes at the start of the index file of a GIS shapefile (the file
// code 9994, big-endian), which has the extension .shx too.
constexpr std::uint8_t GisIndexStart[] = {0x00, 0x00, 0x27, 0x0A};

// What a record is called in a message: by its place in the file (from 1)
// for its index entry or its header in a unifont, by its number for its
// data block.
std::string IndexEntryName(int ARecord) { return Platform::Format("the index entry of record %d", {ARecord + 1}); }
std::string RecordHeaderName(int ARecord) { return Platform::Format("the header of record %d", {ARecord + 1}); }
std::string BlockName(int ARecord, std::uint16_t ANumber) {
  return ARecord == 0 && ANumber == 0 ? std::string("the information record") : Platform::Format("shape %d", {ANumber});
}

// The bytes of the file with bounded little-endian reads.
class TShxBytes {
public:
  explicit TShxBytes(std::span<const std::uint8_t> ABytes) : FBytes(ABytes) {}

  // The text before the first zero byte of the first 32 bytes.
  std::string_view HeaderText() const {
    const auto Header = FBytes.first(std::min(HeaderReadSize, FBytes.size()));
    const auto Zero = std::find(Header.begin(), Header.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(Header.data()), static_cast<std::size_t>(Zero - Header.begin())};
  }

  std::size_t Size() const { return FBytes.size(); }
  bool StartsWith(std::span<const std::uint8_t> AStart) const {
    return FBytes.size() >= AStart.size() && std::equal(AStart.begin(), AStart.end(), FBytes.begin());
  }

  // The 16-bit word at AOffset; false when it does not fit in the file.
  bool Word(std::size_t AOffset, std::uint16_t& AValue) const {
    if (AOffset > FBytes.size() || FBytes.size() - AOffset < 2) return false;
    AValue = static_cast<std::uint16_t>(FBytes[AOffset] | (FBytes[AOffset + 1] << 8));
    return true;
  }

  // The part of [AOffset, AOffset + ALength) that lies inside the file.
  std::span<const std::uint8_t> Available(std::size_t AOffset, std::size_t ALength) const {
    if (AOffset >= FBytes.size()) return {};
    return FBytes.subspan(AOffset, std::min(ALength, FBytes.size() - AOffset));
  }

private:
  std::span<const std::uint8_t> FBytes;
};

// Fills the shape's name and definition from its data block, which starts at
// AOffset and is BytesCount long; bytes of the block beyond the end of the
// file count as zero. Returns false when the block has bytes but none of
// them is in the file (the file is truncated).
bool ReadShapeData(TShxShape& AShape, const TShxBytes& ABytes, std::size_t AOffset,
                   const std::shared_ptr<const Platform::TFileBytes>& AStore) {
  const std::size_t Length = AShape.BytesCount();
  if (Length == 0) return true;
  const auto Block = ABytes.Available(AOffset, Length);
  if (Block.empty()) return false;
  const void* Zero = std::memchr(Block.data(), 0, Block.size());
  const std::size_t NameLength =
      Zero != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(Zero) - Block.data()) : Block.size();
  if (NameLength != 0) AShape.SetName(Platform::AnsiToUtf8({reinterpret_cast<const char*>(Block.data()), NameLength}));
  // A name that fills the whole block leaves no definition.
  if (NameLength >= Length) return true;
  const std::size_t GlyphLength = Length - NameLength - 1;
  const auto Present = Block.subspan(std::min(NameLength + 1, Block.size()));
  if (Present.size() == GlyphLength) {
    AShape.ShareGlyph(AStore, Present);
  } else {
    AShape.AssignGlyph(Present);
    AShape.SetGlyphLength(static_cast<std::uint16_t>(GlyphLength));  // the missing bytes are zero
  }
  return true;
}

void Load(TShxFont& AFont, const std::shared_ptr<const Platform::TFileBytes>& AFile, const std::string& AFileName) {
  const TShxBytes Bytes(AFile->Bytes());

  TShxFont Loaded;
  TShxFontInfo Info = AFont.Info();  // values the file does not set stay as they were
  Info.FontKind = DetectFontKind(Bytes.HeaderText());
  Info.ShapesVersion = DetectShapesVersion(Bytes.HeaderText());
  if (Info.FontKind == fkUnknown) throw Bytes.StartsWith(GisIndexStart) ? TShxReadError::GisIndex() : TShxReadError::NoSignature();
  if (Info.FontKind == fkBigFont) throw TShxReadError::BigFont();

  const bool IsUniFont = Info.IsUniFont();
  const std::size_t CountOffset = IsUniFont ? UniCountOffset : ShpCountOffset;
  std::uint16_t RecordCount = 0;
  if (!Bytes.Word(CountOffset, RecordCount))
    throw TShxReadError::CutOff(0, "the record count", 2, CountOffset, Bytes.Size());
  Loaded.Reserve(RecordCount);
  const auto BlockCutOff = [&](int ARecord, const TShxShape& AShape, std::size_t AOffset) {
    return TShxReadError::CutOff(ARecord, BlockName(ARecord, AShape.Number()), AShape.BytesCount(), AOffset, Bytes.Size());
  };

  if (IsUniFont) {
    // Records follow one another: number, byte count, data block.
    std::size_t Offset = UniRecordsOffset;
    for (int Record = 0; Record < RecordCount; ++Record) {
      std::uint16_t Number = 0;
      std::uint16_t BytesCount = 0;
      if (!Bytes.Word(Offset, Number) || !Bytes.Word(Offset + 2, BytesCount))
        throw TShxReadError::CutOff(Record, RecordHeaderName(Record), IndexEntrySize, Offset, Bytes.Size());
      Offset += IndexEntrySize;
      auto Shape = AFont.NewShape(Number, BytesCount);
      if (!ReadShapeData(*Shape, Bytes, Offset, AFile)) throw BlockCutOff(Record, *Shape, Offset);
      Offset += BytesCount;
      Loaded.Add(std::move(Shape));
    }
  } else {
    // The whole index first, then the data blocks in index order.
    for (int Record = 0; Record < RecordCount; ++Record) {
      const std::size_t Entry = ShpIndexOffset + IndexEntrySize * static_cast<std::size_t>(Record);
      std::uint16_t Number = 0;
      std::uint16_t BytesCount = 0;
      if (!Bytes.Word(Entry, Number) || !Bytes.Word(Entry + 2, BytesCount))
        throw TShxReadError::CutOff(Record, IndexEntryName(Record), IndexEntrySize, Entry, Bytes.Size());
      Loaded.Add(AFont.NewShape(Number, BytesCount));
    }
    std::size_t Offset = ShpIndexOffset + IndexEntrySize * static_cast<std::size_t>(RecordCount);
    for (int Record = 0; Record < RecordCount; ++Record) {
      TShxShape& Shape = Loaded.GetShape(Record);
      if (!ReadShapeData(Shape, Bytes, Offset, AFile)) throw BlockCutOff(Record, Shape, Offset);
      Offset += Shape.BytesCount();
    }
  }

  if (Loaded.Count() == 0) throw TShxReadError::NoRecords();

  const TShxShape& First = Loaded.GetShape(0);
  if (First.Number() != 0) {
    // A plain shape file: every record is a shape, and the header values are the defaults.
    const TShxFontKind Kind = Info.FontKind;
    const TShapesVersion Version = Info.ShapesVersion;
    Info = TShxFontInfo{};
    Info.FontKind = Kind;
    Info.ShapesVersion = Version;
  } else {
    // The first record holds the font's name and header values.
    Info.IsFont = true;
    const auto Fields = FontInfoFields(IsUniFont);
    const auto MinLength = static_cast<int>(Fields.size());
    if (First.GetGlyphLength() < MinLength)
      throw TShxReadError::InfoTooShort(First.GetGlyphLength(), MinLength);
    for (std::size_t Index = 0; Index < Fields.size(); ++Index)
      Info.*Fields[Index].Value = First.GetGlyph(static_cast<int>(Index));
    Info.FontName = First.Name().empty() ? Platform::ChangeFileExt(AFileName, "") : First.Name();
    Info.InfoRecordUnnamed = First.Name().empty();
    Loaded.Delete(0);
  }
  Loaded.SetInfo(Info);
  Loaded.SetFontFileName(AFileName);
  AFont.TakeOver(Loaded);
}

}  // namespace

void ReadShxFile(TShxFont& AFont, const std::string& AFileName) {
  std::string Failure;
  auto File = std::make_shared<const Platform::TFileBytes>(Platform::ReadFileBytes(AFileName, MaxFileSize, Failure));
  if (!Failure.empty()) throw TShxReadError::CannotOpen(Failure);
  Load(AFont, File, AFileName);
}

void ReadShxBytes(TShxFont& AFont, std::span<const std::uint8_t> ABytes, const std::string& AFileName) {
  // The shapes share the bytes they were read from, so they get a copy of their own.
  auto Copy = std::make_unique_for_overwrite<std::uint8_t[]>(ABytes.size());
  if (!ABytes.empty()) std::memcpy(Copy.get(), ABytes.data(), ABytes.size());
  Load(AFont, std::make_shared<const Platform::TFileBytes>(std::move(Copy), ABytes.size()), AFileName);
}

void ReadShxBytes(TShxFont& AFont, std::shared_ptr<const Platform::TFileBytes> ABytes, const std::string& AFileName) {
  if (!ABytes) ABytes = std::make_shared<const Platform::TFileBytes>();
  Load(AFont, ABytes, AFileName);
}

}  // namespace ShxFont
