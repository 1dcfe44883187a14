/*
 * Records pen moves in two parallel lists, one of operations and one of their numbers, and plays
 * them back by walking both in step. Nothing marks where a move's numbers begin, so each recorder
 * must push exactly as many as Replay takes for that operation.
 */
#include "shape_font/geometry/PathRecording.h"

namespace ShxFont {

void TPathRecording::MoveTo(TPathPoint APoint) { Add(TOp::Move, APoint); }

void TPathRecording::LineTo(TPathPoint APoint) { Add(TOp::Line, APoint); }

void TPathRecording::ArcTo(TPathPoint APoint, double ABulge) {
  Add(TOp::Arc, APoint);
  FValues.push_back(ABulge);
}

void TPathRecording::CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) {
  // Six numbers in all: Add stores the first control, the pushes below the rest.
  Add(TOp::Curve, AControl1);
  FValues.push_back(AControl2.X);
  FValues.push_back(AControl2.Y);
  FValues.push_back(APoint.X);
  FValues.push_back(APoint.Y);
}

void TPathRecording::End() { FOps.push_back(TOp::End); }

void TPathRecording::Replay(TPathSink& ASink) const {
  const double* Value = FValues.data();
  const auto Next = [&Value] {
    const TPathPoint Point{Value[0], Value[1]};
    Value += 2;
    return Point;
  };
  for (const TOp Op : FOps) {
    switch (Op) {
      case TOp::Move: ASink.MoveTo(Next()); break;
      case TOp::Line: ASink.LineTo(Next()); break;
      case TOp::Arc: {
        // Read in a statement of its own, since C++ leaves the order of evaluating call arguments
        // open and both reads advance Value.
        const TPathPoint Point = Next();
        ASink.ArcTo(Point, *Value++);
        break;
      }
      case TOp::Curve: {
        const TPathPoint Control1 = Next();
        const TPathPoint Control2 = Next();
        ASink.CurveTo(Control1, Control2, Next());
        break;
      }
      case TOp::End: ASink.End(); break;
    }
  }
}

}  // namespace ShxFont
