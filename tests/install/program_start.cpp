/*
 * Turns the description of a start into one shell command and uses it in two ways: written to a
 * script that a terminal runs, or run at once with files in place of the terminal. Both ways clear
 * the same variables first, so the caller's settings do not reach the program.
 */
#include "program_start.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace install_tests {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Every variable the program reads is cleared, then set as the start says.
std::string CommandOf(const Start& start) {
  // With exec the program takes the shell's place, so signals and the exit code are its own.
  std::string command = "cd " + Quoted(start.folder) +
                        " && exec env -u HOME -u VESKAR_HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY";
  for (const auto& [name, value] : start.environment) command += " " + Quoted(name + "=" + value);
  command += " " + Quoted(start.binary);
  for (const std::string& argument : start.arguments) command += " " + Quoted(argument);
  return command;
}

}  // namespace

void WriteStartScript(const std::string& script, const Start& start, const std::string& errorFile) {
  std::string command = CommandOf(start) + " 2>" + Quoted(errorFile);
  if (!start.standardOutput.empty()) command += " >" + Quoted(start.standardOutput);
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // can run.
  std::ofstream(script) << "#!/bin/sh\n" << command << "\n";
  chmod(script.c_str(), 0755);
}

int RunWithoutTerminal(const Start& start, const std::string& outputFile, const std::string& errorFile) {
  std::string command =
      "(" + CommandOf(start) + ") </dev/null >" + Quoted(outputFile) + " 2>" + Quoted(errorFile);
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace install_tests
