/*
 * Passes a traced font to the outline BuildShxFont, adjusting its own copy of the options.
 */
#include "shape_font/truetype/ShxFromTrueType.h"

namespace ShxFont {

bool BuildShxFont(const TTracedFont& ATraced, TShxBuildOptions AOptions, TFormatDiagnostics& ADiagnostics,
                  TShxFont& AOut, TShxBuildStats* AStats) {
  // ReadTrueTypeFont has already scaled paths and advances by Above / capital height; another
  // factor would resize them twice.
  AOptions.Scale = 1;
  AOptions.Above = ATraced.Above;
  if (!AOptions.Below) AOptions.Below = ATraced.Below;
  return BuildShxFont(ATraced.Font, AOptions, ADiagnostics, AOut, AStats);
}

}  // namespace ShxFont
