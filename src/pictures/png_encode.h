// Pictures as the bytes of a PNG file, for the chart files and for terminals that take PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/graphics_frame.h"

namespace pictures {

// Three bytes (red, green, blue) a pixel, row by row.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Each pixel an index into the palette; 16 colours or fewer take half a byte a pixel. Empty when
// libpng fails.
std::string EncodeIndexedPng(int width, int height, const std::vector<std::uint8_t>& indices,
                             const std::vector<machine::Rgb>& palette);

// With a palette where the picture has at most 256 colours, as drawings and GIF pictures have.
std::string EncodePng(const RgbPicture& picture);

}  // namespace pictures
