// The document viewer: a text file as a scrollable page under a caption, left with F10.
#pragma once

#include <string_view>

namespace viewer {

void ShowDocument(std::string_view caption, std::string_view fileName);

}  // namespace viewer
