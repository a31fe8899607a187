#include "machine/machine.h"

#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "machine/host.h"

namespace machine {
namespace {
Host* installed = nullptr;
}

// Only a fault of the program's own start can leave the machine without a host; nothing can
// be shown then, so it ends at once with a note on stderr.
Host& CurrentHost() {
  if (installed == nullptr) {
    std::fputs("VESKAR: Die Maschine wurde ohne Host benutzt.\n", stderr);
    std::abort();
  }
  return *installed;
}

int Host::AwaitChild(int descriptor) {
  struct pollfd fd {
    descriptor, POLLIN, 0
  };
  while (poll(&fd, 1, -1) < 0 && errno == EINTR) {
  }
  return 0;
}
void InstallHost(Host* host) { installed = host; }

TextScreen& Screen() { return CurrentHost().screen; }

void SetHardwareCursor(int column, int row) {
  CurrentHost().cursorColumn = column;
  CurrentHost().cursorRow = row;
}

void SetCursorShape(std::uint8_t startLine, std::uint8_t) {
  CurrentHost().cursorVisible = (startLine & 0x20) == 0;
}

bool BiosKeyReady() { return CurrentHost().KeyReady(); }
std::uint16_t BiosKeyWait() { return CurrentHost().KeyWait(); }

MouseRegisters MouseInterrupt(std::uint16_t function) {
  if (function == 3) CurrentHost().MouseEvent();
  return CurrentHost().mouse.Call(function);
}

ClockReading ReadClock() { return CurrentHost().Clock(); }
void ToneOn(int hertz) { CurrentHost().ToneOn(hertz); }
void ToneOff() { CurrentHost().ToneOff(); }
void Pause(int milliseconds) { CurrentHost().Pause(milliseconds); }

void ShowScreen() { CurrentHost().Show(); }

int ExecProgram(std::string_view dosPath, std::string_view commandLine) {
  return CurrentHost().Exec(dosPath, commandLine);
}

}  // namespace machine
