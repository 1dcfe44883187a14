// Reading SHP source text into a TShxFont.
//
// The text is read in one pass, line by line, from the one buffer that holds
// it; nothing is read outside it. A UTF-8 byte-order mark before it is
// skipped, a DOS end-of-file byte ends it, lines end with LF, CR LF or CR,
// and a zero byte anywhere is an error. A header line "*number,bytes,name" opens a
// record, and the values after it, over any number of lines, are its
// definition. Each value becomes bytes as the code table says the byte at
// that place of an item is read (a code, an unsigned, signed or octant byte,
// a 16-bit word, an entry of a list of pairs or triples), so the reader
// knows at every value which item it is in and whether that item is whole.
//
// The definitions of all records go into one block of bytes, which the new
// shapes then share. Every error is collected (up to 50) with its line and
// column; the font takes the new shapes only when there is none. Warnings
// (a subshape the font lacks, subshapes that call themselves, a scale
// divided by 0, a signed value written as a raw byte) are collected beside
// them and keep nothing from compiling.

#include "shape_font/shp/ShpReader.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/FileBytes.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/model/ShapeLookup.h"
#include "shape_font/shp/OperandText.h"
#include "shape_font/shp/ShpLayout.h"
#include "shape_font/shp/ShpTokens.h"
#include "shape_font/shp/SubshapeCycles.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shx/ShxLayout.h"

namespace ShxFont {

namespace {

using namespace ShpLayout;

constexpr std::int64_t MaxShapeNumber = UINT16_MAX;
constexpr std::int64_t MaxByteCount = UINT16_MAX;
constexpr const char* ZeroByteMessage = "a zero byte in the text";
// Texts quoted in messages are cut to this many bytes.
constexpr std::size_t MaxQuotedLength = 40;
// Shapes named in a message about subshapes that call themselves.
constexpr std::size_t MaxNamedShapes = 16;

struct TPlace {
  int Line = 0;
  int Column = 0;
};

constexpr bool IsBlank(char ACh) { return ACh == ' ' || ACh == '\t' || ACh == '\r'; }

// What a character is to a definition line, looked up in one step. A CR
// is no blank here: it is the end of a line (after the line's last
// character, or alone within it), where every loop over a line's
// characters stops without counting.
enum TCharClass : std::uint8_t {
  ccText,        // part of a value (or a wrong one), and LF
  ccDecoration,  // blanks and parentheses, which only group values for the eye
  ccFieldEnd,    // the separator, the comment mark and CR
};
struct TCharClasses {
  TCharClass Class[256];
  constexpr TCharClasses() : Class{} {
    for (const char Ch : {' ', '\t', '(', ')'}) Class[static_cast<unsigned char>(Ch)] = ccDecoration;
    for (const char Ch : {ShpLayout::Separator, ShpLayout::CommentMark, ShpLayout::CarriageReturn})
      Class[static_cast<unsigned char>(Ch)] = ccFieldEnd;
  }
};
inline constexpr TCharClasses CharClasses;
inline TCharClass ClassOf(char ACh) { return CharClasses.Class[static_cast<unsigned char>(ACh)]; }
inline bool IsDecoration(char ACh) { return ClassOf(ACh) == ccDecoration; }

// A number as written: an optional sign, then decimal digits, or hex digits
// after a leading 0 ("014" is 20, "0E" is 14; "0" alone is 0).
struct TNumber {
  bool Negative = false;
  std::int64_t Magnitude = 0;  // saturated far above any range

