// Helpers for tests of the graphics frame: drawing under the script host and boxes of pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "graphics/graphics.h"
#include "hosts/script/script_host.h"
#include "machine/graphics_frame.h"
#include "machine/machine.h"

namespace testing_support {

// The frame after InitGraph (driver path "SYSTEM\") and the drawing, at the next key wait.
inline machine::GraphicsFrame Drawn(const std::function<void()>& draw) {
  hosts::ScriptResult result = hosts::RunScript(hosts::Script().Key("Esc"), [&] {
    std::int16_t driver = graphics::kDetect, mode = 0;
    graphics::InitGraph(driver, mode, "SYSTEM\\");
    draw();
    machine::BiosKeyWait();
  });
  return result.frames.empty() ? machine::GraphicsFrame{} : result.frames.back();
}

struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // empty when right < left
  bool operator==(const PixelBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
  return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}

// The smallest box around every pixel that is not black.
inline PixelBox InkBox(const machine::GraphicsFrame& frame) {
  PixelBox box{machine::kFrameWidth, machine::kFrameHeight, -1, -1};
  for (int y = 0; y < machine::kFrameHeight; ++y)
    for (int x = 0; x < machine::kFrameWidth; ++x)
      if (frame.At(x, y) != 0) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box.right < 0 ? PixelBox{} : box;
}

inline PixelBox Shifted(PixelBox box, int dx, int dy) {
  return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// The triplex font file as the repository's data folder holds it.
inline std::string TriplexFontBytes() {
  std::ifstream file(VESKAR_SOURCE_DIR "/data/SYSTEM/ROWMANT.JHF", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace testing_support
