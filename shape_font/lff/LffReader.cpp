#include "shape_font/lff/LffReader.h"

#include <algorithm>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/runtime/Utf8Text.h"
#include "shape_font/outline/CodePointText.h"
#include "shape_font/outline/TextScanner.h"

namespace ShxFont {

namespace {

constexpr char32_t MaxCodePoint = 0x10FFFF;
constexpr char32_t SpaceCodePoint = 0x20;
// Includes of includes are followed this deep when the right edge is found.
constexpr int MaxEdgeDepth = 16;
// A large text is read in parts of at least this many bytes, on up to
// this many threads.
constexpr std::size_t MinPartBytes = 256 * 1024;
constexpr unsigned MaxReadThreads = 4;

std::string_view Trimmed(std::string_view AText) {
  while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t')) AText.remove_prefix(1);
  while (!AText.empty() && (AText.back() == ' ' || AText.back() == '\t')) AText.remove_suffix(1);
  return AText;
}

class TLffParser {
public:
  TLffParser(std::string_view AText, TFormatDiagnostics& ADiagnostics, int AFirstLine = 1)
      : FLines(AText, AFirstLine), FDiagnostics(ADiagnostics) {}

  TLffFont Parse() {
    ParseLines();
    return Finish();
  }

  // The glyphs with their advances.
  TLffFont Finish() {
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
    }
  }

