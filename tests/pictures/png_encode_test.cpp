/*
 * Encodes made-up pictures and decodes them again with libpng, so size, colour type and pixels are
 * judged by a second reader and not by comparing bytes. Picture makes the input, EncodePng turns
 * it into a file in memory, and Decode brings it back as plain RGB. The cases cross the limit of
 * 256 colours, where the palette gives way to true colour.
 */
#include "pictures/png_encode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using pictures::RgbPicture;

struct Decoded {
  png_uint_32 width = 0, height = 0;
  int colourType = -1;
  std::vector<std::uint8_t> rgb;
};

Decoded Decode(const std::string& png) {
  Decoded decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return decoded;
  decoded.width = image.width;
  decoded.height = image.height;
  // Taken before the format is overwritten below: until then it tells how the file itself stores
  // its colours.
  decoded.colourType =
      (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
  image.format = PNG_FORMAT_RGB;
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) decoded.rgb.clear();
  return decoded;
}

// A picture of width x 3 pixels in the given number of colours, runs of equal neighbours among them.
RgbPicture Picture(int width, int colours) {
  RgbPicture picture{width, 3, {}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < width; ++x) {
      // A colour lasts two pixels, and each row starts seven colours on. At width 600, x / 2
      // reaches 299, so all 256 or 257 colours really occur.
      int colour = (x / 2 + y * 7) % colours;
      picture.rgb.insert(picture.rgb.end(), {static_cast<std::uint8_t>(colour & 0xFF),
                                             static_cast<std::uint8_t>(colour >> 8), 7});
    }
  return picture;
}

TEST(PngEncode, PalettesUpTo256ColoursAndEveryPixelAsItWas) {
  struct Case {
    int width, colours, colourType;
  } cases[] = {
      {1, 1, PNG_COLOR_TYPE_PALETTE},   {40, 2, PNG_COLOR_TYPE_PALETTE},    {40, 16, PNG_COLOR_TYPE_PALETTE},
      {80, 17, PNG_COLOR_TYPE_PALETTE}, {600, 256, PNG_COLOR_TYPE_PALETTE}, {600, 257, PNG_COLOR_TYPE_RGB},
      {900, 300, PNG_COLOR_TYPE_RGB},
  };
  for (const Case& c : cases) {
    RgbPicture picture = Picture(c.width, c.colours);
    Decoded decoded = Decode(pictures::EncodePng(picture));
    EXPECT_EQ(decoded.width, static_cast<png_uint_32>(c.width)) << c.colours;
    EXPECT_EQ(decoded.height, 3u) << c.colours;
    EXPECT_EQ(decoded.colourType, c.colourType) << c.colours;
    EXPECT_EQ(decoded.rgb, picture.rgb) << c.colours;
  }
}

}  // namespace
