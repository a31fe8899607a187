#include "hosts/terminal/terminal_host.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "dos/dos_files.h"
#include "dos/installed_files.h"
#include "hosts/speaker.h"
#include "hosts/terminal/final_screen.h"
#include "hosts/terminal/terminal_colours.h"
#include "hosts/terminal_signals.h"
#include "machine/bios_keys.h"
#include "machine/child_process.h"
#include "machine/host.h"
#include "machine/local_time.h"
#include "machine/program_end.h"
#include "pictures/chart_export.h"
#include "pictures/terminal_graphics.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_query.h"

extern char** environ;

namespace hosts {
namespace {

using std::chrono::steady_clock;

// Terminals keep one mouse mode: any-motion reports, button reports only, or none.
constexpr const char kMotionOn[] = "\033[?1003h";
constexpr const char kButtonsOnly[] = "\033[?1000h";
constexpr const char kMouseOff[] = "\033[?1003l\033[?1000l";
// Written by the crash and signal handlers, which may not call ncurses: mouse modes off,
// attributes off, cursor on, keypad off, normal screen; then the cursor's own colour where it
// was set (resetTerminal, made once the terminal is known).
constexpr const char kResetTerminal[] =
    "\033[?1003l\033[?1002l\033[?1000l\033[?1006l\033[0m\033[?25h\033[?1l\033>\033[?1049l\r\n";
char resetTerminal[sizeof kResetTerminal + 16] = "";

constexpr const char kTooSmall[] = "Das Fenster ist zu klein: VESKAR braucht 80 x 25 Zeichen.";

constexpr std::uint16_t kCtrlZWord = 0x2C1A;
constexpr auto kProgressInterval = std::chrono::milliseconds(16);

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

std::string Capability(const char* name) {
  const char* sequence = tigetstr(name);
  if (sequence == nullptr || reinterpret_cast<std::intptr_t>(sequence) == -1) return "";
  return sequence;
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

// White while the program runs: a terminal whose own text is black draws it black on black.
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

void CatchCrashes() {
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP}) sigaction(sig, &crash, nullptr);
}

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::uint16_t ButtonBit(int button) {
  static constexpr std::uint16_t kBits[] = {1, 4, 2};  // left, middle, right as the driver counts
  return button < 0 ? 7 : kBits[button];
}

class TerminalHost : public machine::Host {
 public:
  void Start() {
    UseUtf8Locale();
    haveSavedTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
    errno = 0;
    if (NewTerminalScreen(environ, vgaRgb_) == nullptr) {
      if (errno == ENOMEM) machine::RunError(machine::kOutOfMemory, "");
      std::fputs(
          "VESKAR: Dieses Terminal kann nicht benutzt werden (TERM pr\xC3\xBC"
          "fen).\n",
          stderr);
      std::exit(1);
    }
    cursesActive = true;
    std::snprintf(resetTerminal, sizeof resetTerminal, "%s%s", kResetTerminal, CursorColourOff(environ));
    std::atexit(EndCursesAtExit);
    CatchSignals(GiveBackAtOnce);
    CatchCrashes();
    raw();
    noecho();
    nonl();
    ColourCursor(true);
    typeahead(-1);  // the host reads the input itself; ncurses must not peek at it
    // Asked in raw mode, so that no reply is ever echoed; what came meanwhile is decoded first.
    terminal::KeyboardModes modes;
    terminal::PrependTerminalInput(pictures::LearnPictureTerminal(&modes));
    LearnKeyboard(modes);
    SetKeyboard(true);
    SetUpColors();
    bool hasMouse = mousemask(ALL_MOUSE_EVENTS, nullptr) != 0 && has_mouse();
    mouse = machine::MouseDriver(hasMouse);
    if (hasMouse) SendRaw(kButtonsOnly);
    curs_set(1);
    MeasureWindow();
  }

  // A menu's key check. Like the mouse poll, it waits for input once a poll found nothing new.
  bool KeyReady() override {
    Poll();
    return !keys_.empty();
  }

  std::uint16_t KeyWait() override {
    Present();
    while (keys_.empty()) {
      Pump(-1);
      Present();
    }
    idle_ = false;
    std::uint16_t word = keys_.front();
    keys_.pop_front();
    return word;
  }

  void MouseEvent() override {
    feed_.FollowReset(mouse);
    Poll();
    mouse.Set(feed_.Take());
  }

  machine::ClockReading Clock() override { return machine::LocalTime(); }

  void ToneOn(int hertz) override { SpeakerOn(hertz); }
  void ToneOff() override { SpeakerOff(); }

