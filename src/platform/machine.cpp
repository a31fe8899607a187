/*
 * Passes the program's machine calls on to the one installed Host. InstallHost has to run first,
 * because the forwarding calls use the pointer without checking it. The Host stays the caller's
 * property; nothing here deletes it.
 */
#include "platform/machine.h"

#include <poll.h>

#include <cerrno>

#include "platform/host.h"

namespace platform {
namespace {
Host* installed = nullptr;
}

Host& CurrentHost() { return *installed; }

int Host::AwaitChild(int descriptor) {
  struct pollfd fd {
    descriptor, POLLIN, 0
  };
  // Waits without a time limit. A signal only restarts the wait, while another poll error ends it,
  // and the result is 0 in either case.
  while (poll(&fd, 1, -1) < 0 && errno == EINTR) {
  }
  return 0;
}
void InstallHost(Host* host) { installed = host; }

TextScreen& Screen() { return installed->screen; }

void SetHardwareCursor(int column, int row) {
  installed->cursorColumn = column;
  installed->cursorRow = row;
}

void SetCursorShape(std::uint8_t startLine, std::uint8_t) {
  // Bit 5 of the start line hides the cursor: 0x20 hides it, 0x06 shows it.
  installed->cursorVisible = (startLine & 0x20) == 0;
}

bool BiosKeyReady() { return installed->KeyReady(); }
std::uint16_t BiosKeyWait() { return installed->KeyWait(); }

MouseRegisters MouseInterrupt(std::uint16_t function) {
  // Function 3 asks for position and buttons, so the host's MouseEvent runs before the driver
  // answers.
  if (function == 3) installed->MouseEvent();
  return installed->mouse.Call(function);
}

ClockReading ReadClock() { return installed->Clock(); }
void ToneOn(int hertz) { installed->ToneOn(hertz); }
void ToneOff() { installed->ToneOff(); }
void Pause(int milliseconds) { installed->Pause(milliseconds); }

void ShowScreen() { installed->Show(); }

int ExecProgram(std::string_view dosPath, std::string_view commandLine) {
  return installed->Exec(dosPath, commandLine);
}

}  // namespace platform
