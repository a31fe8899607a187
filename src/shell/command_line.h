// The command line: veskar [ORDNER], --help and --version.
#pragma once

#include <string_view>
#include <vector>

namespace shell {

// Answers --help and --version, or checks the terminal, enters the data folder and runs the
// program. Returns the exit code when the program is not run; a usage error is 64.
int RunCommandLine(const std::vector<std::string_view>& arguments);

}  // namespace shell
