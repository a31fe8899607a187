/*
 * Fits a picture into a window by integer arithmetic: FitScreen sizes and centres it, OpeningScale
 * picks the whole multiple a new window can start with. Both divide by the screen's sides, so
 * these must not be zero.
 */
#include "hosts/window/window_scale.h"

#include <algorithm>

namespace hosts {

WindowArea FitScreen(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
  // The tighter direction decides: a 640x480 screen in a 1000x700 window gives min(1, 1) = 1, with
  // bars of 180 at the sides and 110 above and below.
  int whole = std::min(windowWidth / screenWidth, windowHeight / screenHeight);
  WindowArea area;
  if (whole >= 1) {
    area.width = screenWidth * whole;
    area.height = screenHeight * whole;
  } else if (static_cast<long>(windowWidth) * screenHeight <= static_cast<long>(windowHeight) * screenWidth) {
    // Smaller than the screen: as large as the window allows.
    area.width = windowWidth;
    area.height = static_cast<int>(static_cast<long>(windowWidth) * screenHeight / screenWidth);
  } else {
    area.height = windowHeight;
    area.width = static_cast<int>(static_cast<long>(windowHeight) * screenWidth / screenHeight);
  }
  area.x = (windowWidth - area.width) / 2;
  area.y = (windowHeight - area.height) / 2;
  return area;
}

int OpeningScale(int desktopWidth, int desktopHeight, int screenWidth, int screenHeight) {
  return std::max(1, std::min(desktopWidth / screenWidth, desktopHeight / screenHeight));
}

}  // namespace hosts
