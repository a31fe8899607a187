/*
 * Keeps the pointer's visibility and the last polled buttons and position over the driver's
 * functions 0 to 3. MouseInit comes first, and once: a second call would save MouseExitHandler as
 * its own successor. Screens poll before they test, as MouseInRect looks only at the stored state.
 */
#include "console/mouse.h"

#include "machine/machine.h"
#include "machine/program_end.h"

namespace console {

std::uint16_t MouseButtons = 0;
std::int16_t MouseX = 0;
std::int16_t MouseY = 0;

namespace {

bool present = false;
bool pointerVisible = false;
machine::ExitHandler savedExit = nullptr;

machine::MouseRegisters MouseCall(std::uint16_t function) { return machine::MouseInterrupt(function); }

// Resets the driver at every end of the program, then lets the chain go on.
void MouseExitHandler() {
  machine::ExitProc = savedExit;
  MouseCall(0);
}

}  // namespace

void MouseInit() {
  savedExit = machine::ExitProc;
  machine::ExitProc = MouseExitHandler;
  present = MouseCall(0).ax != 0;
  pointerVisible = false;
  MouseButtons = 0;
  MouseX = 0;
  MouseY = 0;
}

bool MousePresent() { return present; }

void MouseShow() {
  // The driver counts hides against shows, so the flag keeps the calls paired.
  if (pointerVisible) return;
  MouseCall(1);
  pointerVisible = true;
}

void MouseHide() {
  if (!pointerVisible) return;
  MouseCall(2);
  pointerVisible = false;
}

void MouseGetStatus(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y) {
  machine::MouseRegisters r = MouseCall(3);
  buttons = r.bx;
  x = static_cast<std::int16_t>(r.cx);
  y = static_cast<std::int16_t>(r.dx);
}

void PollMouse() { MouseGetStatus(MouseButtons, MouseX, MouseY); }

void ReleaseMouse() {
  do {
    PollMouse();
  } while (MouseButtons != 0);
  MouseHide();
}

bool MouseInRect(int left, int top, int right, int bottom) {
  // The driver gives pixels, taken here as 8 to a cell both ways: x 79 is column 10.
  int column = MouseX / 8 + 1, row = MouseY / 8 + 1;
  return MouseButtons == 1 && left <= column && column <= right && top <= row && row <= bottom;
}

}  // namespace console
