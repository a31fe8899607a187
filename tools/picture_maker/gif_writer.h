// Writing a canvas as a GIF file.
#pragma once

#include <string>

#include "canvas.h"

namespace picture_maker {

// False when the file cannot be written.
bool WriteGif(const std::string& path, const Canvas& canvas);

}  // namespace picture_maker
