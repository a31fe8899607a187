// What each host implements for the machine: the terminal the user runs, the script of the tests,
// the small host of the tools. One is installed at start-up; the machine's calls go to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/graphics_frame.h"
#include "machine/machine.h"
#include "machine/mouse_driver.h"

namespace machine {

class Host {
 public:
  virtual ~Host() = default;

  TextScreen screen{};
  int cursorColumn = 1;
  int cursorRow = 1;
  bool cursorVisible = true;
  MouseDriver mouse;
  // While the graphics mode is on, the frame is what the screen shows.
  bool graphicsMode = false;
  GraphicsFrame frame;

  virtual bool KeyReady() = 0;
  virtual std::uint16_t KeyWait() = 0;
  // Called before the driver answers a status request: brings the driver's state up to date.
  virtual void MouseEvent() = 0;
  virtual ClockReading Clock() = 0;
  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;
  virtual void Pause(int milliseconds) = 0;
  virtual int Exec(std::string_view dosPath, std::string_view commandLine) = 0;
  // Told each line the printer channel has sent, for a host that records them.
  virtual void PrinterLine(std::string_view) {}
  // What was written reaches the terminal now; Progress does so at most every 16 ms.
  virtual void Show() {}
  virtual void Progress() {}
  // Waits while a child runs, until the descriptor is readable (the child has ended): 0 then,
  // else the end signal that came first (SIGINT for Ctrl-C, SIGHUP when the terminal went).
  virtual int AwaitChild(int descriptor);
  // The end of the program, after the exit handlers: gives the terminal back, then ends.
  [[noreturn]] virtual void End(int code, const std::string& report) = 0;
};

Host& CurrentHost();
void InstallHost(Host* host);

}  // namespace machine
