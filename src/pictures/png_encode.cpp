/*
 * Writes PNG files into a string through libpng. An RGB picture is first turned into palette
 * indices and goes on as an indexed one, unless it has too many colours; both ways end in the same
 * encoder, which takes a callback for the header. A libpng error jumps back into that encoder,
 * which then returns an empty string.
 */
#include "pictures/png_encode.h"

#include <png.h>

#include <unordered_map>

namespace pictures {
namespace {

// libpng's own handlers print to the terminal, which shows the program's screen.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// libpng calls this for each chunk of output; the io pointer is the string given to
// png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void Flush(png_structp) {}

// The rows given are written under the header the caller sets up; "" on any failure.
template <typename SetHeader>
std::string Encode(int height, png_bytep pixels, std::size_t rowBytes, SetHeader setHeader) {
  // The rows point into the caller's pixels, which must live until the write ends. Both rows and
  // bytes are built before setjmp, so a jump back skips no constructor or destructor of theirs.
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y) rows.push_back(pixels + y * rowBytes);
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (png == nullptr) return "";
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 at first and 1 when OnError jumps back here, so this branch also cleans up
  // after errors in the calls below.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "";
  }
  png_set_write_fn(png, &bytes, Append, Flush);
  setHeader(png, info);
  png_write_info(png, info);
  // The rows hold one byte a pixel; at depth 4 libpng must pack two into each byte, or it would
  // read the rows as packed already.
  png_set_packing(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace

std::string EncodeIndexedPng(int width, int height, const std::vector<std::uint8_t>& indices,
                             const std::vector<machine::Rgb>& palette) {
  std::vector<png_color> colours;
  for (const machine::Rgb& c : palette) colours.push_back({c.r, c.g, c.b});
  std::vector<png_byte> pixels(indices.begin(), indices.end());
  int depth = palette.size() <= 16 ? 4 : 8;
  return Encode(height, pixels.data(), static_cast<std::size_t>(width), [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  });
}

std::string EncodePng(const RgbPicture& picture) {
  std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
  std::vector<machine::Rgb> palette;
  std::vector<std::uint8_t> indices(picture.rgb.size() / 3);
  // Neighbours mostly share their colour, so the last one is looked up first.
  std::uint32_t lastKey = 0xFFFFFFFF;
  std::uint8_t lastIndex = 0;
  // Stops once a 257th colour turns up, since the indices are of no use then.
  for (std::size_t i = 0; i < indices.size() && palette.size() <= 256; ++i) {
    const std::uint8_t* pixel = &picture.rgb[i * 3];
    std::uint32_t key = static_cast<std::uint32_t>(pixel[0]) << 16 | pixel[1] << 8 | pixel[2];
    // Keys have 24 bits, so none equals the starting lastKey and the first pixel is always looked
    // up.
    if (key != lastKey) {
      // A known colour keeps its first index. The 257th would wrap to 0, but the palette then
      // counts 257 and the indices are dropped.
      auto [at, added] = indexOf.emplace(key, static_cast<std::uint8_t>(palette.size()));
      if (added) palette.push_back(machine::Rgb{pixel[0], pixel[1], pixel[2]});
      lastKey = key;
      lastIndex = at->second;
    }
    indices[i] = lastIndex;
  }
  if (palette.size() <= 256) return EncodeIndexedPng(picture.width, picture.height, indices, palette);
  std::vector<png_byte> pixels(picture.rgb.begin(), picture.rgb.end());
  return Encode(picture.height, pixels.data(), static_cast<std::size_t>(picture.width) * 3,
                [&](png_structp png, png_infop info) {
                  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB,
                               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
                });
}

}  // namespace pictures
