// The viewer for the window host, which shows its pictures itself: the same command lines, GIF
// rules and messages as in the terminal.
#pragma once

#include <string_view>

#include "hosts/window/shown_picture.h"

namespace picture_viewer {

hosts::ShownPicture PictureForWindow(std::string_view commandLine);

}  // namespace picture_viewer
