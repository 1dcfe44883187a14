#pragma once

// The shape font library in one header: the model of a font and the readers
// and writers of its own formats, SHX and SHP. Each part has a folder of
// its own (model/, shx/, shp/, draw/, render/), whose headers can also be
// included one by one.

#include "shape_font/model/ShxFont.h"      // IWYU pragma: export
#include "shape_font/format/FontFormats.h"  // IWYU pragma: export
#include "shape_font/shp/RoundTripCheck.h"  // IWYU pragma: export
#include "shape_font/shp/ShapeRecord.h"    // IWYU pragma: export
#include "shape_font/shp/ShapeText.h"      // IWYU pragma: export
#include "shape_font/shp/ShpReader.h"      // IWYU pragma: export
#include "shape_font/shp/ShpWriter.h"      // IWYU pragma: export
#include "shape_font/shx/ShxReader.h"      // IWYU pragma: export
#include "shape_font/shx/ShxSignature.h"   // IWYU pragma: export
#include "shape_font/shx/ShxWriter.h"      // IWYU pragma: export
