// The viewer's one job: the picture on black until a key, or what it says instead.
#pragma once

#include <string_view>

#include "picture_viewer/command_line.h"
#include "picture_viewer/terminal_session.h"

namespace picture_viewer {

// Returns the viewer's exit code.
int ShowPicture(const ViewRequest& request, TerminalSession& session);

// The installed viewer inside VESKAR's terminal host, which spares the start of a second
// program: the same screens, keys and messages as the program of its own, on the host's wait.
// Returns what the wait returned, after the terminal is given back as the viewer found it.
int ShowInProgram(std::string_view commandLine, const PictureKeyWait& awaitKey);

}  // namespace picture_viewer
