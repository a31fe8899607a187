// The author photographs: stylised drawn portraits of invented people, one style each.
#pragma once

#include <vector>

#include "canvas.h"

namespace picture_maker {

struct Portrait {
  const char* stem;
  Canvas picture;
};

std::vector<Portrait> MakePortraits();

}  // namespace picture_maker
