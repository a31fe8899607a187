// FV: shows one GIF picture in the terminal until a key is pressed.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "gif_picture.h"
#include "picture_layout.h"
#include "pictures/terminal_graphics.h"
#include "terminal_session.h"
#include "viewer_messages.h"

extern char** environ;

namespace picture_viewer {
namespace {

// The viewer's pictures are opaque: a GIF's transparent pixels were made black.
pictures::RgbPicture RgbOf(const Picture& picture) {
  pictures::RgbPicture rgb{picture.width, picture.height,
                           std::vector<std::uint8_t>(picture.rgba.size() / 4 * 3)};
  for (std::size_t from = 0, to = 0; to < rgb.rgb.size(); from += 4, to += 3) {
    rgb.rgb[to] = picture.rgba[from];
    rgb.rgb[to + 1] = picture.rgba[from + 1];
    rgb.rgb[to + 2] = picture.rgba[from + 2];
  }
  return rgb;
}

int ShowPicture(const ViewRequest& request) {
  TerminalSession session;
  LoadedPicture loaded = LoadPicture(request.picture);
  if (loaded.failure != LoadFailure::kNone) {
    session.Report(FailureText(loaded.failure, request.picture));
    if (session.ReadsKeys()) session.Report(kPressAKey);
    session.WaitForKey();
    return ExitCode(loaded.failure);
  }
  std::string typed = session.ReadsKeys() ? pictures::LearnPictureTerminal() : "";
  pictures::PictureTerminal terminal = pictures::PictureTerminalOf(environ);
  session.RemovePicturesAtEnd(pictures::PictureRemoval(environ));
  pictures::RgbPicture rgb = RgbOf(loaded.picture);
  // On black, as the PC shows it, and again in the new shape after every resize.
  auto draw = [&] {
    Window window = session.Size();
    Window counted = pictures::CountedWindow(pictures::KindIn(terminal, window), window);
    Placement place = PlacePicture(counted, rgb.width, rgb.height, request.vgaArea);
    session.Show(pictures::PictureOnBlack(rgb, place, window, terminal));
  };
  draw();
  session.WaitForKey(typed, draw);
  return 0;
}

}  // namespace
}  // namespace picture_viewer

int main(int argc, char** argv) {
  using namespace picture_viewer;
  std::optional<ViewRequest> request = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!request) {
    std::fprintf(stderr, "%s\n", kUsage);
    return kBadCommandLine;
  }
  return ShowPicture(*request);
}
