// FV: shows one GIF picture in the terminal until a key is pressed.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "picture_viewer/command_line.h"
#include "picture_viewer/show_picture.h"
#include "picture_viewer/terminal_session.h"
#include "picture_viewer/viewer_messages.h"

int main(int argc, char** argv) {
  using namespace picture_viewer;
  std::optional<ViewRequest> request = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!request) {
    std::fprintf(stderr, "%s\n", kUsage);
    return kBadCommandLine;
  }
  TerminalSession session;
  return ShowPicture(*request, session);
}