  std::int64_t Value() const { return Negative ? -Magnitude : Magnitude; }
};

constexpr std::int64_t SaturatedMagnitude = std::int64_t{1} << 32;

// The value of a hex digit, or 16 for any other character.
struct TDigitValues {
  std::uint8_t Value[256];
  constexpr TDigitValues() : Value{} {
    for (int Ch = 0; Ch < 256; ++Ch) Value[Ch] = 16;
    for (int Digit = 0; Digit < 10; ++Digit) Value['0' + Digit] = static_cast<std::uint8_t>(Digit);
    for (int Digit = 0; Digit < 6; ++Digit) {
      Value['A' + Digit] = static_cast<std::uint8_t>(10 + Digit);
      Value['a' + Digit] = static_cast<std::uint8_t>(10 + Digit);
    }
  }
};
inline constexpr TDigitValues DigitValues;

// For two characters (the first, and the second times 256): the value of
// the one or two decimal digits they start with, below 10 for one digit;
// NoDigits when the first is no decimal digit, or a 0 before a hex digit
// (a hex number). Nearly every number in a font's text is read by one look
// at this table.
inline constexpr std::uint8_t NoDigits = 0xFF;
struct TDecimalPairs {
  std::uint8_t Value[256 * 256];
  constexpr TDecimalPairs() : Value{} {
    for (int Second = 0; Second < 256; ++Second) {
      const bool SecondIsDigit = Second >= '0' && Second <= '9';
      for (int First = 0; First < 256; ++First) {
        std::uint8_t& Entry = Value[First | Second << 8];
        Entry = NoDigits;
        if (First < '0' || First > '9') continue;
        if (First == '0') {
          if (DigitValues.Value[Second] >= 16) Entry = 0;
        } else {
          Entry = static_cast<std::uint8_t>(SecondIsDigit ? (First - '0') * 10 + (Second - '0') : First - '0');
        }
      }
    }
  }
};
inline constexpr TDecimalPairs DecimalPairs;

// Reads a sign and digits from P on, leaving P after them; false when there
// is no digit. What follows them is the caller's to judge. Bounded by AEnd,
// or, without ABounded, by the first character that is no digit, which a
// line of a definition has at its end, with one more character after it.
template <bool ABounded>
inline bool ScanNumber(const char*& P, const char* AEnd, TNumber& ANumber) {
  const auto More = [&] { return !ABounded || P < AEnd; };
  if (More() && (*P == '-' || *P == '+')) ANumber.Negative = *P++ == '-';
  const char* const Digits = P;
  std::uint64_t Magnitude = 0;
  if constexpr (!ABounded) {
    const std::uint8_t Pair = DecimalPairs.Value[static_cast<unsigned char>(P[0]) | static_cast<unsigned char>(P[1]) << 8];
    if (Pair != NoDigits) {
      P += 1 + (Pair >= 10);
      Magnitude = Pair;
      for (unsigned Digit; (Digit = static_cast<unsigned char>(*P) - unsigned{'0'}) < 10; ++P)
        Magnitude = Magnitude * 10 + Digit;
      ANumber.Magnitude = P - Digits > 10 ? SaturatedMagnitude : static_cast<std::int64_t>(Magnitude);
      return true;
    }
  }
  if (More() && *P == '0') {
    // A leading 0 makes the number hex; "0" alone is 0 either way.
    for (unsigned Digit; More() && (Digit = DigitValues.Value[static_cast<unsigned char>(*P)]) < 16; ++P)
      Magnitude = Magnitude * 16 + Digit;
  } else {
    for (unsigned Digit; More() && (Digit = static_cast<unsigned char>(*P) - unsigned{'0'}) < 10; ++P)
      Magnitude = Magnitude * 10 + Digit;
  }
  // Ten digits stay far within 64 bits; more are beyond any range.
  ANumber.Magnitude = P - Digits > 10 ? SaturatedMagnitude : static_cast<std::int64_t>(Magnitude);
  return P > Digits;
}

// A whole text as a number, or none.
std::optional<TNumber> ParseNumber(std::string_view AText) {
  TNumber Number;
  const char* P = AText.data();
  const char* const End = P + AText.size();
  if (!ScanNumber<true>(P, End, Number) || P != End) return std::nullopt;
  return Number;
}

// The bytes of a number as a value of that kind; their count, 0 when out of range.
inline std::size_t ToBytes(TOperandKind AKind, const TNumber& ANumber, std::uint8_t (&AOut)[2]) {
  return OperandText::ToBytes(AKind, ANumber.Negative, ANumber.Magnitude, AOut);
}

// A text of the source in a message, printable whatever bytes it holds.
std::string Quoted(std::string_view AText) {
  const bool Cut = AText.size() > MaxQuotedLength;
  std::string Result(1, '"');
  Result.append(Platform::PrintableText(AText.substr(0, MaxQuotedLength)));
  Result.append(Cut ? "...\"" : "\"");
  return Result;
}

// Where the fields of a header line "*number,bytes,name" end: each at the
// separator or comment mark after it, or at the line's end.
struct THeaderFields {
  std::size_t NumberEnd = 0;
  std::size_t CountEnd = 0;
};
constexpr std::string_view FieldEnds = ",;";
THeaderFields HeaderFields(std::string_view ALine, std::size_t AMark) {
  const std::size_t NumberEnd = std::min(ALine.find_first_of(FieldEnds, AMark + 1), ALine.size());
  const std::size_t CountEnd =
      NumberEnd == ALine.size() ? NumberEnd : std::min(ALine.find_first_of(FieldEnds, NumberEnd + 1), ALine.size());
  return {NumberEnd, CountEnd};
}

// Whether ALine is a header line whose name has begun: every byte after it
// is part of the name.
bool HasName(std::string_view ALine) {
  if (ALine.find(ShpLayout::CarriageReturn) != std::string_view::npos) return false;  // another line
  const std::size_t Mark = ALine.find_first_not_of(" \t");
  if (Mark == std::string_view::npos || ALine[Mark] != ShpLayout::HeaderMark) return false;
  const THeaderFields Fields = HeaderFields(ALine, Mark);
  return Fields.NumberEnd < ALine.size() && ALine[Fields.NumberEnd] == ShpLayout::Separator &&
         Fields.CountEnd < ALine.size() && ALine[Fields.CountEnd] == ShpLayout::Separator;
}

std::string_view TrimBlanks(std::string_view AText) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  return AText;
}

// One record of the source, its definition in the store.
struct TShpRecord {
  std::uint16_t Number = 0;
  std::string_view Name;  // as written, in the file's code page
  std::size_t Offset = 0;
  std::size_t Length = 0;
};

// What a source that compiled holds.
struct TShpSource {
  TShxFontInfo Info;          // FontName still as written
  std::string_view FontName;  // as written
  std::vector<TShpRecord> Shapes;
  std::shared_ptr<const Platform::TFileBytes> Store;
};

// How a value is read: as its kind of operand, and whether it is looked at
// once more (Watched, for the warnings): every operand of code 3 or 7, and
// a signed operand that may be written as a raw byte.
using TReadAs = std::uint8_t;
inline constexpr TReadAs Watched = 4;
constexpr TReadAs ReadAs(TOperandKind AKind) { return static_cast<TReadAs>(AKind); }
constexpr TOperandKind KindOf(TReadAs AAs) { return static_cast<TOperandKind>(AAs & (Watched - 1)); }

// The largest magnitudes read without a second look, by TReadAs: the
// ranges of the kinds, narrowed for the values watched, so that one compare
// tells a value that is read as it is from one out of range or watched.
struct TFastRanges {
  OperandText::TOperandRange Range[2 * Watched];
  constexpr TFastRanges() : Range{} {
    for (TReadAs As = 0; As < Watched; ++As) {
      Range[As] = OperandText::OperandRange(KindOf(As));
      // A signed value above 127 written without a sign is a raw byte; any
      // other operand watched is looked at whatever it is.
      Range[As | Watched] = KindOf(As) == TOperandKind::Signed
                                ? OperandText::TOperandRange{127, Range[As].Negative}
                                : OperandText::TOperandRange{-1, -1};
    }
  }
};
inline constexpr TFastRanges FastRanges;

// For each code that starts an item: whether its fixed operands are
// watched (codes 3, 7, 8 and 12), and how the values after them are read
// (a list entry of code 9 or 13 is a watched signed byte).
struct TItemReading {
  TReadAs OperandWatch[FirstVectorCode];
  TReadAs ListAs[FirstVectorCode];
  constexpr TItemReading() : OperandWatch{}, ListAs{} {
    for (std::uint8_t Code = 0; Code < FirstVectorCode; ++Code) {
      const TShapeCode& Layout = ShapeCode(Code, false);
      const bool SignedOperands = Layout.OperandCount != 0 && Layout.Operands[0] == TOperandKind::Signed;
      OperandWatch[Code] = Code == SubshapeCode || Code == DivideScaleCode || SignedOperands ? Watched : 0;
      ListAs[Code] = ReadAs(TOperandKind::Signed) | (Layout.List != TOperandList::None ? Watched : 0);
    }
  }
};
inline constexpr TItemReading ItemReading;

// Where the definition of a record stands between two values: the item
// being read, as the code table lays it out, and whether the last whole
// item ended the shape. Kept small: it is consulted for every value.
struct TDefinition {
  bool IsInfo = false;   // an information record: header values, then 0
  bool UniFont = false;  // code 7 takes a word
  bool EndsWithZero = false;  // the last whole item is code 0 (the last value 0 in an information record)
  bool HasValues = false;
  const TShapeCode* Layout = nullptr;  // of the item being read; none: the next value is a code
  const TOperandKind* NextOperand = nullptr;  // the item's fixed operands still to come
  const TOperandKind* OperandsEnd = nullptr;
  std::uint8_t Code = 0;
  TReadAs OperandWatch = 0;                           // of the item's fixed operands
  TReadAs ListAs = ReadAs(TOperandKind::Signed);  // a value after them: a code, or a list entry
  std::uint8_t ListFill = 0;  // bytes of the current list entry read
  std::uint8_t ListFirst = 0;
  TPlace ItemPlace;  // of the code of the item being read
  TPlace LastPlace;  // of the last value

