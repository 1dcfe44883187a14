#include "drawing/DrawingFonts.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include "drawing/TextContent.h"
#include "platform/runtime/ParallelParts.h"
#include "shape_font/draw/TextLayout.h"
#include "shape_font/model/ShapeLookup.h"

namespace Drawing {

namespace {

using ShxFont::TTextCharacter;

// The style a text entity names; null for an entity of another kind.
const std::string* StyleOf(const TEntity& AEntity) {
  if (const auto* Text = std::get_if<TText>(&AEntity.Data)) return &Text->Style.Value;
  if (const auto* MText = std::get_if<TMText>(&AEntity.Data)) return &MText->Style.Value;
  if (const auto* Attribute = std::get_if<TAttribute>(&AEntity.Data)) return &Attribute->Text.Style.Value;
  return nullptr;
}

// One text of the drawing: its style as written and its value.
struct TTextSource {
  const std::string* Style;
  const std::string* Value;
  bool MText;
};

void AddSource(const TEntity& AEntity, std::vector<TTextSource>& ASources) {
  if (const auto* Insert = std::get_if<TInsert>(&AEntity.Data)) {
    for (const TAttributeEntity& Attribute : Insert->Attributes)
      ASources.push_back({&Attribute.Attribute.Text.Style.Value, &Attribute.Attribute.Text.Value, false});
  } else if (const auto* Text = std::get_if<TText>(&AEntity.Data)) {
    ASources.push_back({&Text->Style.Value, &Text->Value, false});
  } else if (const auto* MText = std::get_if<TMText>(&AEntity.Data)) {
    ASources.push_back({&MText->Style.Value, &MText->Value, true});
  } else if (const auto* Attribute = std::get_if<TAttribute>(&AEntity.Data)) {
    ASources.push_back({&Attribute->Text.Style.Value, &Attribute->Text.Value, false});
  }
}

// The distinct characters some texts use: the plain ones of the first
// plane as bits, the rest (signs, %%nnn numbers, characters past U+FFFF)
// by their kind and value.
class TCharacterSet {
public:
  void Add(const TTextCharacter& ACharacter) {
    if (ACharacter.CodePoint < U' ' && !ACharacter.ShapeNumber) return;  // a tab draws nothing
    if (!ACharacter.Sign && !ACharacter.ShapeNumber && ACharacter.CodePoint <= UINT16_MAX)
      FPlain[ACharacter.CodePoint / 64] |= std::uint64_t{1} << (ACharacter.CodePoint % 64);
    else
      FOthers.insert({ACharacter.CodePoint, ACharacter.ShapeNumber.value_or(0), ACharacter.ShapeNumber.has_value(),
                      ACharacter.Sign});
  }
  void Add(const TCharacterSet& AOther) {
    for (std::size_t Word = 0; Word < FPlain.size(); ++Word) FPlain[Word] |= AOther.FPlain[Word];
    FOthers.insert(AOther.FOthers.begin(), AOther.FOthers.end());
  }
  template <typename TVisit>
  void ForEach(TVisit&& AVisit) const {
    for (std::size_t Word = 0; Word < FPlain.size(); ++Word)
      for (std::uint64_t Bits = FPlain[Word]; Bits != 0; Bits &= Bits - 1)
        AVisit(Plain(static_cast<char32_t>(Word * 64 + static_cast<std::size_t>(std::countr_zero(Bits)))));
    for (const TOther& Other : FOthers) {
      TTextCharacter Character = Plain(Other.CodePoint);
      if (Other.Numbered) Character.ShapeNumber = Other.Number;
      Character.Sign = Other.Sign;
      AVisit(Character);
    }
  }

private:
  static TTextCharacter Plain(char32_t ACodePoint) {
    TTextCharacter Character;
    Character.CodePoint = ACodePoint;
    return Character;
  }

  struct TOther {
    char32_t CodePoint;
    std::uint16_t Number;
    bool Numbered;
    bool Sign;
    auto operator<=>(const TOther&) const = default;
  };
  std::vector<std::uint64_t> FPlain = std::vector<std::uint64_t>((UINT16_MAX + 1) / 64);
  std::set<TOther> FOthers;
};

// What the texts of one style (as written) use: how many they are, and
// their characters by the font they are drawn in ("" for the style's, else
// the font an MTEXT font change names).
struct TStyleUse {
  std::size_t Texts = 0;
  TCharacterSet StyleFont;
  std::map<std::string, TCharacterSet, std::less<>> ByFont;

