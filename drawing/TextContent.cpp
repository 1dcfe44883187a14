#include "drawing/TextContent.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "drawing/DxfText.h"

namespace Drawing {

namespace {

using ShxFont::TTextCharacter;
using ShxFont::TTextItem;

constexpr char32_t NoBreakSpace = 0x00A0;

TTextCharacter CharacterOf(char32_t ACodePoint) { return {ACodePoint, std::nullopt, false}; }

// Gathers the runs: a character joins the last run where it has the same
// formatting, else starts one.
class TRunList {
public:
  void Add(const TTextCharacter& ACharacter, const TTextFormat& AFormat) {
    if (FRuns.empty() || FRuns.back().Kind != TTextRun::TKind::Text || !(FRuns.back().Format == AFormat)) {
      TTextRun& Run = FRuns.emplace_back();
      Run.Format = AFormat;
    }
    FRuns.back().Characters.push_back(ACharacter);
  }
  void Add(TTextRun ARun) { FRuns.push_back(std::move(ARun)); }
  std::vector<TTextRun> Take() { return std::move(FRuns); }

private:
  std::vector<TTextRun> FRuns;
};

// Applies a %% code or adds the character it reads.
void AddItem(const TTextItem& AItem, TTextFormat& AFormat, TRunList& ARuns) {
  switch (AItem.Kind) {
    case TTextItem::TKind::Underline: AFormat.Underline = !AFormat.Underline; break;
    case TTextItem::TKind::Overline: AFormat.Overline = !AFormat.Overline; break;
    case TTextItem::TKind::Character: ARuns.Add(AItem.Character, AFormat); break;
  }
}

// A code's number, and whether "x" followed it (a factor of the value in
// force); none where it does not read or is not finite.
struct TCodeNumber {
  double Value = 0;
  bool Relative = false;
};
std::optional<TCodeNumber> ReadCodeNumber(std::string_view AValue) {
  TCodeNumber Number;
  const char* End = AValue.data() + AValue.size();
  const auto [Stop, Error] = std::from_chars(AValue.data(), End, Number.Value);
  if (Error != std::errc() || !std::isfinite(Number.Value)) return std::nullopt;
  Number.Relative = Stop != End && (*Stop == 'x' || *Stop == 'X');
  return Number;
}

// A positive factor a code gives, set or multiplied into AValue.
void SetFactor(std::string_view ACodeValue, double& AValue) {
  const std::optional<TCodeNumber> Number = ReadCodeNumber(ACodeValue);
  if (!Number || !(Number->Value > 0)) return;
  const double Value = Number->Relative ? AValue * Number->Value : Number->Value;
  if (std::isfinite(Value) && Value > 0) AValue = Value;
}

class TMTextReader {
public:
  TMTextReader(std::string_view AText, const TTextFormat& ABase) : FText(AText), FFormat(ABase) {}

  std::vector<TTextRun> Read() {
    while (FPos < FText.size()) {
      const char Char = FText[FPos];
      if (Char == '{') {
        FSaved.push_back(FFormat);
        ++FPos;
      } else if (Char == '}') {
        ++FPos;
        // A closing brace with none open is passed over.
        if (!FSaved.empty()) {
          FFormat = FSaved.back();
          FSaved.pop_back();
        }
      } else if (Char == '\\' && FPos + 1 < FText.size()) {
        Code();
      } else {
        AddItem(ShxFont::NextTextItem(FText, FPos), FFormat, FRuns);
      }
    }
    return FRuns.Take();
  }

private:
  void Code() {
    const char Letter = FText[FPos + 1];
    FPos += 2;
    switch (Letter) {
      case 'P':
      case 'N':
      case 'X': {
        TTextRun Break;
        Break.Kind = TTextRun::TKind::LineBreak;
        Break.Format = FFormat;
        FRuns.Add(std::move(Break));
        break;
      }
      case '~': FRuns.Add(CharacterOf(NoBreakSpace), FFormat); break;
      case '\\':
      case '{':
      case '}': FRuns.Add(CharacterOf(static_cast<char32_t>(Letter)), FFormat); break;
      case 'f':
      case 'F': {
        // "\fArial|b1|i0;": the family or file before the first "|".
        const std::string_view Value = CodeValue();
        FFormat.Font = std::string(Value.substr(0, Value.find('|')));
        break;
      }
      case 'H': SetFactor(CodeValue(), FFormat.Height); break;
      case 'W': SetFactor(CodeValue(), FFormat.WidthFactor); break;
      case 'T': SetFactor(CodeValue(), FFormat.Tracking); break;
      case 'Q':
        if (const std::optional<TCodeNumber> Angle = ReadCodeNumber(CodeValue())) FFormat.ObliqueAngle = Angle->Value;
        break;
      case 'A':
      case 'C':
      case 'c':
      case 'p': CodeValue(); break;
      case 'L': FFormat.Underline = true; break;
      case 'l': FFormat.Underline = false; break;
      case 'O': FFormat.Overline = true; break;
      case 'o': FFormat.Overline = false; break;
      case 'K':
      case 'k': break;
      case 'S': Stack(); break;
      default:
        // No code: the backslash stands for itself, the character after it
        // is read as text.
        FPos -= 1;
        FRuns.Add(CharacterOf(U'\\'), FFormat);
        break;
    }
  }

