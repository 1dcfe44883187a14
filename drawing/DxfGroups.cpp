/*
 * Splits a DXF file, text or binary, into groups of a code and a value typed by that code. The
 * constructor tells the form from the first bytes, and Next hands each call to the reader of that
 * form; both take the types from KindTable. Damage that loses the place in the file sets FFailed
 * and ends the reading for good. A bad value in a group whose extent is known is reported and
 * passed over, until the limit of errors is reached. The reader looks into the caller's bytes,
 * which must outlive it.
 */
#include "drawing/DxfGroups.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "drawing/Drawing.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/outline/TextScanner.h"

namespace Drawing {

namespace {

// Also fixes the size of KindTable, so it must rise with the last range of CodeRanges.
constexpr int MaxKnownCode = 1071;

// Both ends belong to the range.
struct TCodeRange {
  int First;
  int Last;
  TGroupKind Kind;
};

// The type of every code range DXF gives one.
constexpr TCodeRange CodeRanges[] = {
    {0, 9, TGroupKind::String},         {10, 59, TGroupKind::Real},         {60, 79, TGroupKind::Int16},
    {90, 99, TGroupKind::Int32},        {100, 100, TGroupKind::String},     {102, 102, TGroupKind::String},
    {105, 105, TGroupKind::String},     {110, 149, TGroupKind::Real},       {160, 169, TGroupKind::Int64},
    {170, 179, TGroupKind::Int16},      {210, 239, TGroupKind::Real},       {270, 289, TGroupKind::Int16},
    {290, 299, TGroupKind::Boolean},    {300, 309, TGroupKind::String},     {310, 319, TGroupKind::Binary},
    {320, 369, TGroupKind::String},     {370, 389, TGroupKind::Int16},      {390, 399, TGroupKind::String},
    {400, 409, TGroupKind::Int16},      {410, 419, TGroupKind::String},     {420, 429, TGroupKind::Int32},
    {430, 439, TGroupKind::String},     {440, 449, TGroupKind::Int32},      {450, 459, TGroupKind::Int32},
    {460, 469, TGroupKind::Real},       {470, 481, TGroupKind::String},     {999, 999, TGroupKind::String},
    {1000, 1003, TGroupKind::String},   {1004, 1004, TGroupKind::Binary},   {1005, 1009, TGroupKind::String},
    {1010, 1059, TGroupKind::Real},     {1060, 1070, TGroupKind::Int16},    {1071, 1071, TGroupKind::Int32},
};

// Built at compile time, so the type of a code costs one array access. Codes in the gaps between
// ranges, such as 80 to 89, stay Unknown.
constexpr std::array<TGroupKind, MaxKnownCode + 1> KindTable = [] {
  std::array<TGroupKind, MaxKnownCode + 1> Table{};
  Table.fill(TGroupKind::Unknown);
  for (const TCodeRange& Range : CodeRanges)
    for (int Code = Range.First; Code <= Range.Last; ++Code) Table[static_cast<std::size_t>(Code)] = Range.Kind;
  return Table;
}();

// Takes off spaces and tabs and nothing else; a text of blanks alone becomes empty.
std::string_view Trimmed(std::string_view AText) {
  while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t')) AText.remove_prefix(1);
  while (!AText.empty() && (AText.back() == ' ' || AText.back() == '\t')) AText.remove_suffix(1);
  return AText;
}

// The range of whole numbers a kind holds.
bool FitsKind(std::int64_t AValue, TGroupKind AKind) {
  // Int64 needs no test, since from_chars has already refused what 64 bits cannot hold. Boolean
  // allows 0 to 255, the values one byte has in the binary form.
  switch (AKind) {
    case TGroupKind::Int16: return AValue >= INT16_MIN && AValue <= INT16_MAX;
    case TGroupKind::Int32: return AValue >= INT32_MIN && AValue <= INT32_MAX;
    case TGroupKind::Boolean: return AValue >= 0 && AValue <= 255;
    default: return true;
  }
}

// A group code: an optional sign and up to five digits, within 16 bits.
std::optional<int> GroupCodeOf(std::string_view AText) {
  std::size_t Pos = 0;
  const bool Negative = !AText.empty() && AText[0] == '-';
  if (Negative) ++Pos;
  // Five digits at most keep the sum below from overflowing: 99999 fits an int and is then refused
  // by the 16-bit test. An empty text and a lone minus are no codes either.
  if (Pos == AText.size() || AText.size() - Pos > 5) return std::nullopt;
  int Code = 0;
  for (; Pos < AText.size(); ++Pos) {
    if (AText[Pos] < '0' || AText[Pos] > '9') return std::nullopt;
    Code = Code * 10 + (AText[Pos] - '0');
  }
  if (Code > INT16_MAX) return std::nullopt;
  return Negative ? -Code : Code;
}

// Cuts long text to 40 bytes, so that a damaged file cannot fill the messages.
std::string Quoted(std::string_view AText) {
  constexpr std::size_t MaxShown = 40;
  const bool Long = AText.size() > MaxShown;
  return "\"" + Platform::PrintableText(AText.substr(0, MaxShown)) + (Long ? "...\"" : "\"");
}

// Copies the bytes because values in the file need not be aligned for T. The bytes 34 12
// (hexadecimal) read as 0x1234 on either kind of machine.
template <typename T>
T LittleEndian(const char* ABytes) {
  T Value;
  std::memcpy(&Value, ABytes, sizeof Value);
  if constexpr (std::endian::native == std::endian::big) {
    auto* Bytes = reinterpret_cast<unsigned char*>(&Value);
    for (std::size_t I = 0; I < sizeof Value / 2; ++I) std::swap(Bytes[I], Bytes[sizeof Value - 1 - I]);
  }
  return Value;
}

}  // namespace

// Codes outside the table, negative ones included, are Unknown. The text form then reads a string,
// while the binary form has to stop.
TGroupKind KindOfCode(int ACode) {
  if (ACode < 0 || ACode > MaxKnownCode) return TGroupKind::Unknown;
  return KindTable[static_cast<std::size_t>(ACode)];
}

TDxfGroupReader::TDxfGroupReader(std::span<const std::uint8_t> ABytes, ShxFont::TDiagnostics& ADiagnostics)
    : FText(reinterpret_cast<const char*>(ABytes.data()), ABytes.size()), FDiagnostics(ADiagnostics) {
  if (FText.starts_with(BinaryDxfSentinel)) {
    FBinary = true;
    FPos = BinaryDxfSentinel.size();
    // The first group is 0 SECTION: its code takes two bytes from R13
    // on, one in R12.
    const std::string_view After = FText.substr(FPos);
    // The lengths are given because the strings contain NULs, which would otherwise end them. The
    // byte after the first zero is a second zero or the S, so one file cannot match both tests.
    if (After.starts_with(std::string_view("\0\0SECTION\0", 10))) FShortCodes = false;
    else if (After.starts_with(std::string_view("\0SECTION\0", 9))) FShortCodes = true;
    else Fail(FPos, "a binary DXF file starts with the group 0 SECTION after its sentinel");
  } else if (FText.starts_with("\xEF\xBB\xBF")) {
    // Steps over the UTF-8 byte order mark, which would otherwise stick to the first group code
    // and make it unreadable.
    FPos = 3;
  }
}

// Returns false in every case, so that a caller can report and give up in one statement. APlace is
// a line in a text file and a byte offset in a binary one.
bool TDxfGroupReader::Fail(std::size_t APlace, std::string AMessage) {
  FFailed = true;
  PlaceError(FDiagnostics, FBinary, APlace, std::move(AMessage));
  return false;
}

// False means the end of the file as well as a failure, and after a failure every later call
// answers false too.
bool TDxfGroupReader::Next(TGroup& AGroup) {
  // Past the limit of errors the reading stops.
  if (FDiagnostics.TooManyErrors()) FFailed = true;
  if (FFailed) return false;
  return FBinary ? NextBinary(AGroup) : NextAscii(AGroup);
}

// Accepts lines ending in LF or CR LF and a last line without an end. From "0\r\nSECTION" the
// first call gives "0" and leaves FPos at 3. A newline at the very end of the file does not yield
// another, empty line.
bool TDxfGroupReader::NextLine(std::string_view& ALine) {
  if (FPos >= FText.size()) return false;
  // Lines of DXF are short: a plain loop finds their end sooner than a
  // call to memchr for each.
  const char* Start = FText.data() + FPos;
  const char* const Stop = FText.data() + FText.size();
  const char* End = Start;
  while (End != Stop && *End != '\n') ++End;
  const std::size_t Length = static_cast<std::size_t>(End - Start);
  ALine = {Start, Length};
  if (ALine.ends_with('\r')) ALine.remove_suffix(1);
  FPos += End == Stop ? Length : Length + 1;
  ++FLine;
  return true;
}

// A group is two lines, the code and then the value. A line that is no code ends the reading,
// since it is no longer known which lines are codes.
bool TDxfGroupReader::NextAscii(TGroup& AGroup) {
  while (!FDiagnostics.TooManyErrors()) {
    std::string_view CodeLine;
    if (!NextLine(CodeLine)) return false;
    // Taken once the code line is read, so messages about the value name the line of its code too.
    const std::size_t Place = FLine;
    const std::string_view CodeText = Trimmed(CodeLine);
    const std::optional<int> Code = GroupCodeOf(CodeText);
    if (!Code) return Fail(Place, Quoted(CodeText) + " is not a group code");
    std::string_view Value;
    if (!NextLine(Value))
      return Fail(Place, "the file ends after the group code " + std::to_string(*Code) + ", before its value");
    AGroup.Code = *Code;
    AGroup.Place = Place;
    // On a bad value both lines are already consumed, so the loop goes on with the next code in
    // step.
    if (ReadAsciiValue(AGroup, Value)) return true;
    // The error is recorded; the group is passed over.
  }
  FFailed = true;
  return false;
}

bool TDxfGroupReader::ReadAsciiValue(TGroup& AGroup, std::string_view AValue) {
  TGroupKind Kind = KindOfCode(AGroup.Code);
  // The line bounds the value whatever its type, so unknown codes can be kept as text. Binary data
  // is left as the characters the file has.
  if (Kind == TGroupKind::Unknown || Kind == TGroupKind::Binary) Kind = TGroupKind::String;
  AGroup.Kind = Kind;
  if (Kind == TGroupKind::String) {
    // Type names and section names may carry blanks around them; other
    // text keeps its own.
    AGroup.Text = AGroup.Code == 0 ? Trimmed(AValue) : AValue;
    return true;
  }
  std::string_view Number = Trimmed(AValue);
  AGroup.Text = Number;
  // from_chars takes no plus sign, so one is removed. In "+-5" it stays, and the number is refused
  // instead of being read as -5.
  if (Number.size() > 1 && Number[0] == '+' && Number[1] != '-') Number.remove_prefix(1);
  const char* First = Number.data();
  const char* Last = First + Number.size();
  if (Kind == TGroupKind::Real) {
    // Most numbers are plain decimals, read exactly at once; the rest (an
    // exponent, many digits) by the general reading.
    std::size_t Pos = 0;
    // The whole text must be used up: for "1.5e3" the plain reading may stop before the exponent,
    // and taking its result would give 1.5.
    if (const auto Plain = ShxFont::Detail::PlainDecimalAt(Number, Pos); Plain && Pos == Number.size()) {
      AGroup.Real = *Plain;
      return true;
    }
    const auto [End, Error] = std::from_chars(First, Last, AGroup.Real);
    // from_chars also reads "inf" and "nan", hence the test for finiteness. The test of End
    // refuses trailing text, as in "12abc".
    if (!Number.empty() && Error == std::errc() && End == Last && std::isfinite(AGroup.Real)) return true;
    PlaceError(FDiagnostics, false, AGroup.Place,
               Quoted(Trimmed(AValue)) + " is not a number (group code " + std::to_string(AGroup.Code) + ")");
    return false;
  }
  const auto [End, Error] = std::from_chars(First, Last, AGroup.Integer);
  // A number can be read and still not fit its code: 40000 under group code 70 is refused, being
  // beyond 16 bits.
  if (!Number.empty() && Error == std::errc() && End == Last && FitsKind(AGroup.Integer, Kind)) return true;
  PlaceError(FDiagnostics, false, AGroup.Place,
             Quoted(Trimmed(AValue)) + " is not a whole number " +
                         (Kind == TGroupKind::Int16   ? "of 16 bits"
                          : Kind == TGroupKind::Int32 ? "of 32 bits"
                          : Kind == TGroupKind::Int64 ? "of 64 bits"
                                                      : "from 0 to 255") +
                         " (group code " + std::to_string(AGroup.Code) + ")");
  return false;
}

// Reads the code in the width the constructor found, then as many bytes as its type takes. Nothing
// marks where a group begins, so a value of wrong size would throw off all that follow.
bool TDxfGroupReader::NextBinary(TGroup& AGroup) {
  if (FPos >= FText.size()) return false;
  const std::size_t Place = FPos;
  // Gives the next bytes and steps past them, or gives null and leaves FPos where it was when
  // fewer remain.
  const auto Take = [&](std::size_t ACount) -> const char* {
    if (FText.size() - FPos < ACount) return nullptr;
    const char* At = FText.data() + FPos;
    FPos += ACount;
    return At;
  };
  int Code = 0;
  if (FShortCodes) {
    // Cannot be null: at least one byte is left after the test at the start.
    const char* Byte = Take(1);
    Code = static_cast<unsigned char>(*Byte);
    // In the one-byte form, 255 announces a code too large for a byte in the two bytes after it:
    // FF E9 03 is 1001.
    if (Code == 255) {
      const char* Wide = Take(2);
      if (Wide == nullptr) return Fail(Place, "the file ends inside a group code");
      Code = LittleEndian<std::uint16_t>(Wide);
    }
  } else {
    const char* Wide = Take(2);
    if (Wide == nullptr) return Fail(Place, "the file ends inside a group code");
    Code = LittleEndian<std::uint16_t>(Wide);
  }
  AGroup.Code = Code;
  AGroup.Place = Place;
  AGroup.Kind = KindOfCode(Code);
  AGroup.Text = {};
  // Worded only for a message.
  const auto CodeName = [Code] { return "group code " + std::to_string(Code); };
  // For values of a set size: takes the bytes or reports the failure, so the cases below need just
  // return false on null.
  const auto Fixed = [&](std::size_t ASize) -> const char* {
    const char* At = Take(ASize);
    if (At == nullptr) Fail(Place, "the file ends inside the value of the " + CodeName());
    return At;
  };
  switch (AGroup.Kind) {
    case TGroupKind::String: {
      const char* Start = FText.data() + FPos;
      // The search is bounded by the file, so a string without its closing NUL is reported and not
      // read past the end.
      const auto* Nul = static_cast<const char*>(std::memchr(Start, '\0', FText.size() - FPos));
      if (Nul == nullptr) return Fail(Place, "the string of the " + CodeName() + " runs past the end of the file");
      AGroup.Text = {Start, static_cast<std::size_t>(Nul - Start)};
      FPos += AGroup.Text.size() + 1;
      return true;
    }
    case TGroupKind::Binary: {
      // The length is one byte, so a chunk holds at most 255 bytes, and it may be empty.
      const char* Length = Fixed(1);
      if (Length == nullptr) return false;
      const std::size_t Size = static_cast<unsigned char>(*Length);
      if (BytesLeft() < Size)
        return Fail(Place, "the " + CodeName() + " holds " + std::to_string(Size) + " bytes, more than the " +
                               std::to_string(BytesLeft()) + " left");
      AGroup.Text = {Take(Size), Size};
      return true;
    }
    case TGroupKind::Real: {
      const char* At = Fixed(8);
      if (At == nullptr) return false;
      AGroup.Real = std::bit_cast<double>(LittleEndian<std::uint64_t>(At));
      // The eight bytes are consumed by now, so a number that is not finite leaves the reader at
      // the next group, which is read in its place. PlaceError's false answer ends this instead of
      // another call.
      if (std::isfinite(AGroup.Real)) return true;
      // The error is recorded; the group is passed over.
      if (!PlaceError(FDiagnostics, true, Place, "the " + CodeName() + " holds a number that is not finite")) {
        FFailed = true;
        return false;
      }
      return NextBinary(AGroup);
    }
    case TGroupKind::Int16: {
      const char* At = Fixed(2);
      if (At == nullptr) return false;
      // Read as signed and then widened, so FF FF becomes -1.
      AGroup.Integer = LittleEndian<std::int16_t>(At);
      return true;
    }
    case TGroupKind::Int32: {
      const char* At = Fixed(4);
      if (At == nullptr) return false;
      AGroup.Integer = LittleEndian<std::int32_t>(At);
      return true;
    }
    case TGroupKind::Int64: {
      const char* At = Fixed(8);
      if (At == nullptr) return false;
      AGroup.Integer = LittleEndian<std::int64_t>(At);
      return true;
    }
    case TGroupKind::Boolean: {
      const char* At = Fixed(1);
      if (At == nullptr) return false;
      // Read as unsigned, so FF becomes 255 and not -1, in keeping with the range the text form
      // accepts.
      AGroup.Integer = static_cast<unsigned char>(*At);
      return true;
    }
    case TGroupKind::Unknown: break;
  }
  // Without a type the size of the value is unknown, so the next group cannot be found and the
  // reading ends.
  return Fail(Place, "the " + CodeName() + " has no type binary DXF knows");
}

}  // namespace Drawing
