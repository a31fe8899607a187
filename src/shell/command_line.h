// The command line: veskar [ORDNER], --help and --version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr int kUsageExit = 64;

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::string folder;  // empty when none was named
  std::string error;   // for kUsageError
};

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// Answers --help and --version, or checks the terminal, enters the data folder and runs the
// program. Returns the exit code when the program is not run.
int RunCommandLine(const std::vector<std::string_view>& arguments);

}  // namespace shell
