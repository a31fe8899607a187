#include <string_view>
#include <vector>

#include "platform/program_end.h"
#include "shell/command_line.h"

int main(int argc, char** argv) {
  platform::EndWhenHeapRunsOut();
  return shell::RunCommandLine({argv + 1, argv + argc});
}
