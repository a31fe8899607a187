// The PC the rest of the program runs on: text screen, BIOS keyboard, mouse driver, clock,
// speaker, program execution. Everything else is in the host behind these calls.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace machine {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
using TextScreen = std::array<Cell, kColumns * kRows>;

// The colour text buffer (segment B800h): cell (column, row) is at (row-1)*80 + column-1.
TextScreen& Screen();

// What was written to the screen reaches the terminal now, as it stood in video memory at once:
// before anything that may take long or block. (Record reads show it every 16 ms by themselves.)
void ShowScreen();

// BIOS video: cursor position (1-based) and shape. Bit 5 of the start line hides the cursor.
void SetHardwareCursor(int column, int row);
void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine);

// BIOS keyboard: function 01h (is a key waiting?) and 00h (wait for a key, scan << 8 | char).
bool BiosKeyReady();
std::uint16_t BiosKeyWait();

// The mouse driver (interrupt 33h): the function in AX, the driver's AX, BX, CX, DX back.
struct MouseRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
};
MouseRegisters MouseInterrupt(std::uint16_t function);

// DOS date and time; weekday 0 is Sunday.
struct ClockReading {
  int year = 2000;
  int month = 1;
  int day = 1;
  int weekday = 6;
  int hour = 0;
  int minute = 0;
};
ClockReading ReadClock();

// The PC speaker and the millisecond pause.
void ToneOn(int hertz);
void ToneOff();
void Pause(int milliseconds);

// DOS EXEC: runs a program with a command line and waits for it. Returns the DOS error code
// of the call (0 when the program ran), not the program's own exit code.
int ExecProgram(std::string_view dosPath, std::string_view commandLine);

}  // namespace machine
