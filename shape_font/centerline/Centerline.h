#pragma once

// Single-line glyphs traced from outline glyphs: the centerline of a
// glyph's filled area, its medial axis (MedialAxis.h) cleaned into strokes
// a person would draw (AxisCleaning.h) and joined into few of them in the
// order a pen draws them (StrokeJoining.h), given to a sink as smooth
// curves through the axis, for the curve fitter of the build step to make
// lines and bulge arcs of at the tolerance.

#include <cstddef>
#include <string>
#include <vector>

#include "shape_font/centerline/MedialAxis.h"
#include "shape_font/centerline/StrokeJoining.h"
#include "shape_font/geometry/PathRecording.h"

namespace ShxFont {

struct TCenterlineOptions {
  // How far the strokes given may lie from the axis, in the outline's
  // units; the outline is flattened well inside it.
  double Tolerance = 0.5;
  // Points of the flattened outline at most (MedialAxis.h).
  std::size_t MaxPoints = MaxCenterlinePoints;
};

// The centerline strokes of AOutline's filled area (none for an outline
// that encloses no area). False, with AProblem saying why, for an outline
// that cannot be traced (one that crosses itself, one of too many points).
bool CenterlineStrokes(const TPathRecording& AOutline, const TCenterlineOptions& AOptions,
                       std::vector<TAxisStroke>& AStrokes, std::string& AProblem);

// The strokes given to ASink: each point kept where a line between its
// neighbours would stray from the axis, then cubic curves through them,
// smooth where the stroke bends gently and cornered where it turns
// sharply; a dot a MoveTo ended alone.
void GiveStrokes(const std::vector<TAxisStroke>& AStrokes, double ATolerance, TPathSink& ASink);

// CenterlineStrokes given to ASink by GiveStrokes.
bool TraceCenterline(const TPathRecording& AOutline, const TCenterlineOptions& AOptions, TPathSink& ASink,
                     std::string& AProblem);

}  // namespace ShxFont
