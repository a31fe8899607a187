#include "platform/machine.h"

#include "platform/host.h"

namespace platform {
namespace {
Host* installed = nullptr;
}

Host& CurrentHost() { return *installed; }
void InstallHost(Host* host) { installed = host; }

TextScreen& Screen() { return installed->screen; }

void SetHardwareCursor(int column, int row) {
  installed->cursorColumn = column;
  installed->cursorRow = row;
}

void SetCursorShape(std::uint8_t startLine, std::uint8_t) {
  installed->cursorVisible = (startLine & 0x20) == 0;
}

bool BiosKeyReady() { return installed->KeyReady(); }
std::uint16_t BiosKeyWait() { return installed->KeyWait(); }

MouseRegisters MouseInterrupt(std::uint16_t function) {
  if (function == 3) installed->MouseEvent();
  return installed->mouse.Call(function);
}

ClockReading ReadClock() { return installed->Clock(); }
void ToneOn(int hertz) { installed->ToneOn(hertz); }
void ToneOff() { installed->ToneOff(); }
void Pause(int milliseconds) { installed->Pause(milliseconds); }

int ExecProgram(std::string_view dosPath, std::string_view commandLine) {
  return installed->Exec(dosPath, commandLine);
}

}  // namespace platform
