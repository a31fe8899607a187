// Starts the program as a user would: from a folder, with arguments, an environment of its own
// and standard error kept in a file.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace install_tests {

struct Start {
  std::string binary;
  std::string folder;  // the current folder
  std::vector<std::string> arguments;
  std::map<std::string, std::string> environment;  // HOME, VESKAR_HOME, XDG_DATA_HOME as given;
                                                   // never a display
  std::string standardOutput;                      // a file, or empty for the terminal
};

// Writes a shell script at `script` that makes the start; the terminal suite runs it.
void WriteStartScript(const std::string& script, const Start& start, const std::string& errorFile);

// Runs the start without a terminal (standard input from /dev/null) and returns its exit code;
// standard output and standard error go to the two files.
int RunWithoutTerminal(const Start& start, const std::string& outputFile, const std::string& errorFile);

std::string ReadFile(const std::string& path);

}  // namespace install_tests
