// Loading the first image of a GIF file into RGBA pixels.
#pragma once

#include <string>
#include <string_view>

#include "pictures/terminal_graphics.h"

namespace picture_viewer {

using Picture = pictures::RgbaPicture;

enum class LoadFailure { kNone, kMissing, kUnreadable, kBroken, kTooLarge };

struct LoadedPicture {
  LoadFailure failure = LoadFailure::kNone;
  Picture picture;
};

// Larger logical screens are refused rather than allocated.
inline constexpr int kMaxPictureSide = 4096;

// The picture at a DOS path, matched case-insensitively.
LoadedPicture LoadPicture(std::string_view dosPath);

// The picture in a host file. Transparent and uncovered pixels are black.
LoadedPicture DecodeGifFile(const std::string& hostPath);

}  // namespace picture_viewer
