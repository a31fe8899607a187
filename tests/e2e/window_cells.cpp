// Reads the text mode back from a screenshot of the window (raw RGB, as ImageMagick's
// "import -window ID rgb:FILE" writes it): each cell's glyph found in the font, printed as
// 25 lines of UTF-8, so a script can check what the window shows.
//   window_cells FILE WIDTH HEIGHT
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "hosts/window/text_font.h"
#include "hosts/window/window_scale.h"

namespace {

struct Shot {
  int width = 0;
  int height = 0;
  std::string rgb;
  std::uint32_t At(int x, int y) const {
    std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[at]) << 16 |
                                      static_cast<unsigned char>(rgb[at + 1]) << 8 |
                                      static_cast<unsigned char>(rgb[at + 2]));
  }
};

// The character whose glyph the cell's dots show in one colour on another; a blank otherwise.
char CellCharacter(const Shot& shot, const hosts::WindowArea& area, int column, int row) {
  int scale = area.width / 720;
  auto dot = [&](int x, int y) {
    return shot.At(area.x + (column * hosts::kCellWidth + x) * scale,
                   area.y + (row * hosts::kGlyphHeight + y) * scale);
  };
  std::set<std::uint32_t> colours;
  for (int y = 0; y < hosts::kGlyphHeight; ++y)
    for (int x = 0; x < hosts::kGlyphWidth; ++x) colours.insert(dot(x, y));
  if (colours.size() != 2) return ' ';
  for (std::uint32_t ink : colours)
    for (int ch = 0x20; ch < 256; ++ch) {
      bool same = true;
      for (int y = 0; y < hosts::kGlyphHeight && same; ++y)
        for (int x = 0; x < hosts::kGlyphWidth && same; ++x)
          same = (((hosts::kTextGlyphs[ch][y] >> (7 - x)) & 1) != 0) == (dot(x, y) == ink);
      if (same) return static_cast<char>(ch);
    }
  return '?';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: window_cells FILE WIDTH HEIGHT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  Shot shot{std::stoi(argv[2]), std::stoi(argv[3]),
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
  if (shot.rgb.size() != static_cast<std::size_t>(shot.width) * shot.height * 3) {
    std::fprintf(stderr, "window_cells: %s is not %sx%s RGB\n", argv[1], argv[2], argv[3]);
    return 2;
  }
  hosts::WindowArea area = hosts::FitScreen(shot.width, shot.height, 720, 400);
  for (int row = 0; row < 25; ++row) {
    std::string line;
    for (int column = 0; column < 80; ++column) line += CellCharacter(shot, area, column, row);
    std::printf("%s\n", cp437::ToUtf8(line).c_str());
  }
  return 0;
}