  // How the next value is read: a code or a list entry like a signed byte.
  TReadAs NextAs() const {
    if (IsInfo) return ReadAs(TOperandKind::Unsigned);
    return NextOperand != OperandsEnd ? static_cast<TReadAs>(ReadAs(*NextOperand) | OperandWatch) : ListAs;
  }

  // Moves on by one value whose last byte is AByte; true when it starts an
  // item that takes operands.
  bool Took(std::uint8_t AByte) {
    if (IsInfo) {
      EndsWithZero = AByte == 0;
    } else if (NextOperand != OperandsEnd) {
      if (++NextOperand == OperandsEnd && Layout->List == TOperandList::None) EndItem();
    } else if (Layout == nullptr) {
      if (AByte >= FirstVectorCode) {
        EndsWithZero = false;  // a vector: an item of its own
        return false;
      }
      Layout = &ShapeCode(AByte, UniFont);
      Code = AByte;
      OperandWatch = ItemReading.OperandWatch[AByte];
      ListAs = ItemReading.ListAs[AByte];
      NextOperand = Layout->Operands.data();
      OperandsEnd = NextOperand + Layout->OperandCount;
      ListFill = 0;
      if (Layout->OperandCount != 0 || Layout->List != TOperandList::None) {
        EndsWithZero = false;
        return true;
      }
      EndItem();
    } else if (ListFill == 0) {
      ListFirst = AByte;
      ListFill = 1;
    } else if (ListFill == 1 && EndsList(ListFirst, AByte)) {
      EndItem();
    } else if (++ListFill == ListEntrySize(Layout->List)) {
      ListFill = 0;
    }
    return false;
  }

  void EndItem() {
    EndsWithZero = Code == EndOfShapeCode;
    ListAs = ReadAs(TOperandKind::Signed);
    Layout = nullptr;
    NextOperand = OperandsEnd = nullptr;
  }
};

class TShpParser {
public:
  TShpParser(std::string_view AText, TDiagnostics& ADiagnostics, const TShapeLookup* AOuter, TShpTokens* ATokens)
      : FText(AText),
        FDiagnostics(ADiagnostics),
        FOuter(AOuter),
        FTokens(ATokens),
        // Every value takes at least one byte of text of its own and gives
        // at most two bytes.
        FStore(std::make_unique_for_overwrite<std::uint8_t[]>(2 * AText.size() + 2)),
        FFirstLine(static_cast<std::size_t>(MaxShapeNumber) + 1, 0) {}

