#include "shape_font/lff/LffReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/runtime/ParallelParts.h"
#include "platform/runtime/Utf8Text.h"
#include "shape_font/outline/CodePointText.h"
#include "shape_font/outline/OutlineBounds.h"
#include "shape_font/outline/TextScanner.h"

namespace ShxFont {

namespace {

constexpr char32_t MaxCodePoint = 0x10FFFF;
constexpr char32_t SpaceCodePoint = 0x20;
// A glyph line's code point: LibreCAD reads up to five hex digits; six are
// read too, for the planes past U+FFFFF.
constexpr std::size_t MaxCodePointDigits = 6;
// A large text is read in parts of at least this many bytes.
constexpr std::size_t MinPartBytes = 256 * 1024;

inline std::string_view Trimmed(std::string_view AText) {
  while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t')) AText.remove_prefix(1);
  while (!AText.empty() && (AText.back() == ' ' || AText.back() == '\t')) AText.remove_suffix(1);
  return AText;
}

bool IsHexDigit(char AChar) {
  return (AChar >= '0' && AChar <= '9') || (AChar >= 'a' && AChar <= 'f') || (AChar >= 'A' && AChar <= 'F');
}

// Whether a "#" line's body (after "#", trimmed) is "Key: value": a key
// before the first colon, which a blank or the line's end follows (so a
// comment holding "http://..." stays a comment).
bool IsKeyLine(std::string_view ABody, std::size_t AColon) {
  return AColon != std::string_view::npos && !Trimmed(ABody.substr(0, AColon)).empty() &&
         (AColon + 1 == ABody.size() || ABody[AColon + 1] == ' ' || ABody[AColon + 1] == '\t');
}

// A vertex's number. One that starts as a number and runs on into what no
// number holds ("1.5A.41", a bulge whose comma is missing) does not read
// for LibreCAD, which takes it as 0, and so does this reading (ARunOn set).
// Nothing for one that is no number at all, or one too large for a glyph,
// which no reading takes.
std::optional<double> VertexNumber(std::string_view AText, bool& ARunOn) {
  ARunOn = false;
  if (const auto Parsed = ParseOutlineNumber(AText)) return Parsed;
  std::string_view Digits = AText;
  if (!Digits.empty() && Digits.front() == '+') Digits.remove_prefix(1);
  double Value = 0;
  const char* const End = Digits.data() + Digits.size();
  const char* const Read = std::from_chars(Digits.data(), End, Value).ptr;
  // All of it a number, which ParseOutlineNumber took for too large; or
  // none of it one.
  if (Read == End || Read == Digits.data()) return std::nullopt;
  ARunOn = true;
  return 0.0;
}

class TLffParser {
public:
  // AInHeader: whether AText starts with the font's header (the first part
  // of a text does, the others start at a glyph).
  TLffParser(std::string_view AText, TFormatDiagnostics& ADiagnostics, int AFirstLine = 1, bool AInHeader = true)
      : FLines(AText, AFirstLine), FDiagnostics(ADiagnostics), FInHeader(AInHeader) {}

  TLffFont Parse() {
    ParseLines();
    return Finish(FDiagnostics);
  }

  // The glyphs with their advances, and the space LibreCAD draws from
  // WordSpacing where the font has no glyph for it. A text without a glyph
  // line is no font: an error to ADiagnostics says so.
  TLffFont Finish(TFormatDiagnostics& ADiagnostics) {
    if (!FSeenGlyphLine) ADiagnostics.Error(0, 0, "no glyph in the file (a glyph starts with a line \"[XXXX]\")");
    if (!FIndex.contains(SpaceCodePoint)) {
      // Before the first glyph of a larger code point: where it goes in a
      // font in order, which stays so.
      auto& Glyphs = FResult.Font.Glyphs;
      const auto Place = std::find_if(Glyphs.begin(), Glyphs.end(),
                                      [](const TOutlineGlyph& AGlyph) { return AGlyph.CodePoint > SpaceCodePoint; });
      FOwnEdges.emplace(FOwnEdges.begin() + (Place - Glyphs.begin()));
      Glyphs.emplace(Place)->CodePoint = SpaceCodePoint;
    }
    SetAdvances();
    return std::move(FResult);
  }

