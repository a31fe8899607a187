// FV: shows one GIF picture in the terminal until a key is pressed.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "gif_picture.h"
#include "output_mode.h"
#include "picture_layout.h"
#include "picture_render.h"
#include "terminal_session.h"
#include "viewer_messages.h"

extern char** environ;

namespace picture_viewer {
namespace {

int ShowPicture(const ViewRequest& request) {
  TerminalSession session;
  LoadedPicture loaded = LoadPicture(request.picture);
  if (loaded.failure != LoadFailure::kNone) {
    session.Report(FailureText(loaded.failure, request.picture));
    if (session.ReadsKeys()) session.Report(kPressAKey);
    session.WaitForKey();
    return ExitCode(loaded.failure);
  }
  Window window = session.Size();
  Output output = ChooseOutput(DetectTerminal(environ), window.cellWidth > 0);
  if (output == Output::kKitty) session.RemoveKittyImagesAtEnd();
  // Character art has no pixels: its area counts in the cells of a VGA text screen, also where
  // the terminal names a cell size (tmux names 16x32 when it knows none).
  Window area = window;
  if (output != Output::kKitty && output != Output::kSixel) area.cellWidth = area.cellHeight = 0;
  Placement place = PlacePicture(area, loaded.picture.width, loaded.picture.height, request.vgaArea);
  session.Show(RenderPicture(loaded.picture, place, window, output, environ));
  session.WaitForKey();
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