  void ParseLines() {
    std::string_view Line;
    while (!FDiagnostics.TooManyErrors() && FLines.Next(Line)) {
      FLine = Line;
      const std::string_view Text = Trimmed(Line);
      if (Text.empty()) {
        FGlyph = nullptr;
      } else if (Text.front() == '#') {
        HeaderLine(Text);
      } else if (Text.front() == '[') {
        GlyphLine(Text);
      } else if (FGlyph == nullptr) {
        Error(Text, "a stroke outside a glyph (a glyph starts with a line \"[XXXX]\")");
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

  void HeaderLine(std::string_view AText) {
    const std::string_view Body = Trimmed(AText.substr(1));
    const std::size_t Colon = Body.find(':');
    if (Colon == std::string_view::npos) return;  // a comment
    const std::string_view Key = Trimmed(Body.substr(0, Colon));
    const std::string_view Value = Trimmed(Body.substr(Colon + 1));
    const auto Number = [&](double& AField) {
      if (const auto Parsed = ParseOutlineNumber(Value); Parsed && *Parsed >= 0) AField = *Parsed;
      else Warning(Value, "\"" + std::string(Key) + "\" is not a number of 0 or more; the default is kept");
    };
    if (Key == "Name") {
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
    }
  }

  void GlyphLine(std::string_view AText) {
    FGlyph = nullptr;
    const std::size_t Close = AText.find(']');
    if (Close == std::string_view::npos) return Error(AText, "a glyph line without \"]\"");
    std::string_view Hex = AText.substr(1, Close - 1);
    if (!Hex.empty() && Hex.front() == '#') Hex.remove_prefix(1);
    const auto CodePoint = ParseHexCodePoint(Hex);
    if (!CodePoint || Hex.size() < 4) return Error(Hex, "a glyph's code point is 4 to 6 hex digits, not \"" +
                                                            Platform::PrintableText(Hex) + "\"");
    if (*CodePoint > MaxCodePoint || (*CodePoint >= 0xD800 && *CodePoint <= 0xDFFF))
      return Error(Hex, CodePointName(*CodePoint) + " is no Unicode character");
    if (!FIndex.try_emplace(*CodePoint, FResult.Font.Glyphs.size()).second) {
      // The first one stays; the lines of this one are read and dropped.
      Warning(Hex, "a second glyph for " + CodePointName(*CodePoint) + " is left out");
      FDropped.CodePoint = *CodePoint;
      FDropped.Strokes.clear();
      FDropped.Includes.clear();
      FGlyph = &FDropped;
      return;
    }
    FHeaderColumns.push_back(ColumnOf(Hex));
    TOutlineGlyph& Glyph = FResult.Font.Glyphs.emplace_back();
    Glyph.CodePoint = *CodePoint;
    Glyph.Line = FLines.Line();
    FGlyph = &Glyph;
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

  void PolylineLine(std::string_view AText) {
    TOutlineStroke Stroke = FResult.Font.NewStroke();
    Stroke.Vertices.reserve(static_cast<std::size_t>(std::count(AText.begin(), AText.end(), ';')) + 1);
    if (ReadPlainPolyline(AText, Stroke)) {
      if (Stroke.Vertices.size() == 1) Stroke.Vertices.push_back(Stroke.Vertices.front());  // a dot
      FGlyph->Strokes.push_back(std::move(Stroke));
      return;
    }
    Stroke.Vertices.clear();
    std::string_view Rest = AText;
    while (!Rest.empty()) {
      const std::size_t Semicolon = Rest.find(';');
      const std::string_view Vertex = Semicolon == std::string_view::npos ? Rest : Rest.substr(0, Semicolon);
      Rest = Semicolon == std::string_view::npos ? std::string_view() : Rest.substr(Semicolon + 1);
      if (Trimmed(Vertex).empty()) {
        // A closing ";" is common; an empty vertex between two is not.
        if (!Trimmed(Rest).empty()) return Error(Vertex, "an empty vertex");
        break;
      }
      if (!ReadVertex(Vertex, Stroke)) return;
    }
    if (Stroke.Vertices.size() == 1) Stroke.Vertices.push_back(Stroke.Vertices.front());  // a dot
    FGlyph->Strokes.push_back(std::move(Stroke));
  }

  bool ReadVertex(std::string_view AVertex, TOutlineStroke& AStroke) {
    std::string_view Fields[3];
    std::size_t Count = 0;
    std::string_view Rest = AVertex;
    while (true) {
      const std::size_t Comma = Rest.find(',');
      if (Count == 3) {
        Error(Rest, "a vertex has at most three fields: x, y and \"A\" with a bulge");
        return false;
      }
      Fields[Count++] = Trimmed(Comma == std::string_view::npos ? Rest : Rest.substr(0, Comma));
      if (Comma == std::string_view::npos) break;
      Rest = Rest.substr(Comma + 1);
    }
    if (Count < 2) {
      Error(AVertex, "a vertex is x,y, not \"" + Platform::PrintableText(Trimmed(AVertex)) + "\"");
      return false;
    }
    TOutlineVertex Vertex;
    const auto Number = [&](std::string_view AField, double& AValue) {
      const auto Parsed = ParseOutlineNumber(AField);
      if (!Parsed) {
        Error(AField.empty() ? AVertex : AField,
              "\"" + Platform::PrintableText(AField) + "\" is not a number (or is too large)");
        return false;
      }
      AValue = *Parsed;
      return true;
    };
    if (!Number(Fields[0], Vertex.X) || !Number(Fields[1], Vertex.Y)) return false;
    if (Count == 3) {
      if (Fields[2].empty() || (Fields[2].front() != 'A' && Fields[2].front() != 'a')) {
        Error(Fields[2].empty() ? AVertex : Fields[2], "a vertex's third field is \"A\" and a bulge");
        return false;
      }
      if (!Number(Fields[2].substr(1), Vertex.Bulge)) return false;
      if (AStroke.Vertices.empty()) Warning(Fields[2], "the bulge of a polyline's first vertex has no arc and is ignored");
    }
    AStroke.Vertices.push_back(Vertex);
    return true;
  }

  // The rightmost point of the glyph at AIndex, its included glyphs' too;
  // false for a glyph that draws nothing. Each glyph's edge is found once.
  bool RightEdge(std::size_t AIndex, int ADepth, double& AEdge) {
    if (FEdgeKnown[AIndex]) {
      AEdge = FEdges[AIndex];
      return FHasEdge[AIndex];
    }
    const TOutlineGlyph& Glyph = FResult.Font.Glyphs[AIndex];
    bool Found = false;
    double Edge = 0;
    for (const TOutlineStroke& Stroke : Glyph.Strokes)
      for (const TOutlineVertex& Vertex : Stroke.Vertices) {
        Edge = Found ? std::max(Edge, Vertex.X) : Vertex.X;
        Found = true;
      }
    // A cycle of includes (an error for the converter) or too deep a chain
    // stops here.
    if (ADepth < MaxEdgeDepth && !FEdgeVisiting[AIndex]) {
      FEdgeVisiting[AIndex] = true;
      for (const char32_t Include : Glyph.Includes) {
        const auto Included = FIndex.find(Include);
        double Inner = 0;
        if (Included == FIndex.end() || !RightEdge(Included->second, ADepth + 1, Inner)) continue;
        Edge = Found ? std::max(Edge, Inner) : Inner;
        Found = true;
      }
      FEdgeVisiting[AIndex] = false;
      FEdgeKnown[AIndex] = true;
      FHasEdge[AIndex] = Found;
      FEdges[AIndex] = Edge;
    }
    AEdge = Edge;
    return Found;
  }

  void SetAdvances() {
    const TLffHeader& Header = FResult.Header;
    const std::size_t Count = FResult.Font.Glyphs.size();
    FEdges.assign(Count, 0);
    FHasEdge.assign(Count, false);
    FEdgeKnown.assign(Count, false);
    FEdgeVisiting.assign(Count, false);
    for (std::size_t Index = 0; Index < Count; ++Index) {
      TOutlineGlyph& Glyph = FResult.Font.Glyphs[Index];
      double Edge = 0;
      if (!RightEdge(Index, 0, Edge)) Edge = 0;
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
  std::vector<int> FHeaderColumns;  // of each glyph's code point, for a warning on a second one
  bool FSeenName = false;
  bool FSeenLetterSpacing = false;
  bool FSeenWordSpacing = false;
  bool FSeenLineSpacingFactor = false;
  std::vector<double> FEdges;
  std::vector<bool> FHasEdge;
  std::vector<bool> FEdgeKnown;
  std::vector<bool> FEdgeVisiting;
};

}  // namespace

TLffFont ReadLffText(std::string_view AText, TFormatDiagnostics& ADiagnostics, unsigned AThreads) {
  const unsigned Threads =
      AThreads != 0 ? AThreads : std::min(std::max(1U, std::thread::hardware_concurrency()), MaxReadThreads);
  const std::size_t Parts = std::min<std::size_t>(Threads, 1 + AText.size() / MinPartBytes);
  if (Parts <= 1) return TLffParser(AText, ADiagnostics).Parse();

  // The parts start at glyph lines, each glyph whole in one of them, with
  // the number of its first line.
  std::vector<std::size_t> Starts{0};
  std::vector<int> FirstLines{1};
  for (std::size_t Part = 1; Part < Parts; ++Part) {
    const std::size_t Found = AText.find("\n[", std::max(AText.size() * Part / Parts, Starts.back()));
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
                                                   PartDiagnostics[Part], FirstLines[Part]));
  std::vector<std::future<void>> Others;
  for (std::size_t Part = 1; Part < Count; ++Part) {
    try {
      Others.push_back(std::async(std::launch::async, [&Parser = *Parsers[Part]] { Parser.ParseLines(); }));
    } catch (const std::system_error&) {
      Parsers[Part]->ParseLines();  // no thread to be had: this one reads it
    }
  }
  Parsers[0]->ParseLines();
  for (std::future<void>& Other : Others) Other.get();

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
  return Parsers[0]->Finish();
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
