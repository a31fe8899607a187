// What the picture viewer hands the window host, which shows the pictures itself: the picture,
// or the lines the viewer says instead, shown until a key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

struct ShownPicture {
  int width = 0;  // 0 when there is no picture to show
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
  std::vector<std::string> lines;  // UTF-8, shown when there is no picture
};

// The viewer's answer to a command line.
using PictureViewer = std::function<ShownPicture(std::string_view commandLine)>;

}  // namespace hosts
