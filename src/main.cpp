/*
 * Sets up the out-of-memory end first, then runs the shell with the arguments after the program's
 * name.
 */
#include <string_view>
#include <vector>

#include "machine/program_end.h"
#include "shell/command_line.h"

int main(int argc, char** argv) {
  machine::EndWhenHeapRunsOut();
  return shell::RunCommandLine({argv + 1, argv + argc});
}