  // Reads the whole text. What it returns is complete only when the
  // diagnostics hold no error.
  TShpSource Parse() {
    // A byte-order mark is no part of the first line. The DOS end-of-file
    // byte ends the text, whatever follows it, but in a name, which may hold
    // any byte but a line break or 0 (as the writer writes it).
    if (FText.starts_with(ByteOrderMark)) FText.remove_prefix(ByteOrderMark.size());
    const std::string_view Whole = FText;
    std::size_t Eof = std::min(Whole.find(DosEndOfFile), Whole.size());
    FText = Whole.substr(0, Eof);
    // Zero bytes are looked for in comments only when there are any; in
    // values they are met as the values are read.
    FHasZeroBytes = std::memchr(FText.data(), '\0', FText.size()) != nullptr;

    std::size_t Pos = 0;
    std::size_t LastLength = 0;
    while (Pos < FText.size() && !FStopped) {
      ++FLine;
      // A line ends with LF or CR LF here, and where ParseLine meets a CR
      // alone in it.
      const char* const Begin = FText.data() + Pos;
      const std::size_t Rest = FText.size() - Pos;
      const void* Found = std::memchr(Begin, LineFeed, Rest);
      std::size_t Length = Found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(Found) - Begin) : Rest;
      std::size_t Next = Pos + Length + 1;
      if (Found == nullptr && Eof < Whole.size() && HasName(FText.substr(Pos))) {
        // The end-of-file byte in a name: the text goes on to the first one
        // past the line's end (a CR or an LF), in one step, however many
        // the name holds.
        constexpr char LineEnds[] = {CarriageReturn, LineFeed, 0};
        const std::size_t LineEnd = std::min(Whole.find_first_of(LineEnds, Eof), Whole.size());
        const std::size_t Extended = std::min(Whole.find(DosEndOfFile, LineEnd), Whole.size());
        if (!FHasZeroBytes) FHasZeroBytes = std::memchr(Whole.data() + Eof, '\0', Extended - Eof) != nullptr;
        Eof = Extended;
        FText = Whole.substr(0, Eof);
        --FLine;
        continue;
      }
      if (Length != 0 && Begin[Length - 1] == CarriageReturn) --Length;
      const std::size_t Used = ParseLine(FText.substr(Pos, Length));
      if (Used < Length) Next = Pos + Used + 1;  // ended by a CR alone
      LastLength = Used;
      Pos = Next;
    }
    if (FStopped) return {};
    const bool EndsWithLineBreak = FText.empty() || FText.back() == LineFeed || FText.back() == CarriageReturn;
    const TPlace End = EndsWithLineBreak ? TPlace{FLine + 1, 1} : TPlace{FLine, static_cast<int>(LastLength) + 1};
    EndRecord("the end of the file");
    if (FShapeHeaders == 0) Error(End, "the file defines no shapes");
    CheckSubshapes();
    return Source();
  }

private:
  // The record whose definition is being read.
  struct TRecord {
    bool Open = false;
    bool IsInfo = false;
    bool Keep = false;  // its number is good and new
    std::uint16_t Number = 0;
    int HeaderLine = 0;
    TPlace CountPlace;
    std::int64_t DeclaredCount = -1;  // none given
    std::string_view Name;
    std::size_t Start = 0;
    TDefinition Definition;
    int Items = 0;  // codes read so far, counted only for the tokens
  };

  // Records an error; the parse stops when there are too many.
  void Error(TPlace APlace, std::string AMessage) {
    if (!FDiagnostics.Error(APlace.Line, APlace.Column, std::move(AMessage))) FStopped = true;
  }
  void Warning(TPlace APlace, std::string AMessage) {
    FDiagnostics.Warning(APlace.Line, APlace.Column, std::move(AMessage));
  }
  // Reports each zero byte of ALine from AFrom on: no text holds one, and
  // one may stand for a file that is not text at all.
  void ZeroBytes(std::string_view ALine, std::size_t AFrom) {
    for (std::size_t Zero = ALine.find('\0', AFrom); Zero != std::string_view::npos && !FStopped;
         Zero = ALine.find('\0', Zero + 1))
      Error(At(Zero), ZeroByteMessage);
  }
  TPlace At(std::size_t AIndex) const { return {FLine, static_cast<int>(AIndex) + 1}; }

  // Keeps a token of the line being read, from byte AFrom to ATo of it.
  void Token(TShpTokenKind AKind, std::size_t AFrom, std::size_t ATo, int AItem = -1) {
    if (ATo > AFrom) FTokens->push_back({FLine, static_cast<int>(AFrom) + 1, static_cast<std::uint32_t>(ATo - AFrom), AKind, AItem});
  }
  // The tokens of a header line: the header up to its name's end, or up to
  // a comment that ends it before a name.
  void HeaderTokens(std::string_view ALine, std::size_t AMark) {
    const auto [NumberEnd, CountEnd] = HeaderFields(ALine, AMark);
    std::size_t End = ALine.size();
    if (NumberEnd < ALine.size() && ALine[NumberEnd] == CommentMark)
      End = NumberEnd;
    else if (NumberEnd < ALine.size() && CountEnd < ALine.size() && ALine[CountEnd] == CommentMark)
      End = CountEnd;
    std::size_t HeaderEnd = End;
    while (HeaderEnd > AMark && IsBlank(ALine[HeaderEnd - 1])) --HeaderEnd;
    Token(TShpTokenKind::Header, AMark, HeaderEnd);
    Token(TShpTokenKind::Comment, End, ALine.size());
  }

  // Reads a line that ends with LF (its CR LF taken off, or the text's
  // end); returns where it ends: at a CR alone in it, which ends a line
  // too, or at its size. A definition line's values stop at any CR, so the
  // parser finds one where it stops, without a look at each byte before.
  std::size_t ParseLine(std::string_view ALine) {
    std::size_t Start = 0;
    while (Start < ALine.size() && (ALine[Start] == ' ' || ALine[Start] == '\t')) ++Start;
    if (Start == ALine.size() || ALine[Start] == CarriageReturn) return Start;
    const char First = ALine[Start];
    if (First == HeaderMark || First == CommentMark || !FSeenHeader) {
      // Read whole, up to a CR.
      ALine = ALine.substr(0, std::min(ALine.find(CarriageReturn, Start), ALine.size()));
      if (First == HeaderMark) {
        if (FTokens != nullptr) HeaderTokens(ALine, Start);
        ParseHeader(ALine, Start);
      } else if (First == CommentMark) {
        if (FTokens != nullptr) Token(TShpTokenKind::Comment, Start, ALine.size());
        if (FHasZeroBytes) ZeroBytes(ALine, Start);
      } else {
        if (!FReportedTextBeforeHeader) Error(At(Start), "definition text before any header");
        FReportedTextBeforeHeader = true;
      }
      return ALine.size();
    }
    // The tokens are kept by a reading of its own, so that a reading
    // without them does no more than before.
    const auto Parse = [&](std::string_view AText) {
      return FTokens != nullptr ? ParseDefinitionLine<true>(AText, Start) : ParseDefinitionLine<false>(AText, Start);
    };
    if (FText.data() + FText.size() - (ALine.data() + ALine.size()) < 2) {
      // At the text's end the line is read from a copy with a line break
      // and one more character after it.
      const std::string Copy = std::string(ALine) + '\n';
      return Parse({Copy.data(), ALine.size()});
    }
    return Parse(ALine);
  }

