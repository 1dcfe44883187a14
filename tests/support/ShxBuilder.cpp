/*
 * Assembles SHX files byte by byte from a list of records, in the order given and without checking
 * them. The builders share the block layout and the declared length, and differ in where these go:
 * shape files put the whole index before the blocks, a unifont puts each entry right before its
 * block. BuildCompiledShpFont patches and extends the result of BuildShpFont.
 */
#include "tests/support/ShxBuilder.h"

#include <algorithm>

namespace TestSupport {

namespace {

// Low byte first: 0x1234 is stored as 34 12.
void PutWord(TBytes& AOut, std::uint16_t AValue) {
  AOut.push_back(static_cast<std::uint8_t>(AValue & 0xFF));
  AOut.push_back(static_cast<std::uint8_t>(AValue >> 8));
}

// An explicit BytesCount changes only the number declared; the block itself is still written
// whole, so a test can make the two disagree.
std::uint16_t DeclaredCount(const TShxRecord& ARecord) {
  return ARecord.BytesCount.value_or(static_cast<std::uint16_t>(RecordBlock(ARecord).size()));
}

}  // namespace

TBytes RecordBlock(const TShxRecord& ARecord) {
  TBytes Block(ARecord.Name.begin(), ARecord.Name.end());
  Block.push_back(0);
  Block.insert(Block.end(), ARecord.Glyph.begin(), ARecord.Glyph.end());
  return Block;
}

TBytes BuildShpFont(const std::vector<TShxRecord>& ARecords, const std::string& ASignature) {
  TBytes Out(ASignature.begin(), ASignature.end());
  for (const char Ch : std::string("\r\n\x1a")) Out.push_back(static_cast<std::uint8_t>(Ch));
  // Both default signatures have 21 characters, 24 with the line end; the zeros fill up to the
  // count at 28.
  Out.resize(28, 0);
  PutWord(Out, static_cast<std::uint16_t>(ARecords.size()));
  for (const auto& Record : ARecords) {
    PutWord(Out, Record.Number);
    PutWord(Out, DeclaredCount(Record));
  }
  for (const auto& Record : ARecords) {
    const TBytes Block = RecordBlock(Record);
    Out.insert(Out.end(), Block.begin(), Block.end());
  }
  return Out;
}

TBytes BuildCompiledShpFont(const std::vector<TShxRecord>& ARecords, const std::string& ASignature) {
  TBytes Out = BuildShpFont(ARecords, ASignature);
  std::uint16_t Lowest = UINT16_MAX;
  std::uint16_t Highest = 0;
  for (const auto& Record : ARecords) {
    Lowest = std::min(Lowest, Record.Number);
    Highest = std::max(Highest, Record.Number);
  }
  TBytes Numbers;
  PutWord(Numbers, Lowest);
  PutWord(Numbers, Highest);
  // Overwrites the four zero bytes in place, so nothing after them moves. Without records they
  // hold 65535 and 0.
  std::copy(Numbers.begin(), Numbers.end(), Out.begin() + 24);
  for (const char Ch : std::string("EOF")) Out.push_back(static_cast<std::uint8_t>(Ch));
  return Out;
}

TBytes BuildUniFont(const std::vector<TShxRecord>& ARecords) {
  const std::string Signature = "AutoCAD-86 unifont 1.0\r\n\x1a";
  TBytes Out(Signature.begin(), Signature.end());
  PutWord(Out, static_cast<std::uint16_t>(ARecords.size()));
  for (const auto& Record : ARecords) {
    PutWord(Out, Record.Number);
    PutWord(Out, DeclaredCount(Record));
    const TBytes Block = RecordBlock(Record);
    Out.insert(Out.end(), Block.begin(), Block.end());
  }
  return Out;
}

}  // namespace TestSupport