  void Pause(int milliseconds) override {
    SpeakerPause(milliseconds);
    Present();
    idle_ = false;
    auto end = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = steady_clock::now(); now < end; now = steady_clock::now())
      Pump(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count()));
  }

  void Show() override { Present(); }

  void Progress() override {
    if (steady_clock::now() - lastPresent_ >= kProgressInterval) Present();
  }

  int Exec(std::string_view dosPath, std::string_view commandLine) override {
    dos::ExecRequest request = dos::PrepareProgram(dosPath, commandLine);
    if (request.error != 0) return request.error;
    Present();
    AwaitReplies();
    HandBack();
    machine::ChildProgram viewer;
    viewer.argv.push_back(request.hostPath);
    viewer.argv.insert(viewer.argv.end(), request.arguments.begin(), request.arguments.end());
    viewer.ownsTerminal = true;
    int status = 0;
    int rc = machine::RunChild(viewer, status);
    TakeBack();
    // Ctrl-C ended the viewer: the program takes it as Ctrl-Break at its next key read.
    if (rc == 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
      keys_.push_front(machine::kCtrlBreakWord);
    if (rc == 0) return 0;
    if (rc == ENOMEM || rc == E2BIG) return 8;
    return dos::ErrorFromErrno(rc, machine::kAccessDenied);
  }

  int AwaitChild(int descriptor) override {
    if (!handedBack_) Present();
    for (;;) {
      bool ended = false;
      if (int sig = Wait(-1, descriptor, ended)) return sig;
      for (auto it = keys_.begin(); it != keys_.end(); ++it)
        if (*it == machine::kCtrlBreakWord) {
          keys_.erase(it);
          return SIGINT;
        }
      if (ended) return 0;
    }
  }

  [[noreturn]] void End(int code, const std::string& report) override {
    SpeakerOff();
    SpeakerClose();
    EndCursesAtExit();
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < report.size();) {
      std::size_t end = std::min(report.find('\n', start), report.size());
      lines.push_back(report.substr(start, end - start));
      start = end + 1;
    }
    if (std::string charts = pictures::TakeChartExportMessage(); !charts.empty()) lines.push_back(charts);
    PrintFinalScreen(lines);
    std::exit(code);
  }

 private:
  void SetUpColors() {
    if (!has_colors()) return;
    start_color();
    wideColors_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < (wideColors_ ? 16 : 8); ++fg)
        init_pair(static_cast<short>(PairOf(fg, bg)), static_cast<short>(terminal::TerminalColor(fg)),
                  static_cast<short>(terminal::TerminalColor(bg)));
  }

  int PairOf(int fg, int bg) const { return wideColors_ ? 1 + bg * 16 + fg : 1 + bg * 8 + (fg & 7); }

  void SendRaw(const char* sequence) {
    std::fputs(sequence, stdout);
    std::fflush(stdout);
  }

  // Motion reports only while a mouse menu shows the pointer: elsewhere nobody reads them.
  void TrackMotion(bool on) {
    if (!mouse.Installed() || on == motionOn_) return;
    SendRaw(on ? kMotionOn : kButtonsOnly);
    motionOn_ = on;
  }

  bool TooSmall() const { return !graphicsMode && (rows_ < machine::kRows || columns_ < machine::kColumns); }

  // Sends the shadow screen when it differs from what the terminal shows; ncurses diffs it.
  void Present() {
    if (int sig = TakeEndSignal()) machine::HaltOnSignal(sig);
    lastPresent_ = steady_clock::now();
    TrackMotion(mouse.PointerShown());
    if (graphicsMode) {
      PresentFrame();
      return;
    }
    if (pictureShown_) LeavePicture();
    if (TooSmall()) {
      ShowTooSmall();
      return;
    }
    bool pointer = mouse.PointerShown();
    machine::MouseState at = mouse.State();
    if (!dirty_ && screen == shown_ && cursorColumn == shownColumn_ && cursorRow == shownRow_ &&
        cursorVisible == shownCursor_ && pointer == shownPointer_ && (!pointer || at == shownAt_))
      return;
    for (int row = 0; row < machine::kRows; ++row)
      for (int col = 0; col < machine::kColumns; ++col) {
        machine::Cell cell = screen[row * machine::kColumns + col];
        if (pointer && at.x / 8 == col && at.y / 8 == row) cell.attr ^= 0x77;
        DrawCell(row, col, cell);
      }
    if (cursorVisible) wmove(stdscr, cursorRow - 1, cursorColumn - 1);
    curs_set(cursorVisible ? 1 : 0);
    wnoutrefresh(stdscr);
    doupdate();
    shown_ = screen;
    shownColumn_ = cursorColumn;
    shownRow_ = cursorRow;
    shownCursor_ = cursorVisible;
    shownPointer_ = pointer;
    shownAt_ = at;
    dirty_ = false;
  }

  // The frame goes to the terminal past ncurses, which keeps the text screen for afterwards.
  // ncurses is brought up to date first: a key read would otherwise paint over the picture.
  void PresentFrame() {
    bool fresh = frame.Version() != shownFrame_;
    if (!fresh && !dirty_) return;
    wnoutrefresh(stdscr);
    doupdate();
    curs_set(0);
    SendRaw(pictures::FramePicture(frame, pictures::MeasureTerminal().value_or(pictures::TerminalWindow{}),
                                   environ, vgaRgb_)
                .c_str());
    shownFrame_ = frame.Version();
    pictureShown_ = true;
    dirty_ = false;
    if (fresh) pictures::ExportChart(frame);
  }

  void LeavePicture() {
    SendRaw(pictures::PictureRemoval(environ).c_str());
    pictureShown_ = false;
    clearok(curscr, TRUE);
    dirty_ = true;
  }

  void DrawCell(int row, int col, machine::Cell cell) {
    int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
    attr_t attrs = A_NORMAL;
    if (cell.attr & 0x80) attrs |= A_BLINK;
    if (!wideColors_ && fg >= 8) attrs |= A_BOLD;
    wchar_t text[2] = {static_cast<wchar_t>(cp437::kTable[cell.ch]), 0};
    if (text[0] == 0) text[0] = L' ';
    cchar_t cc;
    setcchar(&cc, text, attrs, has_colors() ? static_cast<short>(PairOf(fg, bg)) : 0, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  }

  // The notice in lines of the window's width, broken between words.
  void ShowTooSmall() {
    if (noticeShown_) return;
    werase(stdscr);
    std::string_view rest = kTooSmall;
    const auto width = static_cast<std::size_t>(columns_);
    for (int row = 0; row < rows_ && !rest.empty(); ++row) {
      std::size_t take = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
      if (take == std::string_view::npos || take == 0) take = std::min(width, rest.size());
      mvwaddnstr(stdscr, row, 0, rest.data(), static_cast<int>(take));
      rest.remove_prefix(take);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    curs_set(0);
    wrefresh(stdscr);
    noticeShown_ = true;
    dirty_ = true;
  }

  void MeasureWindow() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows_ = size.ws_row;
      columns_ = size.ws_col;
      if (rows_ != LINES || columns_ != COLS) resizeterm(rows_, columns_);
    } else {
      getmaxyx(stdscr, rows_, columns_);
    }
    clearok(curscr, TRUE);
    dirty_ = true;
    noticeShown_ = false;
  }

  // A menu's poll. When the poll before found nothing new either, the program's loop cannot
  // act: it waits for input, a signal or a resize instead of spinning.
  void Poll() {
    Present();
    mousePolled_ = true;
    Pump(0);
    if (!HasNews() && idle_) {
      Pump(-1);
      Present();
    }
    mousePolled_ = false;
    idle_ = !HasNews();
  }

  bool HasNews() const { return !keys_.empty() || feed_.News(mouse.State()); }

  // Handles what has come, waiting first up to the timeout (-1: until something comes).
  void Pump(int timeoutMs) {
    bool unused = false;
    if (int sig = Wait(timeoutMs, -1, unused)) machine::HaltOnSignal(sig);
  }

  // Waits up to the timeout for input, a signal, a resize or the descriptor `extra`, then
  // reads all input there is. Returns the end signal that came, SIGHUP at the end of input.
  int Wait(int timeoutMs, int extra, bool& extraReady) {
    int input = handedBack_ ? -1 : STDIN_FILENO;
    for (int left : {input < 0 ? -1 : terminal::MillisecondsToSequenceEnd(), SpeakerMillisecondsToQuiet()})
      if (left >= 0 && (timeoutMs < 0 || left < timeoutMs)) timeoutMs = left;
    struct pollfd fds[3] = {{SignalWakeDescriptor(), POLLIN, 0}, {extra, POLLIN, 0}, {input, POLLIN, 0}};
    for (int n = poll(fds, 3, timeoutMs); n > 0; n = poll(fds, 3, 0)) {
      if (fds[0].revents) ClearSignalWake();
      if (fds[1].revents) {
        extraReady = true;
        fds[1].fd = -1;
      }
      if (fds[2].revents && !terminal::ReadTerminalInput(STDIN_FILENO)) return SIGHUP;
      if (fds[2].revents == 0) break;
    }
    SpeakerCloseWhenQuiet();
    if (int sig = TakeEndSignal()) return sig;
    if (!handedBack_ && TakeContinued()) {
      HandBack();
      TakeBack();
    }
    if (!handedBack_) {
      for (const terminal::TerminalEvent& event : terminal::TakeTerminalEvents()) Handle(event);
      if (TakeResize()) {
        MeasureWindow();
        Present();
      }
    }
    return 0;
  }

  void Handle(const terminal::TerminalEvent& event) {
    if (const auto* report = std::get_if<terminal::MouseReport>(&event)) {
      if (!TooSmall()) Handle(*report);
      return;
    }
    std::uint16_t word = std::get<std::uint16_t>(event);
    if (TooSmall() && word != machine::kCtrlBreakWord) return;
    if (word == kCtrlZWord)
      Suspend();
    else
      keys_.push_back(word);
  }

  // The driver's state follows the reports; a press is a click only for a menu's poll.
  void Handle(const terminal::MouseReport& report) {
    feed_.MoveTo(std::min(report.column - 1, machine::kColumns - 1) * 8,
                 std::min(report.row - 1, machine::kRows - 1) * 8);
    std::uint16_t bit = ButtonBit(report.button);
    if (report.action == terminal::MouseReport::Action::Press)
      feed_.Press(bit, mousePolled_);
    else if (report.action == terminal::MouseReport::Action::Release)
      feed_.Release(bit);
  }

  void Suspend() {
    TakeMouse(false);
    SetKeyboard(false);
    ColourCursor(false);
    raise(SIGTSTP);
    TakeContinued();  // ncurses took the terminal back itself
    ColourCursor(true);
    SetKeyboard(true);
    TakeMouse(true);
    MeasureWindow();
  }

  // Mouse reports off while another program or the shell has the terminal; after that button
  // reports, and motion again with the next screen that shows the pointer.
  void TakeMouse(bool on) {
    if (!mouse.Installed()) return;
    SendRaw(on ? kButtonsOnly : kMouseOff);
    motionOn_ = false;
  }

  // A reply still on its way would reach the next program as keys, or stand echoed on the screen.
  void AwaitReplies() {
    for (int left = terminal::MillisecondsToSequenceEnd(); terminal::TerminalRepliesDue() || left > 0;
         left = terminal::MillisecondsToSequenceEnd())
      Pump(left > 0 ? left : 10);
  }

  void HandBack() {
    TakeMouse(false);
    SetKeyboard(false);
    ColourCursor(false);
    endwin();
    handedBack_ = true;
  }

  void TakeBack() {
    handedBack_ = false;
    reset_prog_mode();
    SetKeyboard(true);
    ColourCursor(true);
    TakeMouse(true);
    // Keys typed before the program ran are still ours, as in the PC's keyboard buffer.
    feed_.Forget();
    TakeResize();
    TakeContinued();
    MeasureWindow();
    Present();
  }

  // As on DOS, what the program left on the screen stays there after it ends: from the top of
  // a cleared screen and down to the cursor's row at least, so that the shell goes on below the
  // line breaks the program wrote. The lines go with it where the error output is the same
  // terminal, else there; a file gets plain text.
  void PrintFinalScreen(const std::vector<std::string>& lines) {
    bool terminal = isatty(STDOUT_FILENO) != 0;
    bool together = terminal && isatty(STDERR_FILENO) != 0;
    const char* clear = tigetstr("clear");
    if (terminal && !ScreenIsBlank(screen) && clear != nullptr &&
        reinterpret_cast<std::intptr_t>(clear) != -1)
      putp(clear);
    FinalScreenStyle style{rows_, terminal, terminal && has_colors(), wideColors_};
    std::fputs(
        FinalScreenBytes(screen, cursorRow, together ? lines : std::vector<std::string>{}, style).c_str(),
        stdout);
    // The cursor as it was before the program; a picture's saved cursor may have hidden it.
    if (terminal) std::fputs("\033[?25h", stdout);
    std::fflush(stdout);
    if (!together)
      for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
  }

  std::deque<std::uint16_t> keys_;
  machine::MouseFeed feed_;
  bool mousePolled_ = false;  // a menu's poll is reading the input
  bool idle_ = false;
  bool motionOn_ = false;
  bool handedBack_ = false;
  int rows_ = machine::kRows, columns_ = machine::kColumns;
  bool noticeShown_ = false;
  steady_clock::time_point lastPresent_;
  bool wideColors_ = false;
  bool vgaRgb_ = false;  // colours in the VGA's RGB values
  bool dirty_ = true;
  machine::TextScreen shown_{};
  int shownColumn_ = 0, shownRow_ = 0;
  bool shownCursor_ = false, shownPointer_ = false;
  machine::MouseState shownAt_;
  std::uint64_t shownFrame_ = 0;
  bool pictureShown_ = false;
};

}  // namespace

void RunOnTerminal(const std::function<void()>& program) {
  static TerminalHost host;
  machine::InstallHost(&host);
  host.Start();
  program();
  machine::Halt(0);
}

}  // namespace hosts