  // "*number,bytes,name": the name is every byte after the second comma.
  void ParseHeader(std::string_view ALine, std::size_t AMark) {
    EndRecord("the next header");
    const bool First = !FSeenHeader;
    FSeenHeader = true;
    FRecord = TRecord{};
    FRecord.Open = true;
    FRecord.HeaderLine = FLine;
    FRecord.Start = FStoreSize;

    const auto [NumberEnd, CountEnd] = HeaderFields(ALine, AMark);
    ParseShapeNumber(ALine, AMark + 1, NumberEnd, First);
    if (FStopped) return;
    if (First) FUniFont = FRecord.IsInfo && FInfoIsUniFont;
    FRecord.Definition.IsInfo = FRecord.IsInfo;
    FRecord.Definition.UniFont = FUniFont;

    if (NumberEnd == ALine.size() || ALine[NumberEnd] != Separator) {
      Error(At(NumberEnd), "the header has no byte count");
      return;
    }
    ParseByteCount(ALine, NumberEnd + 1, CountEnd);
    if (CountEnd < ALine.size() && ALine[CountEnd] == Separator) {
      FRecord.Name = ALine.substr(CountEnd + 1);
      const std::size_t Zero = FRecord.Name.find('\0');
      if (Zero != std::string_view::npos) Error(At(CountEnd + 1 + Zero), "the name holds a zero byte");
    } else if (FHasZeroBytes && CountEnd < ALine.size()) {
      ZeroBytes(ALine, CountEnd);  // in a comment after the byte count
    }
  }

  void ParseShapeNumber(std::string_view ALine, std::size_t ABegin, std::size_t AEnd, bool AFirst) {
    std::size_t Begin = ABegin;
    while (Begin < AEnd && IsBlank(ALine[Begin])) ++Begin;
    const std::string_view Text = TrimBlanks(ALine.substr(Begin, AEnd - Begin));
    const TPlace Place = At(Begin);
    if (Text.empty()) {
      ++FShapeHeaders;
      return Error(Place, "the header has no shape number");
    }
    if (const std::size_t Zero = Text.find('\0'); Zero != std::string_view::npos) {
      ++FShapeHeaders;
      return Error(At(Begin + Zero), ZeroByteMessage);
    }
    if (Text == BigFontNumber) {
      Error(Place, "big fonts are not supported");
      FStopped = true;
      return;
    }
    if (Text == UniFontNumber) {
      if (!AFirst) return Error(Place, "the unifont header must be the first header");
      FRecord.IsInfo = true;
      FInfoIsUniFont = true;
      return;
    }
    const std::optional<TNumber> Number = ParseNumber(Text);
    if (Number && Number->Value() == 0 && AFirst) {
      FRecord.IsInfo = true;
      return;
    }
    ++FShapeHeaders;
    if (!Number) return Error(Place, Quoted(Text) + " is not a number");
    if (Number->Value() < 1 || Number->Value() > MaxShapeNumber)
      return Error(Place, "shape number " + Quoted(Text) + " is out of range (1..65535)");
    const auto Shape = static_cast<std::uint16_t>(Number->Value());
    int& FirstLine = FFirstLine[Shape];
    if (FirstLine != 0)
      return Error(Place, Platform::Format("shape %d is defined twice (first at line %d)", {Shape, FirstLine}));
    FirstLine = FLine;
    if (FShapes.size() + (FInfoSeen ? 1 : 0) == ShxLayout::MaxRecords)
      return Error(Place, Platform::Format("a font holds at most %d records", {ShxLayout::MaxRecords}));
    FRecord.Number = Shape;
    FRecord.Keep = true;
  }

  void ParseByteCount(std::string_view ALine, std::size_t ABegin, std::size_t AEnd) {
    std::size_t Begin = ABegin;
    while (Begin < AEnd && IsBlank(ALine[Begin])) ++Begin;
    const std::string_view Text = TrimBlanks(ALine.substr(Begin, AEnd - Begin));
    FRecord.CountPlace = At(Begin);
    if (Text.empty()) return Error(FRecord.CountPlace, "the header has no byte count");
    if (const std::size_t Zero = Text.find('\0'); Zero != std::string_view::npos)
      return Error(At(Begin + Zero), ZeroByteMessage);
    const std::optional<TNumber> Number = ParseNumber(Text);
    if (!Number) return Error(FRecord.CountPlace, Quoted(Text) + " is not a number");
    if (Number->Value() < 0 || Number->Value() > MaxByteCount)
      return Error(FRecord.CountPlace, "byte count " + Quoted(Text) + " is out of range (0..65535)");
    FRecord.DeclaredCount = Number->Value();
    if (FRecord.IsInfo) {
      const auto Expected = static_cast<std::int64_t>(FontInfoFields(FInfoIsUniFont).size() + 1);
      if (FRecord.DeclaredCount != Expected)
        Error(FRecord.CountPlace,
              Platform::Format("the information record of a %s has %d bytes, not %d",
                               {FInfoIsUniFont ? "unifont" : "shape font", Expected, FRecord.DeclaredCount}));
    }
  }

