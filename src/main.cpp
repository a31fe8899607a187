#include <string_view>
#include <vector>

#include "shell/command_line.h"

int main(int argc, char** argv) { return shell::RunCommandLine({argv + 1, argv + argc}); }
