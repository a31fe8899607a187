/*
 * Encodes the frame's pixels as palette indices into a PNG in memory, then writes it; an empty
 * encoding or a short write gives false.
 */
#include "platform/frame_png.h"

#include <vector>

#include "platform/png_encode.h"

namespace platform {

bool WriteFramePng(const GraphicsFrame& frame, std::FILE* file) {
  std::vector<Rgb> palette(kVgaPalette.begin(), kVgaPalette.end());
  std::string bytes = EncodeIndexedPng(kFrameWidth, kFrameHeight, frame.Pixels(), palette);
  return !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace platform
