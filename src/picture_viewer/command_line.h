// The two command lines the viewer understands: "<picture>" and "-m 101 <picture>".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace picture_viewer {

struct ViewRequest {
  std::string picture;   // a DOS path, relative to the current directory
  bool vgaArea = false;  // "-m 101": a 640x480 picture area instead of the whole window
};

// Nothing when the arguments are neither form.
std::optional<ViewRequest> ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace picture_viewer
