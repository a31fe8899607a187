#include "platform/frame_png.h"

#include <png.h>

#include <vector>

namespace platform {
namespace {

// libpng's own handlers print to the terminal, which shows the program's screen.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool WriteFramePng(const GraphicsFrame& frame, std::FILE* file) {
  std::vector<png_byte> pixels(frame.Pixels().begin(), frame.Pixels().end());
  std::vector<png_bytep> rows;
  for (int y = 0; y < kFrameHeight; ++y) rows.push_back(pixels.data() + y * kFrameWidth);
  std::vector<png_color> palette;
  for (const Rgb& c : kVgaPalette) palette.push_back({c.r, c.g, c.b});

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kFrameWidth, kFrameHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_set_packing(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace platform
