// What the viewer says when it cannot show a picture, and the exit codes that go with it.
#pragma once

#include <string>
#include <string_view>

#include "picture_viewer/gif_picture.h"

namespace picture_viewer {

inline constexpr int kBadCommandLine = 1;
inline constexpr int kPictureMissing = 2;
inline constexpr int kPictureUnusable = 3;
inline constexpr int kOutOfMemory = 203;

extern const char kUsage[];
extern const char kPressAKey[];

std::string FailureText(LoadFailure failure, std::string_view dosPath);
int ExitCode(LoadFailure failure);

}  // namespace picture_viewer