  // Values separated by commas; a line break separates them too, so a comma
  // at either end of a line may be left out or written. The character at
  // the line's end is a CR or LF, and one more follows it, so loops over the
  // line stop there without counting. The definition's state and the end
  // of the store are kept in locals while the line is read: stores of bytes
  // through a pointer would otherwise make the compiler reload the parser's
  // fields after each one.
  template <bool AKeepTokens>
  std::size_t ParseDefinitionLine(std::string_view ALine, std::size_t AStart) {
    TDefinition Definition = FRecord.Definition;
    std::uint8_t* Out = FStore.get() + FStoreSize;
    const char* const LineBegin = ALine.data();
    const char* const LineEnd = LineBegin + ALine.size();
    const int Line = FLine;
    const auto Place = [&](const char* AAt) { return TPlace{Line, static_cast<int>(AAt - LineBegin) + 1}; };
    const char* LastValue = nullptr;
    const char* P = LineBegin + AStart;
    bool AfterComma = false;
    for (;;) {
      while (IsDecoration(*P)) ++P;
      const char* const First = P;
      TNumber Number;
      const bool Digits = ScanNumber<false>(P, LineEnd, Number);
      const char* const NumberEnd = P;
      while (IsDecoration(*P)) ++P;
      const TReadAs As = Definition.NextAs();
      const TOperandKind Kind = KindOf(As);
      std::uint8_t Bytes[2] = {0, 0};
      [[maybe_unused]] const char* TokenEnd = NumberEnd;
      if (Digits && (P == LineEnd || ClassOf(*P) == ccFieldEnd)) {
        const OperandText::TOperandRange& Fast = FastRanges.Range[As];
        if (Number.Magnitude <= (Number.Negative ? Fast.Negative : Fast.Positive)) {
          OperandText::PutBytes(Kind, Number.Negative, Number.Magnitude, Bytes);
        } else if (ToBytes(Kind, Number, Bytes) == 0) {
          if (!OutOfRange(Place(First), {First, NumberEnd}, Kind)) break;
        } else {
          // An operand worth a second look (given by value: nothing of the
          // line's state may live outside registers).
          Operand(Definition.Code, Kind, Number, Bytes[0], Bytes[1], Place(First), {First, NumberEnd});
        }
      } else {
        // Not a number: the whole field, without its decoration, is quoted.
        while (P < LineEnd && ClassOf(*P) != ccFieldEnd) ++P;
        const char* Last = P;
        while (Last > First && IsDecoration(Last[-1])) --Last;
        const bool BeforeComma = P < LineEnd && *P == Separator;
        TokenEnd = Last;
        if (Last > First) {
          const void* Zero = std::memchr(First, '\0', static_cast<std::size_t>(Last - First));
          if (Zero != nullptr ? !ZeroByte(Place(static_cast<const char*>(Zero))) : !NotANumber(Place(First), {First, Last}))
            break;
        } else if (AfterComma && BeforeComma) {
          if (!Missing(Place(First))) break;
        } else {
          // Nothing between the line's start or end and a comma.
          if (!BeforeComma) break;
          ++P;
          AfterComma = true;
          continue;
        }
      }
      // A wrong value stands in as zero bytes, so that the items after it
      // are still read in their places.
      const std::size_t Count = OperandSize(Kind);
      Out[0] = Bytes[0];
      if (Count == 2) Out[1] = Bytes[1];
      Out += Count;
      LastValue = First;
      if constexpr (AKeepTokens) {
        const auto From = static_cast<std::size_t>(First - LineBegin);
        const auto To = static_cast<std::size_t>(TokenEnd - LineBegin);
        if (Definition.IsInfo)
          Token(TShpTokenKind::Value, From, To);
        else if (Definition.Layout == nullptr)
          Token(TShpTokenKind::Code, From, To, FRecord.Items++);
        else
          Token(TShpTokenKind::Operand, From, To, FRecord.Items - 1);
      }
      if (Definition.Took(Bytes[Count - 1])) Definition.ItemPlace = Place(First);
      if (P == LineEnd || *P != Separator) break;
      ++P;
      AfterComma = true;
    }
    // Where the line ends: at a CR alone, or after a comment, which runs to
    // a CR or the line's end (and in which zero bytes are reported; those in
    // values are reported as the values are read).
    std::size_t Used = ALine.size();
    if (P < LineEnd && *P == CarriageReturn) {
      Used = static_cast<std::size_t>(P - LineBegin);
    } else if (P < LineEnd && *P == CommentMark) {
      const std::size_t Comment = static_cast<std::size_t>(P - LineBegin);
      Used = std::min(ALine.find(CarriageReturn, Comment), ALine.size());
      if constexpr (AKeepTokens) Token(TShpTokenKind::Comment, Comment, Used);
      if (FHasZeroBytes) ZeroBytes(ALine.substr(0, Used), Comment);
    }
    if (LastValue != nullptr) {
      Definition.HasValues = true;
      Definition.LastPlace = Place(LastValue);
    }
    FRecord.Definition = Definition;
    FStoreSize = static_cast<std::size_t>(Out - FStore.get());
    return Used;
  }

  // The errors of a value; each returns false when the parse is to stop.
  bool OutOfRange(TPlace APlace, std::string_view AText, TOperandKind AKind) {
    const OperandText::TOperandRange& Max = OperandText::OperandRange(AKind);
    Error(APlace, Platform::Format("%s is out of range (%d..%d)", {Quoted(AText), -Max.Negative, Max.Positive}));
    return !FStopped;
  }
  bool NotANumber(TPlace APlace, std::string_view AText) {
    Error(APlace, Quoted(AText) + " is not a number");
    return !FStopped;
  }
  bool Missing(TPlace APlace) {
    Error(APlace, "a value is missing");
    return !FStopped;
  }
  bool ZeroByte(TPlace APlace) {
    Error(APlace, ZeroByteMessage);
    return !FStopped;
  }

