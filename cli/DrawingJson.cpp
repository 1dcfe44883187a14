/*
 * Turns stroke drawings into JSON text. A list of shapes comes in pieces that the caller writes in
 * order: the start, one object per shape, then the end, so the whole list need not be held in
 * memory. A text's drawing comes as one finished object. Both share the helpers that append
 * strokes, bounds and end point to a buffer.
 */
#include "cli/DrawingJson.h"

#include <charconv>

#include "cli/JsonText.h"

namespace QuillmarkShx {

namespace {

using ShxFont::TTextBuffer;

void AppendPoint(TTextBuffer& AOut, ShxFont::TGlyphPoint APoint) {
  AOut.Append("[");
  AppendJsonNumber(AOut, APoint.X);
  AOut.Append(", ");
  AppendJsonNumber(AOut, APoint.Y);
  AOut.Append("]");
}

// "strokes", "bounds" and "end", the members every drawing has.
void AppendStrokeMembers(TTextBuffer& AOut, const ShxFont::TStrokeDrawing& ADrawing) {
  AppendStrokesAndBounds(AOut, ADrawing);
  AOut.Append(", \"end\": ");
  AppendPoint(AOut, ADrawing.EndPoint);
}

}  // namespace

// Without bounds, AMin and AMax are not read and the value is null.
void AppendBounds(TTextBuffer& AOut, bool AHasBounds, ShxFont::TGlyphPoint AMin, ShxFont::TGlyphPoint AMax) {
  if (!AHasBounds) {
    AOut.Append("null");
    return;
  }
  AOut.Append("[");
  AppendJsonNumber(AOut, AMin.X);
  AOut.Append(", ");
  AppendJsonNumber(AOut, AMin.Y);
  AOut.Append(", ");
  AppendJsonNumber(AOut, AMax.X);
  AOut.Append(", ");
  AppendJsonNumber(AOut, AMax.Y);
  AOut.Append("]");
}

void AppendStrokesAndBounds(TTextBuffer& AOut, const ShxFont::TStrokeDrawing& ADrawing) {
  AOut.Append("\"strokes\": [");
  for (std::size_t Stroke = 0; Stroke < ADrawing.Strokes.size(); ++Stroke) {
    const ShxFont::TGlyphStroke& Line = ADrawing.Strokes[Stroke];
    AOut.Append(Stroke == 0 ? "[" : ", [");
    // A stroke is a run in the drawing's shared Points: First 3 and Count 2 give points 3 and 4,
    // and Count 0 gives "[]".
    for (std::size_t Index = Line.First; Index < Line.First + Line.Count; ++Index) {
      if (Index != Line.First) AOut.Append(", ");
      AppendPoint(AOut, ADrawing.Points[Index]);
    }
    AOut.Append("]");
  }
  AOut.Append("], \"bounds\": ");
  AppendBounds(AOut, ADrawing.HasBounds, ADrawing.Min, ADrawing.Max);
}

std::string ShapesJsonStart() { return "{\"shapes\": ["; }

std::string ShapeJson(const TNumberedDrawing& AShape, bool AFirst) {
  TTextBuffer Out;
  // The comma leads each shape but the first, so no shape needs to know whether another follows.
  Out.Append(AFirst ? "\n{\"number\": " : ",\n{\"number\": ");
  // A shape number is at most 65535, five digits, so eight bytes hold it and to_chars cannot run
  // out of room.
  char* Start = Out.Reserve(8);
  Out.SetEnd(std::to_chars(Start, Start + 8, AShape.Number).ptr);
  Out.Append(", ");
  AppendStrokeMembers(Out, AShape.Drawing);
  Out.Append(", \"fault\": ");
  if (AShape.Drawing.Fault.empty())
    Out.Append("null");
  else
    AppendJsonString(Out, AShape.Drawing.Fault);
  Out.Append("}");
  return std::string(Out.View());
}

// With no shapes the brackets close on the same line, as "[]".
std::string ShapesJsonEnd(bool AEmpty) { return AEmpty ? "]}\n" : "\n]}\n"; }

std::string TextJson(const ShxFont::TTextDrawing& ADrawing) {
  TTextBuffer Out;
  Out.Append("{");
  AppendStrokeMembers(Out, ADrawing);
  Out.Append(", \"missing\": [");
  for (std::size_t Index = 0; Index < ADrawing.Missing.size(); ++Index) {
    if (Index != 0) Out.Append(", ");
    AppendJsonString(Out, ADrawing.Missing[Index]);
  }
  Out.Append("]}\n");
  return std::string(Out.View());
}

}  // namespace QuillmarkShx
