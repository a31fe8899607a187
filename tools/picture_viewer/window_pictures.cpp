/*
 * Answers a viewer command line with either pixels or lines of text for the window host. A command
 * line that does not parse gives the usage, a picture that does not load gives its failure
 * message, and both end with the key prompt.
 */
#include "window_pictures.h"

#include <optional>
#include <string>

#include "dos/dos_files.h"
#include "picture_viewer/command_line.h"
#include "picture_viewer/gif_picture.h"
#include "picture_viewer/viewer_messages.h"

namespace picture_viewer {

hosts::ShownPicture PictureForWindow(std::string_view commandLine) {
  hosts::ShownPicture shown;
  std::optional<ViewRequest> request = ParseCommandLine(dos::CommandArguments(commandLine));
  if (!request) {
    // Each turn cuts one line off the front; a line feed at the very end adds no empty line.
    for (std::string_view rest = kUsage; !rest.empty();) {
      std::size_t end = rest.find('\n');
      shown.lines.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    shown.lines.emplace_back(kPressAKey);
    return shown;
  }
  LoadedPicture loaded = LoadPicture(request->picture);
  if (loaded.failure != LoadFailure::kNone) {
    shown.lines = {FailureText(loaded.failure, request->picture), kPressAKey};
    return shown;
  }
  shown.width = loaded.picture.width;
  shown.height = loaded.picture.height;
  shown.rgba = std::move(loaded.picture.rgba);
  return shown;
}

}  // namespace picture_viewer