  // An operand that is read but may not be what was meant: the subshape of
  // code 7 (checked once all shapes are known), the divisor of code 3, a
  // signed value written as its raw byte.
  [[gnu::noinline]] void Operand(std::uint8_t ACode, TOperandKind AKind, TNumber ANumber, std::uint8_t AFirst,
                                 std::uint8_t ASecond, TPlace APlace, std::string_view AText) {
    if (ACode == SubshapeCode) {
      const auto Shape = static_cast<std::uint16_t>(AKind == TOperandKind::Word ? AFirst << 8 | ASecond : AFirst);
      if (FRecord.Keep) {
        FCalls.push_back({FRecord.Number, Shape});
        FCallPlaces.push_back(APlace);
      }
    } else if (ACode == DivideScaleCode && AFirst == 0) {
      Warning(APlace, "code 3 divides the scale by 0");
    }
    if (OperandText::IsRawNegative(AKind, ANumber.Negative, ANumber.Magnitude))
      Warning(APlace, Platform::Format("%s is read as the signed byte %d", {Quoted(AText), static_cast<int>(AFirst) - 256}));
  }

  // The subshapes once every shape is known: each that the font lacks, and
  // each group of shapes that call themselves through them.
  void CheckSubshapes() {
    std::vector<TSubshapeCall> Calls;
    std::vector<TPlace> Places;
    for (std::size_t Index = 0; Index < FCalls.size(); ++Index) {
      const TSubshapeCall& Call = FCalls[Index];
      if (FFirstLine[Call.To] == 0 && !HasOuterShape(Call.To)) {
        Warning(FCallPlaces[Index], Platform::Format("code 7 names shape %d, which the font lacks", {Call.To}));
      } else {
        Calls.push_back(Call);
        Places.push_back(FCallPlaces[Index]);
      }
    }
    // The text's calls come first, so a group that holds one of its shapes
    // has its first call, and its place, in the text.
    const std::size_t TextCalls = Calls.size();
    AddOuterCalls(Calls);
    for (const TSubshapeCycle& Cycle : SubshapeCycles(Calls)) {
      if (Cycle.FirstCall >= TextCalls) continue;  // among the outer font's shapes alone
      std::string Message;
      if (Cycle.OneCycle && Cycle.Shapes.size() == 2) {
        Message = Platform::Format("shape %d calls itself as a subshape", {Cycle.Shapes[0]});
      } else if (Cycle.OneCycle) {
        // A long cycle is named by its first shapes and its length.
        Message = "shapes call themselves through subshapes:";
        const std::size_t Named = std::min(Cycle.Shapes.size(), MaxNamedShapes);
        for (std::size_t Index = 0; Index < Named; ++Index)
          Message += Platform::Format(Index == 0 ? " %d" : " -> %d", {Cycle.Shapes[Index]});
        if (Named < Cycle.Shapes.size())
          Message += Platform::Format(" -> ... (%d shapes)", {Cycle.Shapes.size() - 1});
      } else {
        Message = "shapes";
        const std::size_t Named = std::min(Cycle.Shapes.size(), MaxNamedShapes);
        for (std::size_t Index = 0; Index < Named; ++Index) {
          const bool Last = Index + 1 == Cycle.Shapes.size();
          Message += Platform::Format(Index == 0 ? " %d" : Last ? " and %d" : ", %d", {Cycle.Shapes[Index]});
        }
        if (Named < Cycle.Shapes.size()) Message += Platform::Format(" and %d more", {Cycle.Shapes.size() - Named});
        Message += " call one another as subshapes";
      }
      Warning(Places[Cycle.FirstCall], std::move(Message));
    }
  }

  // A shape of the outer font that the text does not define anew.
  bool HasOuterShape(std::uint16_t ANumber) const {
    return FOuter != nullptr && FFirstLine[ANumber] == 0 && FOuter->FirstIndexOf(ANumber) >= 0;
  }

  // The calls of the outer font's shapes that the text's calls reach, each
  // shape walked once: cycles through them and back into the text are found
  // too. Bounded by the outer font's definitions.
  void AddOuterCalls(std::vector<TSubshapeCall>& ACalls) const {
    if (FOuter == nullptr) return;
    std::vector<bool> Walked(static_cast<std::size_t>(MaxShapeNumber) + 1, false);
    std::vector<std::uint16_t> ToWalk;
    for (const TSubshapeCall& Call : ACalls)
      if (HasOuterShape(Call.To) && !Walked[Call.To]) {
        Walked[Call.To] = true;
        ToWalk.push_back(Call.To);
      }
    while (!ToWalk.empty()) {
      const std::uint16_t Number = ToWalk.back();
      ToWalk.pop_back();
      const TShxShape* Shape = FOuter->FirstShapeOf(Number);
      TShapeCursor Cursor(Shape->Glyph(), FUniFont);
      while (!Cursor.AtEnd()) {
        const TShapeItem Item = Cursor.Next();
        if (Item.Code != SubshapeCode || !Item.Complete || Item.Operands.empty()) continue;
        const auto To = static_cast<std::uint16_t>(Item.Operands.size() == 2 ? Item.Operands[0] << 8 | Item.Operands[1]
                                                                               : Item.Operands[0]);
        ACalls.push_back({Number, To});
        if (HasOuterShape(To) && !Walked[To]) {
          Walked[To] = true;
          ToWalk.push_back(To);
        }
      }
    }
  }

