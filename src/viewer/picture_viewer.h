// Starting the external picture viewer.
#pragma once

#include <string_view>

namespace viewer {

// Runs the program with the command line and waits for its end; a failed start is reported
// with its DOS error code and a wait for the space bar.
void RunPictureViewer(std::string_view program, std::string_view commandLine);

}  // namespace viewer
