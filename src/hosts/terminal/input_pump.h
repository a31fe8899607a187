// The terminal's input as the program reads it: the bytes read and decoded, the keys queued
// as in the PC's keyboard buffer, and the mouse reports fed to the mouse driver.
#pragma once

#include <cstdint>
#include <deque>

#include "machine/mouse_driver.h"
#include "terminal/terminal_input.h"

namespace hosts {

// Waits up to the timeout (-1: until something comes) for the terminal's input, a signal, the
// speaker's end or the descriptor `extra`, then reads and decodes all input there is. `input`
// -1 reads none (the terminal is handed back). Returns SIGHUP at the end of input, else 0.
int ReadInput(int input, int timeoutMs, int extra, bool& extraReady);

class InputQueue {
 public:
  // Queues a decoded key or feeds a mouse report; while the window is too small only Ctrl-Break
  // counts. Returns true for Ctrl-Z, which the caller answers by suspending.
  bool QueueEvent(const terminal::TerminalEvent& event, bool tooSmall);

  std::deque<std::uint16_t> keys;
  machine::MouseFeed feed;
  bool mousePolled = false;  // a menu's poll is reading the input

 private:
  // The driver's state follows the reports; a press is a click only for a menu's poll.
  void FollowMouseReport(const terminal::MouseReport& report);
};

}  // namespace hosts
