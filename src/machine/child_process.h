// Another program run from this one (the picture viewer, a print spooler), waited for so that
// the program can still be ended while it runs.
#pragma once

#include <string>
#include <vector>

namespace machine {

struct ChildProgram {
  std::vector<std::string> argv;  // the first is the program's path
  int input = -1;                 // its standard input; -1 keeps ours
  bool quiet = false;             // standard output and errors go to /dev/null
  int errors = -1;                // with quiet, its standard error goes here instead
  bool ownsTerminal = false;      // runs in the terminal's foreground; else in a session of its own
};

// Starts the program without a shell in a process group of its own and waits for it. An end
// signal, a hang-up of the terminal or Ctrl-C read by this program while it runs end its process
// group, then this program in the orderly way; a child that owns the terminal gets its Ctrl-C
// itself. Returns the errno of a failed start, or 0 with the wait status.
int RunChild(const ChildProgram& child, int& status);

}  // namespace machine
