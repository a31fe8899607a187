// The terminal host: the machine on an ncursesw terminal. What the user runs.
#pragma once

#include <functional>

namespace hosts {

// Takes the terminal, runs the program and never returns: the program ends through Halt.
[[noreturn]] void RunOnTerminal(const std::function<void()>& program);

}  // namespace hosts
