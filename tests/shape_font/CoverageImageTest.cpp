#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "shape_font/render/CoverageImage.h"

using namespace ShxFont;

namespace {

int Total(const TCoverageImage& AImage) {
  return std::accumulate(AImage.Pixels().begin(), AImage.Pixels().end(), 0);
}

TEST(CoverageImage, LineCoversThePixelsUnderThePen) {
  TCoverageImage Image(10, 10);
  Image.DrawLine({1, 5}, {9, 5}, 2);
  // Pixel rows 4 and 5 lie under a pen two pixels wide along y = 5.
  EXPECT_EQ(Image.At(5, 4), 255);
  EXPECT_EQ(Image.At(5, 5), 255);
  EXPECT_EQ(Image.At(5, 2), 0);
  EXPECT_EQ(Image.At(5, 7), 0);
  // Round ends: the pen reaches half its width past the end point, no further.
  EXPECT_GT(Image.At(0, 5), 0);
  EXPECT_EQ(Image.At(0, 2), 0);
  // Edges are smooth: a pixel half under the pen is half covered.
  TCoverageImage Half(10, 10);
  Half.DrawLine({0, 5}, {10, 5}, 1);
  EXPECT_NEAR(Half.At(5, 4), 128, 1);
  EXPECT_NEAR(Half.At(5, 5), 128, 1);
}

TEST(CoverageImage, WhatLiesOutsideOrIsNotANumberDrawsNothing) {
  TCoverageImage Image(8, 8);
  const double Infinity = std::numeric_limits<double>::infinity();
  Image.DrawLine({-50, -50}, {-20, -40}, 3);
  Image.DrawLine({0, 0}, {Infinity, 4}, 3);
  Image.DrawLine({0, std::nan("")}, {4, 4}, 3);
  Image.DrawLine({0, 0}, {4, 4}, -1);
  EXPECT_EQ(Total(Image), 0);
  // A line far longer than the picture is drawn where it crosses it.
  Image.DrawLine({-1e9, 4}, {1e9, 4}, 1);
  EXPECT_GT(Image.At(0, 3), 0);
  EXPECT_GT(Image.At(7, 3), 0);
}

TEST(CoverageImage, StrokesAreDrawnWithYUp) {
  TStrokeDrawing Drawing;
  Drawing.Points = {{0, 0}, {0, 4}};
  Drawing.Strokes = {{0, 2}};
  TCoverageImage Image(10, 10);
  Image.DrawStrokes(Drawing, 2, {2, 9}, 1);  // the origin near the bottom, 2 pixels a unit
  EXPECT_GT(Image.At(2, 8), 0);
  EXPECT_GT(Image.At(2, 2), 0);
  EXPECT_EQ(Image.At(6, 5), 0);
}

TEST(CoverageImage, ADotIsADiscOfThePen) {
  TStrokeDrawing Drawing;
  Drawing.Points = {{2, 2}};
  Drawing.Strokes = {{0, 1}};
  TCoverageImage Image(10, 10);
  Image.DrawStrokes(Drawing, 1, {0, 9}, 3);  // the dot at (2, 7), the corner of four pixels
  EXPECT_EQ(Image.At(2, 6), 255);
  EXPECT_GT(Image.At(1, 6), 0);
  EXPECT_GT(Image.At(3, 7), 0);
  EXPECT_EQ(Image.At(2, 3), 0);
  EXPECT_EQ(Image.At(6, 6), 0);
  // As round as the pen's end: no further out across than along.
  EXPECT_GT(Image.At(0, 6), 0);
  EXPECT_EQ(Image.At(0, 6), Image.At(1, 5));
}

}  // namespace