  // Closes the open record, ended by AWhat (the next header or the end of
  // the file), and checks it as a whole.
  void EndRecord(std::string_view AWhat) {
    if (!FRecord.Open) return;
    FRecord.Open = false;
    const TDefinition& Definition = FRecord.Definition;
    const std::size_t Length = FStoreSize - FRecord.Start;
    const TPlace HeaderPlace{FRecord.HeaderLine, 1};
    if (Definition.Layout != nullptr) {
      Error(Definition.ItemPlace, Platform::Format("code %d (%s) is cut off by %s",
                                                   {Definition.Code, Definition.Layout->Meaning, AWhat}));
    } else if (!Definition.EndsWithZero) {
      Error(Definition.HasValues ? Definition.LastPlace : HeaderPlace, "the definition does not end with 0");
    }
    if (FRecord.DeclaredCount >= 0 && static_cast<std::size_t>(FRecord.DeclaredCount) != Length)
      Error(FRecord.CountPlace,
            Platform::Format("the header says %d %s, the definition has %d",
                             {FRecord.DeclaredCount, FRecord.DeclaredCount == 1 ? "byte" : "bytes", Length}));
    const std::size_t RecordSize = FRecord.Name.size() + 1 + Length;
    if (RecordSize > ShxLayout::MaxBlockSize)
      Error(HeaderPlace, Platform::Format("the record is %d bytes long, more than %d", {RecordSize, ShxLayout::MaxBlockSize}));
    if (FRecord.IsInfo) {
      FInfoSeen = true;
      FInfo = {0, FRecord.Name, FRecord.Start, Length};
    } else if (FRecord.Keep) {
      FShapes.push_back({FRecord.Number, FRecord.Name, FRecord.Start, Length});
    }
  }

  TShpSource Source() {
    TShpSource Result;
    Result.Info.FontKind = FUniFont ? fkUniFont : fkShpFont;
    if (FInfoSeen) {
      const auto Fields = FontInfoFields(FUniFont);
      for (std::size_t Index = 0; Index < Fields.size() && Index < FInfo.Length; ++Index)
        Result.Info.*Fields[Index].Value = FStore[FInfo.Offset + Index];
      Result.FontName = FInfo.Name;
      // The header a plain shape file is written with stands for no
      // information record at all.
      const TShxFontInfo Plain;
      Result.Info.IsFont = FUniFont || !FInfo.Name.empty() || Result.Info.Above != Plain.Above ||
                           Result.Info.Below != Plain.Below || Result.Info.Modes != Plain.Modes;
    }
    Result.Shapes = std::move(FShapes);
    Result.Store = std::make_shared<const Platform::TFileBytes>(std::move(FStore), FStoreSize);
    return Result;
  }

  std::string_view FText;
  TDiagnostics& FDiagnostics;
  const TShapeLookup* FOuter;  // shapes outside the text its subshapes may name, or none
  TShpTokens* FTokens;         // where the tokens go, or none
  std::unique_ptr<std::uint8_t[]> FStore;
  std::size_t FStoreSize = 0;
  std::vector<int> FFirstLine;  // by shape number: the line of its header, 0 for none yet
  std::vector<TSubshapeCall> FCalls;  // each code 7 of a shape kept, in the text's order
  std::vector<TPlace> FCallPlaces;    // of each one's operand
  bool FHasZeroBytes = false;

  int FLine = 0;
  bool FStopped = false;
  bool FSeenHeader = false;
  bool FReportedTextBeforeHeader = false;
  bool FInfoIsUniFont = false;  // the first header is "*UNIFONT"
  bool FUniFont = false;        // code 7 takes a word
  bool FInfoSeen = false;
  int FShapeHeaders = 0;
  TRecord FRecord;
  TShpRecord FInfo;
  std::vector<TShpRecord> FShapes;
};

}  // namespace

TDiagnostics ReadShpText(TShxFont& AFont, std::string_view AText, const std::string& AFileName) {
  return ReadShpText(AFont, AText, AFileName, nullptr);
}

TDiagnostics ReadShpText(TShxFont& AFont, std::string_view AText, const std::string& AFileName,
                            const TShapeLookup* AOuter, TShpTokens* ATokens) {
  TDiagnostics Diagnostics(AFileName);
  TShpSource Source = TShpParser(AText, Diagnostics, AOuter, ATokens).Parse();
  if (!Diagnostics.Ok()) return Diagnostics;

  TShxFont Loaded;
  TShxFontInfo Info = Source.Info;
  if (!Source.FontName.empty()) Info.FontName = Platform::AnsiToUtf8(Source.FontName);
  Loaded.SetInfo(Info);
  Loaded.Reserve(static_cast<int>(Source.Shapes.size()));
  const std::span<const std::uint8_t> Store = Source.Store->Bytes();
  for (const TShpRecord& Record : Source.Shapes) {
    auto Shape = AFont.NewShape(Record.Number, static_cast<std::uint16_t>(Record.Name.size() + 1 + Record.Length));
    if (!Record.Name.empty()) Shape->SetName(Platform::AnsiToUtf8(Record.Name));
    Shape->ShareGlyph(Source.Store, Store.subspan(Record.Offset, Record.Length));
    Loaded.Add(std::move(Shape));
  }
  Loaded.SetFontFileName(AFileName);
  AFont.TakeOver(Loaded);
  return Diagnostics;
}

TDiagnostics ReadShpFile(TShxFont& AFont, const std::string& AFileName) {
  const Platform::TFileBytes File = Platform::LoadFileBytes(AFileName);
  const std::span<const std::uint8_t> Bytes = File.Bytes();
  return ReadShpText(AFont, {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()}, AFileName);
}

}  // namespace ShxFont
