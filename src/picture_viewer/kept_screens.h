// The viewer's finished screens, kept in the user's cache folder ($XDG_CACHE_HOME/veskar, else
// ~/.cache/veskar), one file a picture: the next time the same picture shows in a window and
// terminal of the same kind, it is not decoded and converted again. Deleting them loses nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "picture_viewer/picture_layout.h"
#include "pictures/terminal_graphics.h"

namespace picture_viewer {

class KeptScreens {
 public:
  // Identifies the picture file as it is now; a file that cannot be identified has none kept.
  explicit KeptScreens(const std::string& hostPath);

  bool Identified() const { return !identity_.empty(); }

  // What the screen depends on: the file's identity and the shape it is shown in.
  std::string Key(const Window& window, const pictures::PictureTerminal& terminal, bool vgaArea) const;

  // The screen kept under the key, if one was and it is still the user's own file.
  std::optional<std::string> Find(const std::string& key) const;

  // Keeps the screen in place of the one kept before; a cache folder that cannot be made or
  // written to keeps nothing, and a write broken off leaves no file.
  void Keep(const std::string& key, std::string_view screen) const;

 private:
  std::string identity_;
  std::string file_;  // the kept file's name in the cache folder
};

}  // namespace picture_viewer
