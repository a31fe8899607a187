#include "hosts/terminal/terminal_modes.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/terminal/terminal_colours.h"
#include "hosts/terminal_signals.h"

extern char** environ;

namespace hosts {
namespace {

constexpr const char kMotionOn[] = "\033[?1003h";
constexpr const char kButtonsOnly[] = "\033[?1000h";
constexpr const char kMouseOff[] = "\033[?1003l\033[?1000l";
// Written by the crash and signal handlers, which may not call ncurses: mouse modes off,
// attributes off, cursor on, keypad off, normal screen; then the cursor's own colour where it
// was set (resetTerminal, made once the terminal is known).
constexpr const char kResetTerminal[] =
    "\033[?1003l\033[?1002l\033[?1000l\033[?1006l\033[0m\033[?25h\033[?1l\033>\033[?1049l\r\n";
char resetTerminal[sizeof kResetTerminal + 16] = "";

struct termios savedTermios;
bool haveSavedTermios = false;
bool cursesActive = false;
// What switches the keyboard modes on and back, made once at the start for the crash handler.
std::string keyboardOn, keyboardOff;
char crashKeyboardOff[64] = "";

// Async-signal-safe. A terminal that takes no output (stopped by Ctrl-S) gets no reset rather
// than holding the end.
void GiveBackAtOnce() {
  struct pollfd out {
    STDOUT_FILENO, POLLOUT, 0
  };
  if (poll(&out, 1, 0) == 1 && (out.revents & POLLOUT) != 0) {
    ssize_t ignored = write(STDOUT_FILENO, resetTerminal, std::strlen(resetTerminal));
    ignored = write(STDOUT_FILENO, crashKeyboardOff, std::strlen(crashKeyboardOff));
    (void)ignored;
  }
  if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}

void OnCrash(int sig) {
  GiveBackAtOnce();
  signal(sig, SIG_DFL);
  raise(sig);
}

void CatchCrashes() {
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP}) sigaction(sig, &crash, nullptr);
}

std::string Capability(const char* name) {
  const char* sequence = tigetstr(name);
  if (sequence == nullptr || reinterpret_cast<std::intptr_t>(sequence) == -1) return "";
  return sequence;
}

void SendRaw(const char* sequence) {
  std::fputs(sequence, stdout);
  std::fflush(stdout);
}

}  // namespace

void SaveTerminalSettings() {
  // Only the characters: numbers keep the decimal point, as the PC wrote them, in every locale.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  haveSavedTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
}

void GuardTerminal() {
  cursesActive = true;
  std::snprintf(resetTerminal, sizeof resetTerminal, "%s%s", kResetTerminal, CursorColourOff(environ));
  std::atexit(EndCursesAtExit);
  CatchSignals(GiveBackAtOnce);
  CatchCrashes();
}

// The application keypad tells the keypad from the digit row, but only where NumLock still
// tells its keys apart: in xterm, with its NumLock mode (1035) off. Elsewhere (rxvt, st, mlterm)
// it would make the arrows of a keypad without NumLock digits. xterm and mlterm send Alt as an
// 8-bit character unless meta-sends-escape (1036) is on. Each mode goes back as it was.
void LearnKeyboard(const terminal::KeyboardModes& modes) {
  bool xtermKeypad = modes.numLock == terminal::kModeSet || modes.numLock == terminal::kModeReset;
  if (modes.numLock == terminal::kModeSet) keyboardOn += "\033[?1035l", keyboardOff += "\033[?1035h";
  if (xtermKeypad) keyboardOn += Capability("smkx"), keyboardOff += Capability("rmkx");
  if (modes.metaEscape == terminal::kModeReset) keyboardOn += "\033[?1036h", keyboardOff += "\033[?1036l";
  if (keyboardOff.size() < sizeof crashKeyboardOff)
    std::memcpy(crashKeyboardOff, keyboardOff.c_str(), keyboardOff.size() + 1);
}

// ncurses would switch the keypad only in its own key reads.
void SetKeyboard(bool on) {
  std::fputs((on ? keyboardOn : keyboardOff).c_str(), stdout);
  std::fflush(stdout);
}

// Ours while the program runs: a terminal whose own text is black draws it black on black.
void ColourCursor(bool ours) {
  std::fputs(ours ? CursorColourOn(environ) : CursorColourOff(environ), stdout);
  std::fflush(stdout);
}

void EndCursesAtExit() {
  if (!cursesActive) return;
  cursesActive = false;
  std::fputs(kMouseOff, stdout);
  SetKeyboard(false);
  ColourCursor(false);
  endwin();
}

void MouseReports::Follow(const machine::MouseDriver& mouse) {
  bool on = mouse.PointerShown();
  if (!mouse.Installed() || on == motionOn_) return;
  SendRaw(on ? kMotionOn : kButtonsOnly);
  motionOn_ = on;
}

void MouseReports::Switch(const machine::MouseDriver& mouse, bool on) {
  if (!mouse.Installed()) return;
  SendRaw(on ? kButtonsOnly : kMouseOff);
  motionOn_ = false;
}

}  // namespace hosts
