/*
 * Passes the frame's pixels as palette indices to the indexed encoder, and reports success only
 * when bytes came back and fwrite took all of them.
 */
#include "pictures/frame_png.h"

#include <vector>

#include "pictures/png_encode.h"

namespace pictures {

bool WriteFramePng(const machine::GraphicsFrame& frame, std::FILE* file) {
  std::vector<machine::Rgb> palette(machine::kVgaPalette.begin(), machine::kVgaPalette.end());
  std::string bytes = EncodeIndexedPng(machine::kFrameWidth, machine::kFrameHeight, frame.Pixels(), palette);
  return !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace pictures
