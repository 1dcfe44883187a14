/*
 * Links shape_font and exits with 0 only if a limit of 200 reads back as 128.
 */
#include <cstdio>

#include <shape_font/ShxFont.h>

int main() {
  ShxFont::TShxFont Font;
  Font.SetMaxStrLen(200);
  std::printf("shape_font linked: limit %d, kind %d\n", Font.MaxStrLen(), static_cast<int>(Font.FontKind()));
  return Font.MaxStrLen() == 128 ? 0 : 1;
}
