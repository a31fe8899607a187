// The mouse module over the driver, and the program's shared mouse state.
#pragma once

#include <cstdint>

namespace console {

void MouseInit();
bool MousePresent();
void MouseShow();
void MouseHide();
void MouseGetStatus(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y);

// Written only by PollMouse. Bit 0 of the mask is the left button, bit 1 the right.
extern std::uint16_t MouseButtons;
extern std::int16_t MouseX;
extern std::int16_t MouseY;

void PollMouse();
// Returns once no button is down, with the pointer hidden.
void ReleaseMouse();
// True for the left button alone, with the pointer's cell inside the bounds (inclusive).
bool MouseInRect(int left, int top, int right, int bottom);

}  // namespace console