  // The value of a code, up to its ";" (taken) or the end of the text.
  std::string_view CodeValue() {
    const std::size_t End = std::min(FText.find(';', FPos), FText.size());
    const std::string_view Value = FText.substr(FPos, End - FPos);
    FPos = std::min(End + 1, FText.size());
    return Value;
  }

  // "\Sa^b;": the parts before and after the first divider not escaped, up
  // to the ";" not escaped; a backslash in it makes the next character
  // plain ("\;", "\/").
  void Stack() {
    std::string Parts[2];
    int Part = 0;
    TTextRun Run;
    Run.Kind = TTextRun::TKind::Stack;
    Run.Format = FFormat;
    while (FPos < FText.size() && FText[FPos] != ';') {
      char Char = FText[FPos++];
      if (Char == '\\' && FPos < FText.size()) {
        Char = FText[FPos++];
      } else if (Part == 0 && (Char == '^' || Char == '/' || Char == '#')) {
        Run.Divider = Char;
        Part = 1;
        continue;
      }
      Parts[Part] += Char;
    }
    if (FPos < FText.size()) ++FPos;
    for (int Index = 0; Index < 2; ++Index) {
      std::vector<TTextCharacter>& Target = Index == 0 ? Run.Characters : Run.Lower;
      for (std::size_t Pos = 0; Pos < Parts[Index].size();) {
        const TTextItem Item = ShxFont::NextTextItem(Parts[Index], Pos);
        if (Item.Kind == TTextItem::TKind::Character) Target.push_back(Item.Character);
      }
    }
    FRuns.Add(std::move(Run));
  }

  std::string_view FText;
  std::size_t FPos = 0;
  TTextFormat FFormat;
  std::vector<TTextFormat> FSaved;
  TRunList FRuns;
};

void AddCharacters(std::vector<TDrawnCharacters>& AOut, const std::string& AFont,
                   const std::vector<TTextCharacter>& ACharacters) {
  if (ACharacters.empty()) return;
  if (AOut.empty() || AOut.back().Font != AFont) AOut.push_back({AFont, {}});
  for (const TTextCharacter& Character : ACharacters) AOut.back().Characters += Character.CodePoint;
}

}  // namespace

std::vector<TTextRun> TextRuns(std::string_view AValue, const TTextFormat& ABase) {
  TTextFormat Format = ABase;
  TRunList Runs;
  for (std::size_t Pos = 0; Pos < AValue.size();) AddItem(ShxFont::NextTextItem(AValue, Pos), Format, Runs);
  return Runs.Take();
}

std::vector<TTextRun> MTextRuns(std::string_view AValue, const TTextFormat& ABase) {
  // The reader has replaced the "\U+XXXX" escapes already; a text made
  // otherwise may still hold them.
  const std::string Text = ReplaceUnicodeEscapes(AValue, true);
  return TMTextReader(Text, ABase).Read();
}

std::vector<TDrawnCharacters> DrawnCharacters(const TEntity& AEntity) {
  std::vector<TTextRun> Runs;
  if (const auto* Text = std::get_if<TText>(&AEntity.Data)) Runs = TextRuns(Text->Value, {});
  else if (const auto* Attribute = std::get_if<TAttribute>(&AEntity.Data)) Runs = TextRuns(Attribute->Text.Value, {});
  else if (const auto* MText = std::get_if<TMText>(&AEntity.Data)) Runs = MTextRuns(MText->Value, {});
  std::vector<TDrawnCharacters> Result;
  for (const TTextRun& Run : Runs) {
    AddCharacters(Result, Run.Format.Font, Run.Characters);
    AddCharacters(Result, Run.Format.Font, Run.Lower);
  }
  return Result;
}

}  // namespace Drawing