  TCharacterSet& Of(const std::string& AFont) {
    if (AFont.empty()) return StyleFont;
    auto Found = ByFont.find(AFont);
    if (Found == ByFont.end()) Found = ByFont.emplace(AFont, TCharacterSet()).first;
    return Found->second;
  }
};

struct THash {
  using is_transparent = void;
  std::size_t operator()(std::string_view AName) const { return std::hash<std::string_view>{}(AName); }
};
using TUses = std::unordered_map<std::string_view, TStyleUse, THash, std::equal_to<>>;

// Reads the texts of ASources into AUses: the characters their codes give.
void ReadTexts(std::span<const TTextSource> ASources, TUses& AUses) {
  // Texts of one style come in runs: the last style's use is taken again
  // without a lookup.
  const std::string* LastStyle = nullptr;
  TStyleUse* Use = nullptr;
  for (const TTextSource& Source : ASources) {
    if (LastStyle == nullptr || *Source.Style != *LastStyle) {
      LastStyle = Source.Style;
      Use = &AUses[*Source.Style];
    }
    ++Use->Texts;
    if (!Source.MText) {
      // The %% codes read where the text layout reads them, without a copy.
      const std::string_view Value = *Source.Value;
      for (std::size_t Pos = 0; Pos < Value.size();) {
        const ShxFont::TTextItem Item = ShxFont::NextTextItem(Value, Pos);
        if (Item.Kind == ShxFont::TTextItem::TKind::Character) Use->StyleFont.Add(Item.Character);
      }
      continue;
    }
    for (const TTextRun& Run : MTextRuns(*Source.Value, {})) {
      TCharacterSet& Characters = Use->Of(Run.Format.Font);
      for (const TTextCharacter& Character : Run.Characters) Characters.Add(Character);
      for (const TTextCharacter& Character : Run.Lower) Characters.Add(Character);
    }
  }
}

// Texts per part past the first, where the report's reading of them is
// split over threads.
constexpr std::size_t TextsPerPart = 20'000;

std::string UpperName(std::string_view AName) {
  std::string Name(AName);
  for (char& Ch : Name) Ch = static_cast<char>(Ch >= 'a' && Ch <= 'z' ? Ch - 'a' + 'A' : Ch);
  return Name;
}

// Builds the report's rows: the drawing's styles, then those texts name
// that it lacks, each with its texts and their characters the font drawn
// lacks.
class TStyleRows {
public:
  TStyleRows(const TDrawing& ADrawing, TFontFinder& AFinder, TDrawingFonts& AReport)
      : FFinder(AFinder), FReport(AReport) {
    for (const TTextStyle& Style : ADrawing.Styles) {
      if (Style.IsShapeFile()) continue;
      TStyleFonts& Row = Add(Style.Name);
      Row.Font = Style.FontFile;
      Row.BigFont = Style.BigFontFile;
      Row.Lookup = AFinder.LookUpStyle(Style);
      if (!Row.BigFont.empty()) Row.BigFontFound = AFinder.FindFile(Row.BigFont);
    }
  }

  void Take(std::string_view AStyle, const TStyleUse& AUse) {
    const std::size_t Row = RowOf(AStyle);
    FReport.Styles[Row].Texts += AUse.Texts;
    Note(Row, FReport.Styles[Row].Lookup.Font, AUse.StyleFont);
    for (const auto& [Font, Characters] : AUse.ByFont) Note(Row, FFinder.FontNamed(Font).Font, Characters);
  }

  void Finish() {
    for (std::size_t Each = 0; Each < FReport.Styles.size(); ++Each)
      FReport.Styles[Each].MissingCharacters.assign(FMissing[Each].begin(), FMissing[Each].end());
  }

private:
  TStyleFonts& Add(std::string_view AName) {
    FIndex.try_emplace(UpperName(AName), FReport.Styles.size());
    FMissing.emplace_back();
    TStyleFonts& Row = FReport.Styles.emplace_back();
    Row.Name = AName;
    return Row;
  }