  // Takes over the header values and glyphs that AOther, the parser of the
  // part of the text after this one's, has read: its header lines come
  // later, and a glyph of a code point this one has is a second one, left
  // out with a warning added to AMessages.
  void Append(TLffParser& AOther, std::vector<TFormatDiagnostic>& AMessages) {
    TLffFont& Other = AOther.FResult;
    if (AOther.FSeenName) FResult.Font.Name = std::move(Other.Font.Name);
    if (AOther.FSeenLetterSpacing) FResult.Header.LetterSpacing = Other.Header.LetterSpacing;
    if (AOther.FSeenWordSpacing) FResult.Header.WordSpacing = Other.Header.WordSpacing;
    if (AOther.FSeenLineSpacingFactor) FResult.Header.LineSpacingFactor = Other.Header.LineSpacingFactor;
    FSeenName |= AOther.FSeenName;
    FSeenLetterSpacing |= AOther.FSeenLetterSpacing;
    FSeenWordSpacing |= AOther.FSeenWordSpacing;
    FSeenLineSpacingFactor |= AOther.FSeenLineSpacingFactor;
    FSeenGlyphLine |= AOther.FSeenGlyphLine;
    if (Other.Font.Arena) FResult.Font.OtherArenas.push_back(Other.Font.Arena);
    for (auto& Arena : Other.Font.OtherArenas) FResult.Font.OtherArenas.push_back(Arena);
    for (std::size_t Index = 0; Index < Other.Font.Glyphs.size(); ++Index) {
      TOutlineGlyph& Glyph = Other.Font.Glyphs[Index];
      if (!FIndex.try_emplace(Glyph.CodePoint, FResult.Font.Glyphs.size()).second) {
        AMessages.push_back({TSeverity::Warning, Glyph.Line, AOther.FHeaderColumns[Index],
                             "a second glyph for " + CodePointName(Glyph.CodePoint) + " is left out"});
        continue;
      }
      FResult.Font.Glyphs.push_back(std::move(Glyph));
      FHeaderColumns.push_back(AOther.FHeaderColumns[Index]);
      FOwnEdges.push_back(AOther.FOwnEdges[Index]);
    }
  }

  void ParseLines() {
    std::string_view Line;
    while (!FDiagnostics.TooManyErrors() && FLines.Next(Line)) {
      FLine = Line;
      const std::string_view Text = Trimmed(Line);
      if (Text.empty()) {
        FGlyph = nullptr;  // a glyph's lines end at the first empty line
        FInHeader = FInHeader && !FSeenHashLine;
      } else if (Text.front() == '#' && Text.find('\r') != std::string_view::npos) {
        // A CR inside a "#" line is a blank, as a writer gives it back.
        std::string Blanked(Line);
        std::replace(Blanked.begin(), Blanked.end(), '\r', ' ');
        FLine = Blanked;
        HeaderLine(Trimmed(FLine));
      } else if (Text.front() == '#') {
        HeaderLine(Text);
      } else if (Text.front() == '[') {
        FInHeader = false;
        FSeenGlyphLine = true;
        GlyphLine(Text);
      } else if (FGlyph == nullptr) {
        // LibreCAD passes over such lines (its symbol fonts have strokes
        // after a glyph's empty line), and so does this reading.
        Warning(Text, "a line outside a glyph is passed over (a glyph starts with a line \"[XXXX]\", "
                      "and its lines end at an empty line)");
      } else if (Text.front() == 'C' || Text.front() == 'c') {
        IncludeLine(Text);
      } else {
        PolylineLine(Text);
      }
    }
  }

private:
  int ColumnOf(std::string_view APart) const { return static_cast<int>(APart.data() - FLine.data()) + 1; }
  void Error(std::string_view APart, std::string AMessage) {
    FDiagnostics.Error(FLines.Line(), ColumnOf(APart), std::move(AMessage));
  }
  void Warning(std::string_view APart, std::string AMessage) {
    FDiagnostics.Warning(FLines.Line(), ColumnOf(APart), std::move(AMessage));
  }

