// How the program ends: the exit-handler chain, Halt, and the error end with its report.
#pragma once

#include <string>
#include <string_view>

namespace machine {

// The head of the exit-handler chain. A handler that installs itself saves the old head and
// puts it back when it runs, so the chain goes on.
using ExitHandler = void (*)();
extern ExitHandler ExitProc;

// Runs the exit handlers, gives the terminal back and ends with the code.
[[noreturn]] void Halt(int code);

// The end after a failed operation: one German line with the number and the file, and the
// number as exit code. A cause another program gave (a spooler's message) follows on lines of
// its own.
[[noreturn]] void RunError(int code, std::string_view file, std::string_view cause = {});

// The orderly end after a signal: 255 after Ctrl-C (SIGINT), 128 + the signal otherwise.
[[noreturn]] void HaltOnSignal(int sig);

std::string ErrorReport(int code, std::string_view file);

// From here on an allocation that fails anywhere ends the program with 203. A reserve put
// aside now is given back first, so the error end itself has memory to work with.
void EndWhenHeapRunsOut();

inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadError = 100;
inline constexpr int kWriteError = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kDeviceWriteFault = 160;
inline constexpr int kOutOfMemory = 203;
inline constexpr int kCtrlBreak = 255;

}  // namespace machine
