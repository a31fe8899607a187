// Where the screen's picture stands in the window: a whole multiple of its pixels where one
// fits, black bars around it, its shape always kept.
#pragma once

namespace hosts {

struct WindowArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowArea&) const = default;
};

WindowArea FitScreen(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

// The largest whole multiple of the screen that fits the desktop's usable area; at least 1.
int OpeningScale(int desktopWidth, int desktopHeight, int screenWidth, int screenHeight);

}  // namespace hosts
