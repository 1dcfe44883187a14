#include "drawing/DrawingFonts.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/AsciiText.h"

namespace Drawing {

namespace {

// The style a text entity names; null for an entity of another kind.
const std::string* StyleOf(const TEntity& AEntity) {
  if (const auto* Text = std::get_if<TText>(&AEntity.Data)) return &Text->Style.Value;
  if (const auto* MText = std::get_if<TMText>(&AEntity.Data)) return &MText->Style.Value;
  if (const auto* Attribute = std::get_if<TAttribute>(&AEntity.Data)) return &Attribute->Text.Style.Value;
  return nullptr;
}

// Gathers the texts of each style, the styles by the name in upper case
// (DXF compares names without ASCII case).
class TTextCounter {
public:
  TTextCounter(const TDrawing& ADrawing, TDrawingFonts& AReport) : FReport(AReport) {
    for (const TTextStyle& Style : ADrawing.Styles) {
      if (Style.IsShapeFile()) continue;
      TStyleFonts Row;
      Row.Name = Style.Name;
      Row.Font = Style.FontFile;
      Row.BigFont = Style.BigFontFile;
      FIndex.try_emplace(Key(Style.Name), FReport.Styles.size());
      FReport.Styles.push_back(std::move(Row));
    }
  }

  void Count(const TEntity& AEntity) {
    if (std::holds_alternative<TShape>(AEntity.Data)) ++FReport.Shapes;
    if (const auto* Insert = std::get_if<TInsert>(&AEntity.Data)) {
      for (const TAttributeEntity& Attribute : Insert->Attributes) RowOf(Attribute.Attribute.Text.Style.Value).Texts++;
      return;
    }
    if (const std::string* Style = StyleOf(AEntity)) RowOf(*Style).Texts++;
  }

private:
  static std::string Key(std::string_view AName) {
    std::string Name(AName);
    for (char& Ch : Name) Ch = static_cast<char>(Ch >= 'a' && Ch <= 'z' ? Ch - 'a' + 'A' : Ch);
    return Name;
  }

  TStyleFonts& RowOf(const std::string& AName) {
    // Each name as the texts write it is looked up as it is, without a
    // copy; only a name not met before is put in upper case.
    if (const auto Known = FByWriting.find(std::string_view(AName)); Known != FByWriting.end())
      return FReport.Styles[Known->second];
    const auto [Place, Added] = FIndex.try_emplace(Key(AName), FReport.Styles.size());
    if (Added) {
      TStyleFonts Row;
      Row.Name = AName;
      Row.Defined = false;
      FReport.Styles.push_back(std::move(Row));
    }
    FByWriting.emplace(AName, Place->second);
    return FReport.Styles[Place->second];
  }

  TDrawingFonts& FReport;
  std::unordered_map<std::string, std::size_t> FIndex;
  // The same by the name as written, found by a view.
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view AName) const { return std::hash<std::string_view>{}(AName); }
  };
  std::unordered_map<std::string, std::size_t, THash, std::equal_to<>> FByWriting;
};

}  // namespace

bool NeededForFonts(const TEntity& AEntity) {
  return StyleOf(AEntity) != nullptr || std::holds_alternative<TShape>(AEntity.Data) ||
         std::holds_alternative<TInsert>(AEntity.Data);
}

TDrawingFonts DrawingFonts(const TDrawing& ADrawing, TFontFinder& AFinder) {
  TDrawingFonts Report;
  TTextCounter Counter(ADrawing, Report);
  for (const TEntity& Entity : ADrawing.Entities) Counter.Count(Entity);
  for (const TBlock& Block : ADrawing.Blocks)
    for (const TEntity& Entity : Block.Entities) Counter.Count(Entity);

  for (TStyleFonts& Row : Report.Styles) {
    if (const TTextStyle* Style = Row.Defined ? ADrawing.FindStyle(Row.Name) : nullptr)
      Row.Lookup = AFinder.LookUpStyle(*Style);
    else
      Row.Lookup = AFinder.LookUp({});
    if (!Row.BigFont.empty()) Row.BigFontFound = AFinder.FindFile(Row.BigFont);
  }
  if (Report.Shapes > 0)
    for (const TTextStyle& Style : ADrawing.Styles)
      if (Style.IsShapeFile()) Report.ShapeFiles.push_back({Style.FontFile, AFinder.FindFile(Style.FontFile)});
  return Report;
}

}  // namespace Drawing
