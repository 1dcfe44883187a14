#include <cstdio>

#include <shape_font/ShxFont.h>

int main() {
  ShxFont::TShxFont Font;
  Font.SetMaxStrLen(200);
  std::printf("shape_font linked: limit %d, kind %s\n", Font.MaxStrLen(), ShxFont::FontKindToStr(Font.FontKind()).c_str());
  return Font.MaxStrLen() == 128 ? 0 : 1;
}
