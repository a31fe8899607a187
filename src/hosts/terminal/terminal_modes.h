// The modes the program sets on the terminal, and their giving back on every way out: at exit,
// from the crash and signal handlers, and while another program or the shell has the terminal.
#pragma once

#include "machine/mouse_driver.h"
#include "terminal/terminal_query.h"

namespace hosts {

// Before ncurses starts: a UTF-8 locale for the wide characters, and the settings to give back.
void SaveTerminalSettings();
// Once ncurses has the terminal: the exit, the crash and the signal handlers give it back.
void GuardTerminal();

void LearnKeyboard(const terminal::KeyboardModes& modes);
void SetKeyboard(bool on);
void ColourCursor(bool ours);
// Mouse reports, keyboard modes and cursor colour back as they were, then ncurses ended.
void EndCursesAtExit();

// Terminals keep one mouse mode: any-motion reports, button reports only, or none.
class MouseReports {
 public:
  // Motion reports only while a mouse menu shows the pointer: elsewhere nobody reads them.
  void Follow(const machine::MouseDriver& mouse);
  // Reports off while another program or the shell has the terminal; after that button
  // reports, and motion again with the next screen that shows the pointer.
  void Switch(const machine::MouseDriver& mouse, bool on);

 private:
  bool motionOn_ = false;
};

}  // namespace hosts