  std::size_t RowOf(std::string_view AName) {
    const auto Found = FIndex.find(UpperName(AName));
    if (Found != FIndex.end()) return Found->second;
    // A style the drawing lacks: its texts are drawn in the font any
    // missing name gets.
    TStyleFonts& Row = Add(AName);
    Row.Defined = false;
    Row.Lookup = FFinder.LookUp({});
    return FReport.Styles.size() - 1;
  }

  // The characters of ACharacters that AFont lacks into ARow's missing ones.
  void Note(std::size_t ARow, const std::shared_ptr<const ShxFont::TShxFont>& AFont, const TCharacterSet& ACharacters) {
    const std::unique_ptr<ShxFont::TShapeLookup>& Lookup = LookupOf(AFont);
    ACharacters.ForEach([&](const TTextCharacter& ACharacter) {
      if (Lookup == nullptr || ShxFont::ShapeOfCharacter(*Lookup, ACharacter) == nullptr)
        FMissing[ARow].insert(ACharacter.CodePoint);
    });
  }

  // The shapes of a font by number, made once for each font; null for none.
  const std::unique_ptr<ShxFont::TShapeLookup>& LookupOf(const std::shared_ptr<const ShxFont::TShxFont>& AFont) {
    auto& Lookup = FLookups[AFont.get()];
    if (Lookup == nullptr && AFont != nullptr) Lookup = std::make_unique<ShxFont::TShapeLookup>(*AFont);
    return Lookup;
  }

  TFontFinder& FFinder;
  TDrawingFonts& FReport;
  // The rows by the style's name in upper case: DXF compares names without
  // ASCII case.
  std::unordered_map<std::string, std::size_t> FIndex;
  std::vector<std::set<char32_t>> FMissing;
  std::map<const ShxFont::TShxFont*, std::unique_ptr<ShxFont::TShapeLookup>> FLookups;
};

}  // namespace

bool NeededForFonts(const TEntity& AEntity) {
  return StyleOf(AEntity) != nullptr || std::holds_alternative<TShape>(AEntity.Data) ||
         std::holds_alternative<TInsert>(AEntity.Data);
}

TDrawingFonts DrawingFonts(const TDrawing& ADrawing, TFontFinder& AFinder) {
  TDrawingFonts Report;
  std::vector<TTextSource> Sources;
  const auto Gather = [&](const std::vector<TEntity>& AEntities) {
    for (const TEntity& Entity : AEntities) {
      if (std::holds_alternative<TShape>(Entity.Data)) ++Report.Shapes;
      AddSource(Entity, Sources);
    }
  };
  Gather(ADrawing.Entities);
  for (const TBlock& Block : ADrawing.Blocks) Gather(Block.Entities);

  // The texts' codes are read in parts over threads; the parts' characters
  // are then asked of the fonts, each distinct character once.
  const std::size_t Parts = Platform::PartCount(Sources.size(), TextsPerPart);
  std::vector<TUses> Uses(Parts);
  Platform::RunParts(Parts, [&](std::size_t APart) {
    const std::size_t Start = Platform::PartStart(Sources.size(), Parts, APart);
    const std::size_t End = Platform::PartStart(Sources.size(), Parts, APart + 1);
    ReadTexts(std::span<const TTextSource>(Sources).subspan(Start, End - Start), Uses[APart]);
  });
  // By the name as written, so that the styles the drawing lacks come in
  // the order of their names whatever the parts were.
  std::vector<std::pair<std::string_view, const TStyleUse*>> ByName;
  for (const TUses& Part : Uses)
    for (const auto& [Style, Use] : Part) ByName.emplace_back(Style, &Use);
  std::ranges::stable_sort(ByName, {}, &std::pair<std::string_view, const TStyleUse*>::first);
  TStyleRows Rows(ADrawing, AFinder, Report);
  for (const auto& [Style, Use] : ByName) Rows.Take(Style, *Use);
  Rows.Finish();

  if (Report.Shapes > 0)
    for (const TTextStyle& Style : ADrawing.Styles)
      if (Style.IsShapeFile()) Report.ShapeFiles.push_back({Style.FontFile, AFinder.FindFile(Style.FontFile)});
  return Report;
}

}  // namespace Drawing
