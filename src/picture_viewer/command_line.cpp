/*
 * Accepts the arguments only by exact count and position; an empty picture name or one that starts
 * with a dash gives nothing.
 */
#include "picture_viewer/command_line.h"

namespace picture_viewer {
namespace {

bool IsPicture(const std::string& argument) { return !argument.empty() && argument[0] != '-'; }

}  // namespace

std::optional<ViewRequest> ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && IsPicture(arguments[0])) return ViewRequest{arguments[0], false};
  // The mode is compared as text, so 0101 is refused.
  if (arguments.size() == 3 && arguments[0] == "-m" && arguments[1] == "101" && IsPicture(arguments[2]))
    return ViewRequest{arguments[2], true};
  return std::nullopt;
}

}  // namespace picture_viewer
