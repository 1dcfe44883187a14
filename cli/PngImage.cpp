#include "cli/PngImage.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/runtime/Exception.h"

namespace QuillmarkShx {

namespace {

// libpng's description of a picture to write, with the library's working
// memory behind it freed however the writing ends.
class TPngWriteImage {
public:
  TPngWriteImage(int AWidth, int AHeight) {
    std::memset(&FImage, 0, sizeof FImage);
    FImage.version = PNG_IMAGE_VERSION;
    FImage.width = static_cast<png_uint_32>(AWidth);
    FImage.height = static_cast<png_uint_32>(AHeight);
    FImage.format = PNG_FORMAT_GA;
  }
  ~TPngWriteImage() { png_image_free(&FImage); }
  TPngWriteImage(const TPngWriteImage&) = delete;
  TPngWriteImage& operator=(const TPngWriteImage&) = delete;

  // Writes APixels (grey and alpha a pixel, rows top to bottom) into
  // AMemory, of ASize bytes, or only works out ASize when AMemory is null.
  void Write(void* AMemory, png_alloc_size_t& ASize, const std::vector<png_byte>& APixels) {
    if (png_image_write_to_memory(&FImage, AMemory, &ASize, 0, APixels.data(), 0, nullptr) == 0)
      throw Platform::Exception(std::string("Cannot write the PNG picture: ") + FImage.message);
  }

private:
  png_image FImage;
};

}  // namespace

std::string InkPng(const ShxFont::TCoverageImage& AImage) {
  std::vector<png_byte> Pixels;
  Pixels.reserve(AImage.Pixels().size() * 2);
  for (const std::uint8_t Coverage : AImage.Pixels()) {
    Pixels.push_back(0);  // black
    Pixels.push_back(Coverage);
  }
  TPngWriteImage Image(AImage.Width(), AImage.Height());
  png_alloc_size_t Size = 0;
  Image.Write(nullptr, Size, Pixels);
  std::string Bytes(Size, '\0');
  Image.Write(Bytes.data(), Size, Pixels);
  Bytes.resize(Size);
  return Bytes;
}

}  // namespace QuillmarkShx