  // A "#" line: a value of the header this reading uses, a line of the
  // header it keeps for a writer to give back (in the font's Properties,
  // "Key: value" as the key and its value, any other as an empty key and
  // its text after "#"), or a comment among the glyphs.
  void HeaderLine(std::string_view AText) {
    const std::string_view Body = Trimmed(AText.substr(1));
    const std::size_t Colon = Body.find(':');
    const std::string_view Key = Colon == std::string_view::npos ? std::string_view() : Trimmed(Body.substr(0, Colon));
    const std::string_view Value = Colon == std::string_view::npos ? std::string_view() : Trimmed(Body.substr(Colon + 1));
    const auto Number = [&](double& AField) {
      if (const auto Parsed = ParseOutlineNumber(Value); Parsed && *Parsed >= 0) AField = *Parsed;
      else Warning(Value, "\"" + std::string(Key) + "\" is not a number of 0 or more; the default is kept");
    };
    auto& Properties = FResult.Font.Properties;
    FSeenHashLine = true;
    if (Key == "Name") {
      // A name the header gives again later is kept as a line of its own,
      // where it was.
      if (FInHeader) {
        if (FSeenName)
          Properties.emplace(Properties.begin() + static_cast<std::ptrdiff_t>(FNamePlace), "Name",
                             std::move(FResult.Font.Name));
        FNamePlace = Properties.size();
      }
      FResult.Font.Name = std::string(Value);
      FSeenName = true;
    } else if (Key == "LetterSpacing") {
      Number(FResult.Header.LetterSpacing);
      FSeenLetterSpacing = true;
    } else if (Key == "WordSpacing") {
      Number(FResult.Header.WordSpacing);
      FSeenWordSpacing = true;
    } else if (Key == "LineSpacingFactor") {
      Number(FResult.Header.LineSpacingFactor);
      FSeenLineSpacingFactor = true;
    } else if (Key == "Encoding") {
      // The text is read as UTF-8, and written so.
    } else if (FInHeader) {
      if (IsKeyLine(Body, Colon)) Properties.emplace_back(std::string(Key), std::string(Value));
      else Properties.emplace_back(std::string(), std::string(Trimmed(AText).substr(1)));
    }
  }

