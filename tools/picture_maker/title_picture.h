// The opening picture: a ringed planet in a starfield under the program's name.
#pragma once

#include "canvas.h"

namespace picture_maker {

Canvas MakeTitlePicture();

}  // namespace picture_maker
