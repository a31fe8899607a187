#include "platform/program_end.h"
#include "platform/terminal_host.h"
#include "shell/main_program.h"

int main() {
  platform::EndWhenHeapRunsOut();
  platform::RunOnTerminal(shell::VeskarMain);
}
