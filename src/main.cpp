#include "platform/terminal_host.h"
#include "shell/main_program.h"

int main() { platform::RunOnTerminal(shell::VeskarMain); }