  // "[XXXX]" or "[#XXXX]" and maybe the character. LibreCAD takes the
  // first run of hex digits in the line as the code point, whatever
  // surrounds it ("[[038c]"), and so does this reading, with a warning
  // where the line is not of that form.
  void GlyphLine(std::string_view AText) {
    FGlyph = nullptr;
    const std::size_t First = static_cast<std::size_t>(
        std::find_if(AText.begin() + 1, AText.end(), IsHexDigit) - AText.begin());
    if (First == AText.size()) return Error(AText, "a glyph line without a code point (\"[XXXX]\" in hex)");
    const std::size_t Last = static_cast<std::size_t>(
        std::find_if_not(AText.begin() + static_cast<std::ptrdiff_t>(First), AText.end(), IsHexDigit) - AText.begin());
    const std::string_view Hex = AText.substr(First, Last - First);
    if (Hex.size() > MaxCodePointDigits)
      return Error(Hex, "a glyph's code point is 1 to 6 hex digits, not \"" + Platform::PrintableText(Hex) + "\"");
    const char32_t CodePoint = *ParseHexCodePoint(Hex);
    if (CodePoint > MaxCodePoint || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
      return Error(Hex, CodePointName(CodePoint) + " is no Unicode character");
    const std::string_view Before = AText.substr(1, First - 1);
    if ((!Before.empty() && Before != "#") || Last == AText.size() || AText[Last] != ']' || Hex.size() < 4)
      Warning(Hex, "a glyph line is \"[XXXX]\", 4 to 6 hex digits; read as " + CodePointName(CodePoint) +
                       " as LibreCAD reads it");
    if (!FIndex.try_emplace(CodePoint, FResult.Font.Glyphs.size()).second) {
      // The first one stays; the lines of this one are read and dropped.
      Warning(Hex, "a second glyph for " + CodePointName(CodePoint) + " is left out");
      FDropped.CodePoint = CodePoint;
      FDropped.Strokes.clear();
      FDropped.Includes.clear();
      FGlyph = &FDropped;
      FGlyphEdge = &FDroppedEdge;
      return;
    }
    FHeaderColumns.push_back(ColumnOf(Hex));
    FOwnEdges.emplace_back();
    TOutlineGlyph& Glyph = FResult.Font.Glyphs.emplace_back();
    Glyph.CodePoint = CodePoint;
    Glyph.Line = FLines.Line();
    FGlyph = &Glyph;
    FGlyphEdge = &FOwnEdges.back();
  }

  void IncludeLine(std::string_view AText) {
    const std::string_view Hex = Trimmed(AText.substr(1));
    const auto CodePoint = ParseHexCodePoint(Hex);
    if (!CodePoint || Hex.size() < 4 || *CodePoint > MaxCodePoint)
      return Error(Hex.empty() ? AText : Hex, "an include is \"C\" and a code point of 4 to 6 hex digits");
    FGlyph->Includes.push_back(*CodePoint);
  }

  // A polyline of plain numbers ("x,y;x,y,Ab;...", no blanks, no exponents)
  // in one pass; false for anything else, which the careful reading below
  // takes, with its messages.
  static bool ReadPlainPolyline(std::string_view AText, TOutlineStroke& AStroke) {
    std::size_t Pos = 0;
    const auto Number = [&](double& AValue) {
      const auto Value = Detail::PlainDecimalAt(AText, Pos);
      if (!Value || !(std::abs(*Value) <= MaxOutlineCoordinate)) return false;
      AValue = *Value;
      return true;
    };
    while (true) {
      TOutlineVertex Vertex;
      if (!Number(Vertex.X) || Pos >= AText.size() || AText[Pos++] != ',' || !Number(Vertex.Y)) return false;
      if (Pos < AText.size() && AText[Pos] == ',') {
        if (AStroke.Vertices.empty() || ++Pos >= AText.size() || AText[Pos++] != 'A' || !Number(Vertex.Bulge))
          return false;
      }
      AStroke.Vertices.push_back(Vertex);
      if (Pos == AText.size()) return true;
      if (AText[Pos++] != ';') return false;
      if (Pos == AText.size()) return true;  // a closing ";"
    }
  }

  // A polyline, a stroke of its vertices; one of one vertex is a dot.
  void PolylineLine(std::string_view AText) {
    TOutlineStroke Stroke = FResult.Font.NewStroke();
    Stroke.Vertices.reserve(static_cast<std::size_t>(std::count(AText.begin(), AText.end(), ';')) + 1);
    if (ReadPlainPolyline(AText, Stroke)) return AddStroke(std::move(Stroke));
    Stroke.Vertices.clear();
    std::string_view Rest = AText;
    while (!Rest.empty()) {
      const std::size_t Semicolon = Rest.find(';');
      const std::string_view Vertex = Semicolon == std::string_view::npos ? Rest : Rest.substr(0, Semicolon);
      Rest = Semicolon == std::string_view::npos ? std::string_view() : Rest.substr(Semicolon + 1);
      if (Trimmed(Vertex).empty()) {
        // A closing ";" is common; an empty vertex between two is passed
        // over, as by LibreCAD.
        if (Trimmed(Rest).empty()) break;
        Warning(Vertex, "an empty vertex is passed over");
        continue;
      }
      if (!ReadVertex(Vertex, Stroke)) return;
    }
    if (!Stroke.Vertices.empty()) AddStroke(std::move(Stroke));
  }

  // Adds AStroke to the glyph, and its right edge to the glyph's while its
  // vertices are at hand (and on this part's thread).
  void AddStroke(TOutlineStroke AStroke) {
    if (!AStroke.Vertices.empty())
      *FGlyphEdge = StrokeRightEdge(AStroke, FGlyphEdge->value_or(-std::numeric_limits<double>::infinity()));
    FGlyph->Strokes.push_back(std::move(AStroke));
  }

  // One vertex as LibreCAD reads it: its fields split at commas, empty
  // ones dropped; x and y, a number that runs on into other text taken as
  // 0; a bulge from a third field that starts with "A". A vertex of fewer
  // than two fields is passed over. Each of these with a warning; false
  // (with an error) for a field that is no number or too large a one.
  bool ReadVertex(std::string_view AVertex, TOutlineStroke& AStroke) {
    constexpr std::size_t MaxFields = 3;
    std::string_view Fields[MaxFields];
    std::size_t Count = 0;
    std::string_view Rest = AVertex;
    while (true) {
      const std::size_t Comma = Rest.find(',');
      const std::string_view Field = Trimmed(Comma == std::string_view::npos ? Rest : Rest.substr(0, Comma));
      if (Field.empty()) {
        Warning(Comma == std::string_view::npos ? Rest : Rest.substr(0, Comma + 1), "an empty field is passed over");
      } else if (Count == MaxFields) {
        Warning(Field, "a vertex has at most three fields, x, y and \"A\" with a bulge; the rest is passed over");
        break;
      } else {
        Fields[Count++] = Field;
      }
      if (Comma == std::string_view::npos) break;
      Rest = Rest.substr(Comma + 1);
    }
    if (Count < 2) {
      Warning(AVertex, "a vertex is x,y; \"" + Platform::PrintableText(Trimmed(AVertex)) + "\" is passed over");
      return true;
    }
    TOutlineVertex Vertex;
    const auto Number = [&](std::string_view AField, std::string_view AWhole, double& AValue) {
      bool RunOn = false;
      const auto Parsed = VertexNumber(AField, RunOn);
      if (!Parsed) {
        Error(AField.empty() ? AWhole : AField,
              "\"" + Platform::PrintableText(AField) + "\" is not a number (or is too large)");
        return false;
      }
      if (RunOn)
        Warning(AWhole, "\"" + Platform::PrintableText(AWhole) + "\" does not read as a number; taken as 0, as "
                        "LibreCAD takes it (a comma missing?)");
      AValue = *Parsed;
      return true;
    };
    if (!Number(Fields[0], Fields[0], Vertex.X) || !Number(Fields[1], Fields[1], Vertex.Y)) return false;
    if (Count == MaxFields) {
      if (Fields[2].front() != 'A') {
        Warning(Fields[2], "a vertex's third field is \"A\" and a bulge; \"" + Platform::PrintableText(Fields[2]) +
                               "\" is passed over");
      } else {
        if (!Number(Fields[2].substr(1), Fields[2], Vertex.Bulge)) return false;
        if (AStroke.Vertices.empty())
          Warning(Fields[2], "the bulge of a polyline's first vertex has no arc and is ignored");
      }
    }
    AStroke.Vertices.push_back(Vertex);
    return true;
  }

  // Each glyph's advance as LibreCAD sets text: its right edge, arcs and
  // included glyphs taken in, plus LetterSpacing; the space's WordSpacing.
  void SetAdvances() {
    const TLffHeader& Header = FResult.Header;
    TGlyphRightEdges Edges(FResult.Font.Glyphs, FOwnEdges);
    for (std::size_t Index = 0; Index < FResult.Font.Glyphs.size(); ++Index) {
      TOutlineGlyph& Glyph = FResult.Font.Glyphs[Index];
      double Edge = 0;
      if (!Edges.Edge(Index, Edge)) Edge = 0;
      Glyph.Advance = Glyph.CodePoint == SpaceCodePoint ? Header.WordSpacing : Edge + Header.LetterSpacing;
    }
  }

  TLineScanner FLines;
  TFormatDiagnostics& FDiagnostics;
  std::string_view FLine;
  TLffFont FResult;
  std::unordered_map<char32_t, std::size_t> FIndex;
  TOutlineGlyph* FGlyph = nullptr;  // the glyph whose lines follow, inside FResult or FDropped
  TOutlineGlyph FDropped;
  // Each glyph's StrokesRightEdge, and where the strokes of the glyph being
  // read go into it (or into FDroppedEdge).
  std::vector<std::optional<double>> FOwnEdges;
  std::optional<double>* FGlyphEdge = nullptr;
  std::optional<double> FDroppedEdge;
  std::vector<int> FHeaderColumns;  // of each glyph's code point, for a warning on a second one
  // No glyph line yet, nor an empty line after a "#" one: "#" lines are
  // the font's header.
  bool FInHeader;
  bool FSeenHashLine = false;
  bool FSeenGlyphLine = false;
  std::size_t FNamePlace = 0;  // where in the Properties the header's Name line came
  bool FSeenName = false;
  bool FSeenLetterSpacing = false;
  bool FSeenWordSpacing = false;
  bool FSeenLineSpacingFactor = false;
};

}  // namespace

TLffFont ReadLffText(std::string_view AText, TFormatDiagnostics& ADiagnostics, unsigned AThreads) {
  const std::size_t Parts = Platform::PartCount(AText.size(), MinPartBytes, AThreads);
  if (Parts <= 1) return TLffParser(AText, ADiagnostics).Parse();

  // The parts start at glyph lines, each glyph whole in one of them, with
  // the number of its first line.
  std::vector<std::size_t> Starts{0};
  std::vector<int> FirstLines{1};
  for (std::size_t Part = 1; Part < Parts; ++Part) {
    const std::size_t Found =
        AText.find("\n[", std::max(Platform::PartStart(AText.size(), Parts, Part), Starts.back()));
    if (Found == std::string_view::npos) break;
    const std::size_t Start = Found + 1;
    const std::string_view Before = AText.substr(Starts.back(), Start - Starts.back());
    FirstLines.push_back(FirstLines.back() + static_cast<int>(std::count(Before.begin(), Before.end(), '\n')));
    Starts.push_back(Start);
  }
  Starts.push_back(AText.size());
  const std::size_t Count = FirstLines.size();
  // A part keeps all its messages (it stops at the error that is one too
  // many, as one reading does), so that the joining keeps the same ones as
  // one reading: a part's warnings could otherwise crowd out its errors.
  std::vector<TFormatDiagnostics> PartDiagnostics(
      Count, TFormatDiagnostics(ADiagnostics.FileName(), std::numeric_limits<std::size_t>::max()));
  std::vector<std::unique_ptr<TLffParser>> Parsers;
  for (std::size_t Part = 0; Part < Count; ++Part)
    Parsers.push_back(std::make_unique<TLffParser>(AText.substr(Starts[Part], Starts[Part + 1] - Starts[Part]),
                                                   PartDiagnostics[Part], FirstLines[Part], Part == 0));
  Platform::RunParts(Count, [&Parsers](std::size_t APart) { Parsers[APart]->ParseLines(); });

  // The parts' messages and those of the joining, in the text's order, as
  // one reading gives them: up to the error that is one too many.
  std::vector<TFormatDiagnostic> Messages;
  for (std::size_t Part = 1; Part < Count; ++Part) Parsers[0]->Append(*Parsers[Part], Messages);
  for (const TFormatDiagnostics& Each : PartDiagnostics)
    Messages.insert(Messages.end(), Each.Messages().begin(), Each.Messages().end());
  std::stable_sort(Messages.begin(), Messages.end(),
                   [](const TFormatDiagnostic& A, const TFormatDiagnostic& B) { return A.Line < B.Line; });
  for (TFormatDiagnostic& Message : Messages) {
    if (ADiagnostics.TooManyErrors()) break;
    if (Message.Severity == TSeverity::Error) ADiagnostics.Error(Message.Line, Message.Column, std::move(Message.Message));
    else ADiagnostics.Warning(Message.Line, Message.Column, std::move(Message.Message));
  }
  return Parsers[0]->Finish(ADiagnostics);
}

bool LooksLikeLff(std::string_view AText) {
  TLineScanner Lines(AText);
  std::string_view Line;
  while (Lines.Next(Line)) {
    const std::string_view Text = Trimmed(Line);
    if (Text.empty()) continue;
    return Text.front() == '#' || Text.front() == '[';
  }
  return false;
}

}  // namespace ShxFont
