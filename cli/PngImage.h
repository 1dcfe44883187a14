#pragma once

// Pictures as PNG files, through libpng.

#include <string>

#include "shape_font/render/CoverageImage.h"

namespace QuillmarkShx {

// The bytes of a PNG file of black ink on a transparent ground: each pixel
// black, as opaque as AImage covers it (grey with alpha, 8 bits each). A
// failure of the PNG library raises Platform::Exception.
std::string InkPng(const ShxFont::TCoverageImage& AImage);

}  // namespace QuillmarkShx
